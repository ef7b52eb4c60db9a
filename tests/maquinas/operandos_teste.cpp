/*
 * Checks the reading of operands at two levels: leOperando classifies the text alone, without a
 * symbol table, while the symbol-use functions judge it for a given machine against the defined
 * symbols. Neither level takes a diagnostics object, so the tests compare returned values only. An
 * operand that the first level calls outro can still be a symbol use at the second, as R8 is on
 * Virlo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/texto.hpp"
#include "maquinas/operandos.hpp"
#include "maquinas/registro.hpp"

using namespace brivox;

TEST(LeOperando, FormasDeRegistrador) {
    using T = TipoOperando;
    // With tipo outro the other fields are still filled: modo is 7 when the text opens with a
    // parenthesis and 3 otherwise, and LOOP(R1) keeps register 1 and its displacement. A valid
    // registrador therefore does not prove a register form; tipo has to be tested first.
    struct Caso {
        const char* operando;
        TipoOperando tipo;
        int modo;
        int registrador;
        const char* deslocamento;
    };
    const Caso casos[] = {
        {"r5", T::registrador, 0, 5, ""},
        {"(R3)+", T::registrador, 1, 3, ""},
        {"-(R3)", T::registrador, 2, 3, ""},
        {"10(R1)", T::indexado, 3, 1, "10"},
        {"(R3)", T::registrador, 4, 3, ""},
        {"((R3)+)", T::registrador, 5, 3, ""},
        {"(-(R3))", T::registrador, 6, 3, ""},
        {"(10(R1))", T::indexado, 7, 1, "10"},
        {"-2(R6)", T::indexado, 3, 6, "-2"},
        {"h1F(r2)", T::indexado, 3, 2, "h1F"},
        {"loop(r7)", T::indexadoSimbolico, 3, 7, "loop"},
        {"(LOOP+2(R7))", T::indexadoSimbolico, 7, 7, "LOOP+2"},
        // No register form: a symbol before any register but R7, '#' before d, R8, unbalanced.
        {"LOOP(R1)", T::outro, 3, 1, "LOOP"},
        {"#5(R1)", T::outro, 3, 255, ""},
        {"(#5(R1))", T::outro, 7, 255, ""},
        {"(R8)", T::outro, 7, 255, ""},
        {"R8", T::outro, 3, 255, ""},
        {"(R1", T::outro, 7, 255, ""},
        {"5(R1))", T::outro, 3, 255, ""},
        {"(5(R1)+)", T::outro, 7, 255, ""},
        {"()", T::outro, 7, 255, ""},
        {"#5", T::outro, 3, 255, ""},
        {"LOOP", T::outro, 3, 255, ""},
        {"(LOOP)", T::outro, 7, 255, ""},
        {"R", T::outro, 3, 255, ""},
        {"5(R)", T::outro, 3, 255, ""},
        {"", T::outro, 3, 255, ""},
    };
    for (const auto& c : casos) {
        const OperandoLido o = leOperando(c.operando);
        EXPECT_EQ(o.tipo, c.tipo) << c.operando;
        EXPECT_EQ(o.modo, c.modo) << c.operando;
        EXPECT_EQ(o.registrador, c.registrador) << c.operando;
        // The displacement keeps the case it was typed in: h1F(r2) gives h1F.
        EXPECT_EQ(o.deslocamento, c.deslocamento) << c.operando;
        // Only tipo registrador makes palavra() false, so it is true for the indexed forms, for
        // outro and even for the empty text.
        EXPECT_EQ(o.palavra(), c.tipo != T::registrador) << c.operando;
    }
    // Here a missing register is -1, not the 255 that leOperando leaves in registrador, so the two
    // results need different tests. The whole text must be the register: R12 and (R1) both fail.
    EXPECT_EQ(registradorRn("r7"), 7);
    for (const char* t : {"R8", "R", "R12", "(R1)", "A1", ""}) EXPECT_EQ(registradorRn(t), -1) << t;
}

// Pass 2's check, as the encoders ask it: which operands have the form of a symbol use on each
// machine, and which of them name no defined symbol.
TEST(UsoSimbolo, PorMaquina) {
    struct Caso {
        const char* operando;
        const DescricaoMaquina* maquina;
        bool referencia;
        // In these rows an undefined use is also a reference, but not the reverse: loop+x names
        // the defined LOOP, and its bad number part does not make it undefined. With LOOP defined,
        // loop(r7) is a register form and no reference, while FWD(R7) becomes an undefined one.
        bool indefinido;
    };
    const Caso casos[] = {
        {"N", &maquinaVirlo, false, false},          {"c", &maquinaVirlo, false, false},
        {"R7", &maquinaVirlo, false, false},         {"R8", &maquinaVirlo, true, true},
        {"LOOP+2", &maquinaVirlo, true, false},      {"loop+x", &maquinaVirlo, true, false},
        {"(LOOP)", &maquinaVirlo, true, true},       {"#LOOP", &maquinaVirlo, false, false},
        {"'A'", &maquinaVirlo, false, false},        {"LOOP*2", &maquinaVirlo, false, false},
        {"()", &maquinaVirlo, true, true},           {"X", &maquinaKostil, false, false},
        {"I", &maquinaKostil, false, false},         {"N", &maquinaKostil, true, true},
        {"N", &maquinaTorvik, true, true},           {"X", &maquinaPelvo, true, true},
        {"12", &maquinaTorvik, false, false},        {"#12", &maquinaTorvik, false, false},
        {"H12", &maquinaVirlo, false, false},        {"R1", &maquinaTorvik, false, false},
        {"(R2)+", &maquinaPelvo, false, false},      {"5(R3)", &maquinaKostil, false, false},
        {"_x", &maquinaTorvik, true, true},          {"1X", &maquinaTorvik, false, false},
        {"loop(r7)", &maquinaVirlo, false, false},   {"FWD(R7)", &maquinaVirlo, true, true},
        {"LOOP(R1)", &maquinaVirlo, true, true},     {"fwd+x(r7)", &maquinaVirlo, true, true},
        {"LOOP+X(R7)", &maquinaVirlo, false, false},
    };
    TabelaSimbolos simbolos;
    simbolos.insereSimbolo("LOOP", 0x1234);
    for (const auto& c : casos) {
        EXPECT_EQ(ehReferenciaSimbolo(c.operando, c.maquina, simbolos), c.referencia)
            << c.operando << " em " << c.maquina->chave;
        EXPECT_EQ(usoDeSimboloIndefinido(c.operando, c.maquina, simbolos), c.indefinido)
            << c.operando << " em " << c.maquina->chave;
    }
    // d(R7) names its symbol's expression, which pass 2 reads before and after the operand's own.
    EXPECT_EQ(leUsoSimbolo("fwd+x(r7)", &maquinaVirlo, simbolos).deslocamento, "fwd+x");
    // The symbolic form needs R7, so the displacement is empty here although leOperando returns
    // LOOP for the same text.
    EXPECT_EQ(leUsoSimbolo("LOOP(R1)", &maquinaVirlo, simbolos).deslocamento, "");
}
