#include <gtest/gtest.h>

#include "oito_bits_bancada.hpp"

using namespace brivox;
using namespace brivox::teste;

namespace {

TEST(Kostil, OpcodesRegistradoresEModos) {
    const CasoInstrucao casos[] = {
        {"nop", {0x00, marca}},
        {"hlt", {0xFF, marca}},
        // Memory group: register A, B, X in bits 3-2; direct, indirect, immediate, indexed in 1-0.
        {"str a 1", {0x10, 0x01}},
        {"ldr a 128", {0x20, 0x80}},
        {"ldr b 128 x", {0x27, 0x80}},
        {"ldr x 128 x", {0x2B, 0x80}},
        {"add a 10 i", {0x31, 0x0A}},
        {"or b 2", {0x44, 0x02}},
        {"and x #h7f", {0x5A, 0x7F}},
        {"sub b #5", {0x76, 0x05}},
        {"str a #5", {0x12, 0x05}},
        {"LDR B,ALFA+2,I", {0x25, 0x0C}},
        // With a mode letter the '#' is only part of the number.
        {"ldr a #10 x", {0x23, 0x0A}},
        // Immediate characters keep the case they were typed in.
        {"ldr a #'A'", {0x22, 0x41}},
        {"ldr a #'a'", {0x22, 0x61}},
        {"ldr a #'+'", {0x22, 0x2B}},
        {"ldr a ##5", {0x22, 0x05}},
        // Register group.
        {"not a", {0x60, marca}},
        {"not b", {0x64, marca}},
        {"neg x", {0xD8, marca}},
        {"shr b", {0xE4, marca}},
        // Jump group: direct, indirect, indexed.
        {"jmp 100", {0x80, 0x64}},
        {"jmp 100 i", {0x81, 0x64}},
        {"jn 7", {0x90, 0x07}},
        {"jz alfa x", {0xA3, 0x0A}},
        {"jc alfa-1", {0xB0, 0x09}},
        {"jsr 100 x", {0xC3, 0x64}},
    };
    for (const auto& c : casos) confere(maquinaKostil, c);
}

TEST(Kostil, Mensagens) {
    const std::string faixa = " está fora da faixa permitida para tamanho de memória do Kostil (8 bits)";
    const std::string faltaOperando = "1 (ERRO) - Número ou tipo de operando inválido!!!";
    const CasoInstrucao casos[] = {
        // The immediate value is checked twice: as a number, then as an immediate.
        {"ldr a #300", {0x22, marca}, {"1 (ERRO) - O valor 300" + faixa, "1 (ERRO) - O valor 300" + faixa}},
        {"jmp 300", {0x80, marca}, {"1 (ERRO) - O valor 300" + faixa}},
        {"shr 1", {0xE0, marca}, {"1 (ERRO) - Registrador Inválido: 1"}},
        {"ldr q 5", {0x20, 0x05}, {"1 (ERRO) - Registrador Inválido: Q"}},
        // An unknown mode letter leaves direct mode.
        {"ldr a 5 y", {0x20, 0x05}, {"1 (ERRO) - Modo de endereçamento inválido: Y"}},
        {"jmp 5 a", {0x80, 0x05}, {"1 (ERRO) - Modo de endereçamento inválido: A"}},
        {"jmp #10", {0x80, 0x0A}, {"1 (ERRO) - O modo de endereçamento imediato é ilegal para instruções de desvio"}},
        {"jz nada", {0xA0, marca}, {"1 (ERRO) - Rótulo NADA não declarado"}},
        {"jmp 'a'", {0x80, marca}, {"1 (ERRO) - Rótulo 'A' não declarado"}},
        {"jmp #'a'",
         {0x80, marca},
         {"1 (ERRO) - Rótulo #'A' não declarado",
          "1 (ERRO) - O modo de endereçamento imediato é ilegal para instruções de desvio"}},
        // Values that are neither numbers, defined symbols nor accepted immediates.
        {"ldr a 'a'", {0x20, marca}, {"1 (ERRO) - Operando mal formado: 'A'"}},
        {"ldr a r1", {0x20, marca}, {"1 (ERRO) - Operando mal formado: R1"}},
        {"ldr a #", {0x20, marca}, {"1 (ERRO) - Operando mal formado: #"}},
        {"ldr a #'a' x", {0x23, marca}, {"1 (ERRO) - Operando mal formado: #'A'"}},
        {"ldr a #'ab'",
         {0x20, marca},
         {"1 (ERRO) - Valor imediato mal formado: 'AB'", "1 (ERRO) - Operando mal formado: #'AB'"}},
        {"add b 1.5 q",
         {0x34, marca},
         {"1 (ERRO) - Operando mal formado: 1.5", "1 (ERRO) - Modo de endereçamento inválido: Q"}},
        // A symbol use: pass 2's check reports it.
        {"ldr a beta", {0x20, marca}},
        // Missing operands: the opcode byte, with the register bits when a register is there.
        {"ldr", {0x20, marca}, {faltaOperando}},
        {"ldr b", {0x24, marca}, {faltaOperando}},
        {"ldr q", {0x20, marca}, {"1 (ERRO) - Registrador Inválido: Q", faltaOperando}},
        {"not", {0x60, marca}, {faltaOperando}},
        {"jsr", {0xC0, marca}, {faltaOperando}},
    };
    for (const auto& c : casos) confere(maquinaKostil, c);
}

TEST(Kostil, MensagensNaOrdemDoSegundoPasso) {
    apoio::Montagem m("jz nada\nldr a 5 y\nldr b #'k'", apoio::kostil);
    EXPECT_EQ(m.mensagens, (std::vector<std::string>{
                               "1 (ERRO) - Uso de símbolo incorreto: nada",
                               "1 (ERRO) - Rótulo NADA não declarado",
                               "2 (ERRO) - Uso de símbolo incorreto: y",
                               "2 (ERRO) - Modo de endereçamento inválido: Y",
                           }));
    EXPECT_EQ(m.bytes(4, 2), (std::vector<int>{0x26, 0x6B}));
    EXPECT_FALSE(m.gravouArquivos());
}

TEST(Kostil, ProgramaInteiro) { confereProgramaInteiro(maquinaKostil, "kostil_soma_indexada.kod"); }

TEST(Kostil, ExemploMontaSemErros) { confereExemplo(maquinaKostil, "kostil_copia.kod"); }

}  // namespace
