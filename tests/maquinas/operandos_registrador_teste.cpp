/*
 * Checks when an operand text is a register form, which addressing mode and register number it
 * has, and when it counts as the use of a symbol. The form check needs the symbol table, because a
 * symbolic displacement is accepted only if its symbol is defined. Bad numbers met on the way go
 * to the diagnostics, so the tests look at the messages as well as the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "maquinas/virlo_operandos.hpp"

using namespace brivox;

namespace {
// LOOP is the only symbol defined, so another name such as FWD is undefined. The diagnostics
// accumulate, which is why a test that compares messages case by case builds a new Ambiente for
// each.
struct Ambiente {
    TabelaSimbolos simbolos;
    Diagnosticos d;
    Ambiente() { simbolos.insereSimbolo("LOOP", 0x1234); }
};
}  // namespace

TEST(OperandoRegistrador, FormasEModos) {
    struct Caso {
        const char* operando;
        const char* registrador;
        const char* deslocamento;
        // An outer pair of parentheses adds 4 to the mode: 10(R1) is 3 and (10(R1)) is 7, while
        // (R3) is R3's 0 plus 4.
        int modo;
    };
    const Caso casos[] = {
        {"r5", "R5", "", 0},          {"(R3)+", "R3", "", 1},        {"-(R3)", "R3", "", 2},
        {"10(R1)", "R1", "10", 3},    {"(R3)", "R3", "", 4},         {"((R3)+)", "R3", "", 5},
        {"(-(R3))", "R3", "", 6},     {"(10(R1))", "R1", "10", 7},   {"-2(R6)", "R6", "-2", 3},
        {"H1F(R2)", "R2", "H1F", 3},  {"loop(r7)", "R7", "LOOP", 3}, {"(LOOP+2(R7))", "R7", "LOOP+2", 7},
    };
    Ambiente a;
    for (const auto& c : casos) {
        FormaRegistrador f;
        ASSERT_TRUE(operandoRegistrador(c.operando, 0, a.simbolos, a.d, &f)) << c.operando;
        EXPECT_EQ(f.registrador, c.registrador) << c.operando;
        EXPECT_EQ(f.deslocamento, c.deslocamento) << c.operando;
        EXPECT_EQ(modoEnderecamento(c.operando), c.modo) << c.operando;
        EXPECT_EQ(numeroRegistrador(f.registrador), c.registrador[1] - '0') << c.operando;
    }
    EXPECT_TRUE(a.d.linhas.empty());
}

// A symbolic displacement needs both R7 and a defined symbol: LOOP(R1) fails on the register,
// FWD(R7) on the symbol. Rejection leaves no message, since the text may still be valid as another
// kind of operand, as #5 is.
TEST(OperandoRegistrador, NaoSaoFormasDeRegistrador) {
    Ambiente a;
    for (const char* op : {"LOOP(R1)", "FWD(R7)", "#5(R1)", "(#5(R1))", "(R8)", "R8", "(R1", "5(R1))", "(5(R1)+)",
                           "()", "#5", "LOOP", "(LOOP)", "R", "5(R)"})
        EXPECT_FALSE(operandoRegistrador(op, 0, a.simbolos, a.d)) << op;
    EXPECT_TRUE(a.d.linhas.empty());
}

TEST(OperandoRegistrador, ModoDeOperandosQueNaoSaoRegistrador) {
    EXPECT_EQ(modoEnderecamento("#5"), 3);
    EXPECT_EQ(modoEnderecamento("LOOP"), 3);
    EXPECT_EQ(modoEnderecamento("(LOOP)"), 7);
    // 255 stands for no valid register, so a caller must rule it out before using the number; R1R2
    // yields 2, not 1.
    EXPECT_EQ(numeroRegistrador("R8"), 255);
    EXPECT_EQ(numeroRegistrador("R1R2"), 2);
    EXPECT_EQ(numeroRegistrador("x"), 255);
}

TEST(OperandoRegistrador, DeslocamentoSimbolicoComNumeroRuim) {
    Ambiente a;
    // The bad number is reported but does not undo the form, as LOOP is defined. Line index 3
    // appears as 4 in the message, which counts from 1.
    EXPECT_TRUE(operandoRegistrador("LOOP+X(R7)", 3, a.simbolos, a.d));
    ASSERT_EQ(a.d.linhas.size(), 1u);
    EXPECT_EQ(paraUtf8(a.d.linhas[0]), "4 (ERRO) - Número inválido: X");
}

// A reference is judged by its form, so LOOP+2 counts although LOOP is defined. The machine
// matters too: N is a reference on Kostil and Torvik but not on Virlo, and X on Pelvo but not on
// Kostil.
TEST(ReferenciaSimbolo, PorMaquina) {
    struct Caso {
        const char* operando;
        const DescricaoMaquina* maquina;
        bool referencia;
    };
    const Caso casos[] = {
        {"N", &maquinaVirlo, false},     {"c", &maquinaVirlo, false},      {"R7", &maquinaVirlo, false},
        {"R8", &maquinaVirlo, true},     {"LOOP+2", &maquinaVirlo, true},  {"(LOOP)", &maquinaVirlo, true},
        {"#LOOP", &maquinaVirlo, false}, {"'A'", &maquinaVirlo, false},    {"LOOP*2", &maquinaVirlo, false},
        {"()", &maquinaVirlo, true},     {"X", &maquinaKostil, false},     {"I", &maquinaKostil, false},
        {"N", &maquinaKostil, true},     {"N", &maquinaTorvik, true},      {"X", &maquinaPelvo, true},
        {"12", &maquinaTorvik, false},   {"#12", &maquinaTorvik, false},   {"H12", &maquinaVirlo, false},
        {"R1", &maquinaTorvik, false},   {"(R2)+", &maquinaPelvo, false},  {"5(R3)", &maquinaKostil, false},
        {"_x", &maquinaTorvik, true},    {"1X", &maquinaTorvik, false},
    };
    Ambiente a;
    for (const auto& c : casos)
        EXPECT_EQ(ehReferenciaSimbolo(c.operando, c.maquina, 0, a.simbolos, a.d), c.referencia)
            << c.operando << " em " << c.maquina->chave;
}

// Pass 2's check, with the messages of every look it takes at the operand: an R7 displacement with
// a bad number after an undefined symbol is read as a form, as an expression and as a form again.
TEST(UsoDeSimboloIndefinido, ResultadoEMensagens) {
    struct Caso {
        const char* operando;
        bool indefinido;
        std::vector<std::string> mensagens;
    };
    const Caso casos[] = {
        {"LOOP", false, {}},
        {"loop+2", false, {}},
        {"FWD", true, {}},
        {"fwd", true, {}},
        {"R8", true, {}},
        {"r7", false, {}},
        {"(R3)+", false, {}},
        {"10(R1)", false, {}},
        {"loop(r7)", false, {}},
        {"FWD(R7)", true, {}},
        {"LOOP(R1)", true, {}},
        {"#FWD", false, {}},
        {"LOOP+X(R7)", false, {"Número inválido: X"}},
        {"fwd+x(r7)", true, {"Número inválido: X", "Número inválido: X(R7)", "Número inválido: X"}},
        {"FWD+X", true, {"Número inválido: X"}},
    };
    for (const auto& c : casos) {
        Ambiente a;
        EXPECT_EQ(usoDeSimboloIndefinido(c.operando, &maquinaVirlo, 0, a.simbolos, a.d), c.indefinido) << c.operando;
        std::vector<std::string> mensagens;
        // Cuts the 11 characters of the prefix, which fits because line index 0 is shown as a
        // one-digit 1.
        for (const auto& m : a.d.linhas) mensagens.push_back(paraUtf8(m).substr(std::string("1 (ERRO) - ").size()));
        EXPECT_EQ(mensagens, c.mensagens) << c.operando;
    }
}
