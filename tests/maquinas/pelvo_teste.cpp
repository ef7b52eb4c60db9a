/*
 * Runs the Pelvo encoder over single instructions, its error messages and two complete programs.
 * The tables hold only the lines and the expected results; the shared bench encodes each case in a
 * newly marked memory and compares.
 */
#include <gtest/gtest.h>

#include "oito_bits_bancada.hpp"

using namespace brivox;
using namespace brivox::teste;

namespace {

TEST(Pelvo, OpcodeDeCadaMnemonico) {
    // At address 10: the bytes follow the location, not address 0.
    const CasoInstrucao casos[] = {
        {"nop", {0x00, marca}},    {"sta 1", {0x10, 0x01}}, {"lda 2", {0x20, 0x02}},  {"add 3", {0x30, 0x03}},
        {"or 4", {0x40, 0x04}},    {"and 5", {0x50, 0x05}}, {"not", {0x60, marca}},   {"sub H80", {0x70, 0x80}},
        {"jmp 6", {0x80, 0x06}},   {"jn 7", {0x90, 0x07}},  {"jp 8", {0x94, 0x08}},   {"jv 9", {0x98, 0x09}},
        {"JNV 200", {0x9C, 0xC8}}, {"jz 11", {0xA0, 0x0B}}, {"jnz 12", {0xA4, 0x0C}}, {"jc 13", {0xB0, 0x0D}},
        {"jnc 14", {0xB4, 0x0E}},  {"jb 15", {0xB8, 0x0F}}, {"jnb 16", {0xBC, 0x10}}, {"shr", {0xE0, marca}},
        {"shl", {0xE1, marca}},    {"ror", {0xE2, marca}},  {"ROL", {0xE3, marca}},   {"hlt", {0xF0, marca}},
    };
    // Both bytes are read from address 10 on: JNV 200 must leave 9C at 10 and C8 at 11, while for
    // nop the mark must survive at 11.
    for (const auto& c : casos) confere(maquinaPelvo, c, 10);
}

TEST(Pelvo, MensagensComONomeDaMaquina) {
    // The opcode is stored even when the operand is rejected or absent, so the mark is expected in
    // the second byte only.
    const CasoInstrucao casos[] = {
        {"jnb 300",
         {0xBC, marca},
         {"1 (ERRO) - O valor 300 está fora da faixa permitida para tamanho de memória do Pelvo (8 bits)"}},
        {"sub 'x'", {0x70, marca}, {"1 (ERRO) - Operando mal formado: 'X'"}},
        {"jnz", {0xA4, marca}, {"1 (ERRO) - Número ou tipo de operando inválido!!!"}},
    };
    for (const auto& c : casos) confere(maquinaPelvo, c);
}

TEST(Pelvo, ProgramaInteiro) { confereProgramaInteiro(maquinaPelvo, "pelvo_maior.ped"); }

TEST(Pelvo, ExemploMontaSemErros) { confereExemplo(maquinaPelvo, "pelvo_busca.ped"); }

}  // namespace
