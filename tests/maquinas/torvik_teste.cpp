#include <gtest/gtest.h>

#include "oito_bits_bancada.hpp"

using namespace brivox;
using namespace brivox::teste;

namespace {

TEST(Torvik, OpcodeDeCadaMnemonico) {
    const CasoInstrucao casos[] = {
        {"nop", {0x00, marca}},       {"sta 7", {0x10, 0x07}},        {"lda 128", {0x20, 0x80}},
        {"add 0", {0x30, 0x00}},      {"or 255", {0x40, 0xFF}},       {"and h0f", {0x50, 0x0F}},
        {"not", {0x60, marca}},       {"jmp H1F", {0x80, 0x1F}},      {"jn alfa", {0x90, 0x0A}},
        {"jz #5", {0xA0, 0x05}},      {"hlt", {0xF0, marca}},         {"HLT", {0xF0, marca}},
        {"sta alfa+1", {0x10, 0x0B}}, {"LdA ALFA-h0A", {0x20, 0x00}},
    };
    for (const auto& c : casos) confere(maquinaTorvik, c);
}

TEST(Torvik, OperandoForaDaFaixaOuSemValor) {
    const std::string faixa = " está fora da faixa permitida para tamanho de memória do Torvik (8 bits)";
    const CasoInstrucao casos[] = {
        {"sta 256", {0x10, marca}, {"1 (ERRO) - O valor 256" + faixa}},
        {"add -1", {0x30, marca}, {"1 (ERRO) - O valor -1" + faixa}},
        {"sta alfa-20", {0x10, marca}, {"1 (ERRO) - O valor -10" + faixa}},
        {"jmp hFFFFFFFF", {0x80, marca}, {"1 (ERRO) - O valor -1" + faixa}},
        // No value and no symbol use: nothing else would report it.
        {"lda 'a'", {0x20, marca}, {"1 (ERRO) - Operando mal formado: 'A'"}},
        {"lda #'a'", {0x20, marca}, {"1 (ERRO) - Operando mal formado: #'A'"}},
        {"lda r1", {0x20, marca}, {"1 (ERRO) - Operando mal formado: R1"}},
        {"lda 1.5", {0x20, marca}, {"1 (ERRO) - Operando mal formado: 1.5"}},
        {"lda alfa*2", {0x20, marca}, {"1 (ERRO) - Operando mal formado: ALFA*2"}},
        {"lda ##5", {0x20, marca}, {"1 (ERRO) - Operando mal formado: ##5"}},
        // The quotes hold a '+', which is no operator here.
        {"lda '+'", {0x20, marca}, {"1 (ERRO) - Operando mal formado: '+'"}},
        // The number part is reported by the expression's own evaluation, then the operand.
        {"lda -alfa", {0x20, marca}, {"1 (ERRO) - Número inválido: ALFA", "1 (ERRO) - Operando mal formado: -ALFA"}},
        // A symbol use: pass 2's check reports it, the encoder stays silent.
        {"jz fim", {0xA0, marca}},
        {"lda y+1", {0x20, marca}},
        // A defined symbol with a bad number part still has a value.
        {"lda alfa+y", {0x20, 0x0A}, {"1 (ERRO) - Número inválido: Y"}},
        // The operand is missing.
        {"lda", {0x20, marca}, {"1 (ERRO) - Número ou tipo de operando inválido!!!"}},
        {"JMP", {0x80, marca}, {"1 (ERRO) - Número ou tipo de operando inválido!!!"}},
    };
    for (const auto& c : casos) confere(maquinaTorvik, c);
}

TEST(Torvik, MensagensNaOrdemDoSegundoPasso) {
    apoio::Montagem m(
        "       lda 'a'      ; 1\n"
        "       jz fim       ; 2\n"
        "       sta 300      ; 3\n"
        "       lda x+1      ; 4\n"
        "       lda          ; 5\n"
        "x:     nop          ; 6\n",
        apoio::torvik);
    EXPECT_EQ(m.mensagens, (std::vector<std::string>{
                               "1 (ERRO) - Operando mal formado: 'A'",
                               "2 (ERRO) - Uso de símbolo incorreto: fim",
                               "3 (ERRO) - O valor 300 está fora da faixa permitida para tamanho de memória do "
                               "Torvik (8 bits)",
                               "5 (ERRO) - Número ou tipo de operando inválido!!!",
                           }));
    EXPECT_EQ(m.byte(7), 0x0B);  // x+1, x at address 10
    EXPECT_FALSE(m.gravouArquivos());
}

TEST(Torvik, CodigoAlemDaMemoriaDaMaquina) {
    // At 255 the operand byte falls on 256: it stays in the image object, never in the file, and
    // the line is reported once, by pass 2.
    apoio::Montagem m("ORG 255\nlda 7", apoio::torvik);
    EXPECT_EQ(m.mensagens, std::vector<std::string>{"2 (ERRO) - Código ultrapassa o limite de memória da máquina"});
    EXPECT_EQ(m.bytes(255, 2), (std::vector<int>{0x20, 0x07}));

    // At the last byte of the image nothing can be stored after the opcode.
    Bancada b(maquinaTorvik);
    b.codifica("lda 7", 65535);
    EXPECT_EQ(b.memoria.le(65535), 0x20);
    EXPECT_TRUE(b.diag.mensagens.empty());
}

TEST(Torvik, ProgramaInteiro) { confereProgramaInteiro(maquinaTorvik, "torvik_soma_vetor.txt"); }

TEST(Torvik, ExemploMontaSemErros) { confereExemplo(maquinaTorvik, "torvik_multiplica.txt"); }

}  // namespace
