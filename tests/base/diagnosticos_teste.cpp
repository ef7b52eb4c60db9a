#include <gtest/gtest.h>

#include <set>

#include "base/codigos.hpp"
#include "base/diagnosticos.hpp"
#include "base/texto.hpp"

using namespace brivox;

// Messages and count start again together: a count left from the last assembly would stop the
// next one's output files.
TEST(Diagnosticos, LimpaZeraMensagensEContagem) {
    Diagnosticos d;
    erro(d, CodigoMensagem::numeroInvalido, 1, "um");
    aviso(d, CodigoMensagem::ponteiro8Bits, 2, "dois");
    erro(d, CodigoMensagem::numeroInvalido, 3, {"tr", "ês"});
    nota(d, CodigoMensagem::codigoGerado, " fim ");
    EXPECT_EQ(linhasMensagens(d),
              (std::vector<std::string>{"1 (ERRO) - um", "2 (WARNING) - dois", "3 (ERRO) - três", " fim "}));
    EXPECT_EQ(d.numErros, 2);
    EXPECT_EQ(d.mensagens[1].tipo, TipoMensagem::aviso);
    EXPECT_EQ(d.mensagens[1].linha, 2);
    EXPECT_EQ(d.mensagens[1].texto, "dois");
    d.limpa();
    EXPECT_TRUE(d.mensagens.empty());
    EXPECT_EQ(d.numErros, 0);
}

// Reports escape the control bytes a source put in a message; the window keeps them as they are.
// Tab stays, and so do the bytes Windows-1252 gives a character (80h is the euro, A0h a space).
TEST(Diagnosticos, LinhaComControlesEscapados) {
    Mensagem m;
    m.linha = 7;
    m.tipo = TipoMensagem::erro;
    m.texto = std::string("a\0b\x1B[1m\tc\x7F\x81\x8D\x8F\x90\x9D\x80\xA0\x1F\x9C", 19);
    EXPECT_EQ(linhaMensagem(m), "7 (ERRO) - " + m.texto);
    EXPECT_EQ(linhaMensagem(m, Controles::escapados),
              "7 (ERRO) - a\\x00b\\x1B[1m\tc\\x7F\\x81\\x8D\\x8F\\x90\\x9D\x80\xA0\\x1F\x9C");
    for (int c = 0; c < 256; ++c) {
        const bool controle =
            (c < 32 && c != '\t') || c == 127 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        EXPECT_EQ(ehControle(static_cast<unsigned char>(c)), controle) << c;
    }
}

// The codes are what reports and explanations are keyed by: one per kind, never two alike, the
// letter telling the kind, and each found again from its text in any letter case.
TEST(CodigosMensagem, UmCodigoPorTipoDeMensagem) {
    std::set<std::string_view> vistos;
    std::size_t i = 0;
    for (const DescricaoCodigo& d : codigosMensagem()) {
        EXPECT_EQ(static_cast<std::size_t>(d.codigo), i++);
        EXPECT_TRUE(vistos.insert(d.texto).second) << d.texto;
        ASSERT_EQ(d.texto.size(), 4u) << d.texto;
        const char letra = d.tipo == TipoMensagem::erro    ? 'E'
                           : d.tipo == TipoMensagem::aviso ? 'A'
                           : d.tipo == TipoMensagem::nota  ? 'N'
                                                           : 'F';
        EXPECT_EQ(d.texto[0], letra) << d.texto;
        EXPECT_FALSE(d.modelo.empty()) << d.texto;
        EXPECT_EQ(codigoPorTexto(d.texto), d.codigo);
        std::string minusculo(d.texto);
        minusculo[0] = static_cast<char>(minusculo[0] - 'A' + 'a');
        EXPECT_EQ(codigoPorTexto(minusculo), d.codigo);
    }
    EXPECT_FALSE(codigoPorTexto("E999"));
    EXPECT_FALSE(codigoPorTexto(""));
}
