/*
 * Runs whole assemblies and checks everything they leave behind: messages, the two output files,
 * the memory image, the symbols and the record of written addresses. Tests that need one result
 * build an apoio::Montagem, which assembles on construction and exposes its folder, messages and
 * state. The others set up a brivox::Estado by hand, so that they can assemble twice into it,
 * watch the atualizaMapa callback or see what survives an exception. In those, nomeArquivoMem
 * points into a temporary folder before montar is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../apoio/apoio.hpp"
#include "../apoio/imagem_esperada.hpp"
#include "base/falha.hpp"
#include "base/texto.hpp"

using apoio::Montagem;
using brivox::operator""_w;
using Msgs = std::vector<std::string>;

TEST(Montar, FonteVaziaGravaOsDoisArquivos) {
    for (const char* fonte : {"", "\n\n; só comentário\n   \n"}) {
        Montagem m(fonte, apoio::virlo);
        EXPECT_EQ(m.mensagens, (Msgs{" Código gerado sem erros "}));
        // Four bytes come before the image (IndiceDoSeletor shows them for torvik), then one byte
        // per address, so even an empty source gives a full-size file.
        EXPECT_EQ(apoio::leArquivo(m.pasta / "prog.mem").size(), 4u + 65536u);
        // The file is compared byte by byte, so the accented heading goes through _w and the line
        // ends are CR LF. With no symbols, nothing follows the dashes.
        EXPECT_EQ(apoio::leArquivo(m.pasta / "prog.map"),
                  std::string("Símbolo     Valor Decimal   Valor Hexadecimal"_w) +
                      "\r\n-------     -------------   -----------------\r\n");
    }
}

TEST(Montar, AvisoNaoImpedeOsArquivosEUmErroImpede) {
    Montagem a("ADD: DB 1", apoio::virlo);
    EXPECT_EQ(a.mensagens,
              (Msgs{"1 (WARNING) - Símbolo definido é mnemônico de instrução: ADD", " Código gerado sem erros "}));
    EXPECT_TRUE(a.gravouArquivos());
    // Nine good lines come first, to show that a single error on the last one is enough to hold
    // back both files and the success message.
    Montagem e("DB 1\nDB 2\nDB 3\nDB 4\nDB 5\nDB 6\nDB 7\nDB 8\nDB 9\nDB 300", apoio::virlo);
    EXPECT_EQ(e.mensagens, (Msgs{"10 (ERRO) - Valor fora da faixa: 300 (decimal)"}));
    EXPECT_FALSE(std::filesystem::exists(e.pasta / "prog.mem"));
    EXPECT_FALSE(std::filesystem::exists(e.pasta / "prog.map"));
    // The rejected value still leaves its low byte at address 9: 300 - 256 = 44.
    EXPECT_EQ(e.bytes(0, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 44}));  // the map still shows it
}

// The golden sources state their messages beside their lines: each one comes with its code, on its
// line, pass 1's before pass 2's.
TEST(Montar, MensagensDasFontesDeReferencia) {
    const struct {
        const char* fonte;
        int maquina;
    } casos[] = {{"erros.vid", apoio::virlo}, {"avisos.kod", apoio::kostil}, {"dados.ped", apoio::pelvo}};
    for (const auto& c : casos) {
        const std::string fonte = apoio::leArquivo(std::string(BRIVOX_DADOS_TESTE "/nucleo/") + c.fonte);
        ASSERT_FALSE(fonte.empty()) << c.fonte;
        Montagem m(fonte, c.maquina);
        EXPECT_TRUE(apoio::mensagensConferem(m.estado->diagnosticos, fonte)) << c.fonte;
    }
}

// A character that Windows-1252 cannot hold is an error on its line, once, naming the first one,
// before pass 1 says anything; in a comment it is only text.
TEST(Montar, CaractereForaDe1252EhErroForaDoComentario) {
    // In the last case the first ';' is quoted and opens no comment, so the emoji counts as an
    // error. The arrow after it is on the same line and goes unnamed, and the ☺ follows the real
    // ';'.
    const struct {
        const char* fonte;
        Msgs mensagens;
    } casos[] = {
        {"DAB '→漢'", {"1 (ERRO) - Caractere não representável em 8 bits: U+2192"}},
        {"DB 1 ; setas → e 😀\nDAB 'ção'", {" Código gerado sem erros "}},
        {"x: DB 'Ā' ; →\nfoo →\nDB 2",
         {"1 (ERRO) - Caractere não representável em 8 bits: U+0100",
          "2 (ERRO) - Caractere não representável em 8 bits: U+2192",
          "2 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha "}},
        // The '?' put in its place still reaches the passes, which speak of it after.
        {"DAB ';😀' → ; ☺",
         {"1 (ERRO) - Caractere não representável em 8 bits: U+1F600", "1 (ERRO) - Número inválido: ?"}},
    };
    for (const auto& c : casos) {
        Montagem m(c.fonte, apoio::pelvo);
        EXPECT_EQ(m.mensagens, c.mensagens) << c.fonte;
        // Holds only while no case produces a warning: a warning plus the success line makes two
        // messages, yet the files are written.
        EXPECT_EQ(m.gravouArquivos(), c.mensagens.size() == 1 && c.mensagens[0] == " Código gerado sem erros ")
            << c.fonte;
    }
}

// The first source leaves a label, a byte and an error in the shared state; the second must show
// none of them.
TEST(Montar, DuasMontagensSeguidasNaoSeMisturam) {
    apoio::PastaTemporaria pasta;
    brivox::Estado estado;
    estado.nomeArquivoMem = pasta / "p.mem";
    int atualizacoes = 0;
    estado.atualizaMapa = [&] { ++atualizacoes; };
    std::string t1 = "A: DB 5\nfoo";
    brivox::montar(estado, brivox::divideLinhas(t1), apoio::pelvo);
    EXPECT_EQ(estado.diagnosticos.numErros, 1);
    std::string t2 = "B: DB 6";
    brivox::montar(estado, brivox::divideLinhas(t2), apoio::pelvo);
    EXPECT_EQ(apoio::mensagensUtf8(estado.diagnosticos), (Msgs{" Código gerado sem erros "}));
    EXPECT_EQ(estado.diagnosticos.numErros, 0);
    // -1 is the answer for a name that is not in the table.
    EXPECT_EQ(estado.tabSimbolos.valorSimbolo("A"), -1);
    EXPECT_EQ(estado.memoria.le(0), 6);
    // One call per assembly, including the first, which ended with an error.
    EXPECT_EQ(atualizacoes, 2);
}

// The map tells the bytes an assembly stored (zeros too) from those the reset left, and the next
// assembly starts with none written.
TEST(Montar, EnderecosGravadosPelaMontagem) {
    struct Caso {
        const char* fonte;
        int maquina;
        std::vector<int64_t> gravados;  // in order; every other address of 0 to 65535 untouched
    };
    // In the first case DB takes address 10, DW 11 and 12, and the two characters 13 and 14. FOO
    // takes no space, so DB 7 lands on 3; after ORG 65535 the second DB falls outside the memory
    // and leaves no mark.
    const Caso casos[] = {
        {" ORG 10\n DB 0\n DW 300\n DAB 'ab'", apoio::virlo, {10, 11, 12, 13, 14}},
        {" LDA 5\n HLT", apoio::pelvo, {0, 1, 2}},
        {" ORG 3\n FOO\n DB 7", apoio::virlo, {3}},  // an assembly with errors still stored
        {" ORG 65535\n DB 1\n DB 2", apoio::virlo, {65535}},
        {"", apoio::virlo, {}},
    };
    apoio::PastaTemporaria pasta;
    brivox::Estado estado;
    estado.nomeArquivoMem = pasta / "p.mem";
    estado.gravaListagem = true;  // as the window assembles: the marks come from the record
    // The state is shared by all cases on purpose: marks left over from one would appear in the
    // next, most plainly in the empty source at the end.
    for (const Caso& c : casos) {
        std::string fonte = c.fonte;
        brivox::montar(estado, brivox::divideLinhas(fonte), c.maquina);
        std::vector<uint8_t> marcas(brivox::Memoria::tamanho, 0);
        estado.gravacao.marcaGravados(marcas);
        std::vector<int64_t> gravados;
        for (int64_t a = 0; a < brivox::Memoria::tamanho; ++a)
            if (marcas[static_cast<std::size_t>(a)] != 0) gravados.push_back(a);
        EXPECT_EQ(gravados, c.gravados) << c.fonte;
    }
}

TEST(Montar, IndiceDoSeletor) {
    apoio::PastaTemporaria pasta;
    brivox::Estado estado;
    estado.nomeArquivoMem = pasta / "p.mem";
    bool atualizou = false;
    estado.atualizaMapa = [&] { atualizou = true; };
    std::string fonte = "X: DB 9";
    brivox::montar(estado, brivox::divideLinhas(fonte), apoio::torvik);
    // The explicit length 6 keeps the final zero byte, which would otherwise end the literal. The
    // 9 stored at address 0 comes right after the four header bytes.
    EXPECT_EQ(apoio::leArquivo(pasta / "p.mem").substr(0, 6), std::string("\x03TRV\x09\x00", 6));
    atualizou = false;
    // Index 4 selects no machine. The previous assembly's byte, symbol and messages are still
    // cleared, but nothing is assembled, so there is no success message and no callback.
    brivox::montar(estado, brivox::divideLinhas(fonte), 4);
    EXPECT_TRUE(estado.diagnosticos.mensagens.empty());
    EXPECT_EQ(estado.memoria.le(0), 0);
    EXPECT_EQ(estado.tabSimbolos.valorSimbolo("X"), -1);
    EXPECT_FALSE(atualizou);
}

TEST(Montar, FalhaDeConversaoGuardaAsMensagensAnteriores) {
    apoio::PastaTemporaria pasta;
    brivox::Estado estado;
    estado.nomeArquivoMem = pasta / "p.mem";
    bool atualizou = false;
    estado.atualizaMapa = [&] { atualizou = true; };
    std::string fonte = "foo\n5\nH\nDB 1";
    try {
        brivox::montar(estado, brivox::divideLinhas(fonte), apoio::virlo);
        ADD_FAILURE() << "a montagem deveria falhar";
    } catch (const brivox::FalhaMontagem& f) {
        // The lone H is the literal that cannot be converted; the exception names it with its
        // line.
        EXPECT_NE(std::string(f.what()).find("H (linha 3)"), std::string::npos) << f.what();
    }
    EXPECT_EQ(apoio::mensagensUtf8(estado.diagnosticos),
              (Msgs{"1 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha "}));
    EXPECT_EQ(estado.memoria.le(1), 5);
    EXPECT_FALSE(atualizou);
    EXPECT_FALSE(std::filesystem::exists(pasta / "p.mem"));
}

TEST(Montar, NuncaSobrescreveOFonte) {
    apoio::PastaTemporaria pasta;
    // Only the .mem name is set below, and the map's name follows from it, so a source called
    // x.map collides as well.
    for (const char* nome : {"x.mem", "x.map"}) {
        const std::string fonte = pasta / nome;
        apoio::gravaArquivo(fonte, "DB 1\n");
        brivox::Estado estado;
        estado.nomeArquivoFonte = fonte;
        estado.nomeArquivoMem = pasta / "x.mem";
        std::string texto = "DB 1";
        EXPECT_THROW(brivox::montar(estado, brivox::divideLinhas(texto), apoio::virlo), brivox::FalhaMontagem) << nome;
        EXPECT_TRUE(estado.diagnosticos.mensagens.empty());
        EXPECT_EQ(apoio::leArquivo(fonte), "DB 1\n");
        // Clears the folder for the next name; the final check then proves that neither refused
        // assembly left its other output behind.
        std::filesystem::remove(fonte);
    }
    EXPECT_TRUE(std::filesystem::is_empty(pasta.caminho()));
}
