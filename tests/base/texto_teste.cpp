#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/fonte.hpp"
#include "base/repartidor.hpp"
#include "base/texto.hpp"

using namespace brivox;

TEST(Texto, MaiusculasMudaSoAaZ) { EXPECT_EQ(maiusculas("abz AZ 09 \xe9\xe7_{"), "ABZ AZ 09 \xe9\xe7_{"); }

TEST(Texto, LiteralDeMensagemEmWindows1252) {
    EXPECT_EQ("Símbolo não é"_w, std::string_view("S\xedmbolo n\xe3o \xe9"));
    EXPECT_EQ(paraUtf8("Código"_w), "Código");
}

TEST(Texto, ParaUtf8) {
    EXPECT_EQ(paraUtf8("abc"), "abc");
    EXPECT_EQ(paraUtf8("\xe7\xe3"), "çã");
    EXPECT_EQ(paraUtf8("\x80\x9f"), "€Ÿ");
    // The bytes Windows-1252 leaves undefined keep their code point.
    EXPECT_EQ(paraUtf8("\x81\x8d\x8f\x90\x9d"), "\u0081\u008d\u008f\u0090\u009d");
    // ASCII runs of every length around the accented letters; paraUtf8Em appends.
    for (std::size_t antes = 0; antes < 20; ++antes) {
        const std::string a = std::string("0123456789abcdefghij").substr(0, antes);
        std::string destino = "x";
        paraUtf8Em(a + "\xe7" + a + "\x80" + a, destino);
        EXPECT_EQ(destino, "x" + a + "ç" + a + "€" + a) << antes;
    }
}

TEST(Texto, DeUtf8Fonte) {
    struct Caso {
        std::string entrada, esperado;
    };
    const Caso casos[] = {
        {"LDA X ; só", "LDA X ; s\xf3"},                     // UTF-8 with a non-ASCII character
        {"\xEF\xBB\xBFORG 0 ; ação", "ORG 0 ; a\xe7\xe3o"},  // byte-order mark dropped
        {"DB '€'", "DB '\x80'"},                             // a character of the 80h-9Fh block
        {"DB 'ж'", "DB '?'"},                                // a character Windows-1252 lacks
        {"DB '\xe7'", "DB '\xe7'"},                          // not UTF-8: taken as it stands
        {"\xEF\xBB\xBF", ""},                                // only the mark
        {"abc", "abc"},                                      // ASCII
        {std::string("a\0b", 3), std::string("a\0b", 3)},    // NUL bytes pass through
    };
    for (const auto& c : casos) {
        EXPECT_EQ(deUtf8Fonte(c.entrada), c.esperado) << c.entrada;
        std::string proprio = c.entrada;
        EXPECT_EQ(deUtf8Fonte(std::move(proprio)), c.esperado) << c.entrada;
    }
}

// The ASCII runs are skipped eight bytes at a time and the text rewritten over itself: the
// characters and the one bad sequence fall at every offset of a word, far from the start.
TEST(Texto, DeUtf8FonteEmQualquerPosicao) {
    for (std::size_t antes = 0; antes < 20; ++antes) {
        const std::string a = std::string("0123456789abcdefghij").substr(0, antes);
        EXPECT_EQ(deUtf8Fonte(a + "ç" + a + "€x"), a + "\xe7" + a + "\x80x") << antes;
        EXPECT_EQ(deUtf8Fonte("\xEF\xBB\xBF" + a + "ã"), a + "\xe3") << antes;
        // Valid UTF-8 up to a Windows-1252 byte near the end: the whole text stays as it is.
        const std::string misto = "ç" + a + "ç" + a + "\xe7" + a;
        EXPECT_EQ(deUtf8Fonte(misto), misto) << antes;
        EXPECT_FALSE(ehUtf8NaoAscii(misto)) << antes;
        EXPECT_TRUE(ehUtf8NaoAscii(a + "ж" + a)) << antes;
    }
}

TEST(Texto, Utf8Para1252DizQuandoPerde) {
    std::string s;
    EXPECT_TRUE(utf8Para1252("ação €", s));
    EXPECT_EQ(s, "a\xe7\xe3o \x80");
    EXPECT_FALSE(utf8Para1252("ж", s));
    EXPECT_EQ(s, "?");
}

TEST(Texto, DivideLinhas) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(divideLinhas(""), V{});
    EXPECT_EQ(divideLinhas("a"), V{"a"});
    EXPECT_EQ(divideLinhas("a\n"), V{"a"});
    EXPECT_EQ(divideLinhas("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(divideLinhas("\n\n"), (V{"", ""}));
    EXPECT_EQ(divideLinhas("a\r\n\r\n"), (V{"a", ""}));
    EXPECT_EQ(divideLinhas("a\n\rb"), (V{"a", "", "b"}));
}

// Large texts go 64 bytes at a time, those of LFs alone by a path of their own: random mixes of LF,
// CR and text (CR dense, rare or absent; LF from most bytes to one in 40, so that a block holds
// from none to 64 line ends), with CR LF falling across block edges, checked against the rule
// taken a byte at a time.
TEST(Texto, DivideLinhasComoByteAByte) {
    std::mt19937 gerador(7);
    for (int caso = 0; caso < 400; ++caso) {
        const std::size_t tamanho = gerador() % (caso < 100 ? 64 : 9000);
        // Out of 1000 draws: how many give an LF, how many a CR; the rest text.
        const unsigned lfs[] = {333, 250, 500, 60, 25, 900}, crs[] = {333, 250, 0, 0, 2, 0};
        const unsigned lf = lfs[caso % 6], cr = crs[caso % 6];
        std::string texto;
        for (std::size_t i = 0; i < tamanho; ++i) {
            const unsigned x = gerador() % 1000;
            texto.push_back(x < lf ? '\n' : x < lf + cr ? '\r' : "ab"[x % 2]);
        }
        std::vector<std::string_view> esperado;
        std::size_t inicio = 0;
        for (std::size_t i = 0; i < texto.size(); ++i) {
            if (texto[i] != '\n' && texto[i] != '\r') continue;
            if (!(texto[i] == '\n' && i > 0 && texto[i - 1] == '\r')) esperado.emplace_back(&texto[inicio], i - inicio);
            inicio = i + 1;
        }
        if (inicio < texto.size()) esperado.push_back(std::string_view(texto).substr(inicio));
        const auto linhas = divideLinhas(texto);
        ASSERT_EQ(linhas, esperado) << caso;
        for (std::size_t k = 0; k < linhas.size(); ++k)
            ASSERT_EQ(linhas[k].data(), esperado[k].data()) << caso << " linha " << k;  // views into the text
    }
}

namespace {
// Runs the jobs one after another, the last first: a part that leaned on another's work done
// before it would show.
struct DeTrasParaFrente final : Repartidor {
    unsigned vias() const override { return 3; }
    void executa(std::size_t n, const std::function<void(std::size_t)>& tarefa) override {
        ++chamadas;
        for (std::size_t i = n; i-- > 0;) tarefa(i);
    }
    int chamadas = 0;
};
}  // namespace

// A large text split in parts gives the lines of the whole split: with the cuts (a third and two
// thirds of the text) on the LF of a CR LF, on a lone CR, on an LF, on text, and with lines of
// LFs alone or with CRs among them.
TEST(Texto, DivideLinhasEmPartesComoInteiro) {
    const std::size_t n = 3 * Linhas::menorParteDividida + 100;
    struct Caso {
        const char* nome;
        const char* linha;
        const char* noCorte;  // the two bytes that end at each cut and begin after it
    };
    const Caso casos[] = {
        {"CR LF cortado", "\tMOV R1, R2 ; x\n", "\r\n"},
        {"CR sozinho", "\tMOV R1, R2\r\n", "\ra"},
        {"LF no corte", "\tINC R1\n", "a\n"},
        {"texto", "MOV R1, R2 ; x\r", "ab"},
        {"CR antes de LF", "x\n", "\r\n"},
    };
    for (const Caso& c : casos) {
        std::string texto;
        while (texto.size() < n) texto += c.linha;
        texto.resize(n);
        for (std::size_t i = 1; i < 3; ++i) {
            const std::size_t corte = n / 3 * i;
            texto[corte - 1] = c.noCorte[0];
            texto[corte] = c.noCorte[1];
        }
        DeTrasParaFrente repartidor;
        const auto partes = divideLinhas(texto, &repartidor);
        const auto inteiro = divideLinhas(texto);
        EXPECT_EQ(repartidor.chamadas, 2) << c.nome;
        ASSERT_EQ(partes.size(), inteiro.size()) << c.nome;
        for (std::size_t k = 0; k < inteiro.size(); ++k)
            ASSERT_TRUE(partes[k].data() == inteiro[k].data() && partes[k].size() == inteiro[k].size())
                << c.nome << " linha " << k;
    }
    // A text below two parts' size is split whole, without the threads.
    DeTrasParaFrente repartidor;
    EXPECT_EQ(divideLinhas(std::string(Linhas::menorParteDividida + 5, '\n'), &repartidor).size(),
              Linhas::menorParteDividida + 5);
    EXPECT_EQ(repartidor.chamadas, 0);
}

// The first find in parts is the whole text's first: a mark in the first, a middle or the last
// part, on either side of a cut, alone or with a later one in another part; the conversion from
// UTF-8 and the NUL check alike.
TEST(Texto, PrimeiroEmPartesComoInteiro) {
    const std::size_t n = 3 * Linhas::menorParteDividida + 100, corte = n / 3;
    const auto achaAlto = [](std::string_view parte) {
        return static_cast<std::size_t>(
            std::find_if(parte.begin(), parte.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
            parte.begin());
    };
    struct Caso {
        std::vector<std::size_t> marcas;
        std::size_t primeira;
    };
    const Caso casos[] = {{{}, n},
                          {{0, n - 1}, 0},
                          {{corte - 1, 2 * corte + 5}, corte - 1},
                          {{corte, n - 1}, corte},
                          {{2 * corte}, 2 * corte},
                          {{n - 1}, n - 1}};
    for (const Caso& c : casos) {
        std::string texto(n, 'a');
        for (std::size_t m : c.marcas) texto[m] = '\xE9';
        DeTrasParaFrente repartidor;
        EXPECT_EQ(primeiroEmPartes(texto, &repartidor, achaAlto), c.primeira);
        EXPECT_EQ(repartidor.chamadas, 1);
        for (std::size_t m : c.marcas) texto[m] = '\0';
        EXPECT_EQ(ehTextoFonte(texto, &repartidor), c.marcas.empty());
    }
    // A UTF-8 character past the first cut is converted as in the whole text.
    std::string utf8(n, 'a');
    utf8.replace(2 * corte, 2, "\xC3\xA9");
    std::string inteiro = utf8;
    DeTrasParaFrente repartidor;
    const std::size_t tamanho = deUtf8FonteNoLugar(std::span<char>(utf8), nullptr, &repartidor);
    deUtf8FonteNoLugar(inteiro);
    EXPECT_EQ(std::string_view(utf8).substr(0, tamanho), inteiro);
    EXPECT_EQ(tamanho, n - 1);
}
