/*
 * Checks how many bytes tamanhoLinha assigns to an instruction line, on Virlo and on the 8-bit
 * machines, and which messages it leaves. A case goes from confere, which loads the machine's
 * rows, through tamanho, which finds the row of the mnemonic, to tamanhoLinha. Tests that size the
 * same operands before and after defining a symbol call tamanho directly, because the symbol table
 * has to change between calls.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "base/texto.hpp"
#include "maquinas/tabelas.hpp"
#include "maquinas/tamanhos.hpp"

using namespace brivox;

namespace {
struct Caso {
    const char* mnemonico;
    std::vector<std::string_view> operandos;
    int32_t tamanho;
    // True when sizing must leave exactly one message, about the operand count; the size is
    // checked then too.
    bool erro;
};

// The size pass 1 and pass 2 take: the loaded machine's row of the mnemonic, sized by tamanhoLinha.
int32_t tamanho(const TabelaInstrucoes& t, std::string_view mnemonico, std::span<const std::string_view> operandos,
                int32_t indiceLinha, const TabelaSimbolos& simbolos, Diagnosticos& d) {
    const LinhaInstrucao* linha = t.busca(mnemonico);
    EXPECT_NE(linha, nullptr) << mnemonico;
    // EXPECT_NE does not stop the function, so a missing row returns -1 instead of being
    // dereferenced.
    return linha ? tamanhoLinha(*t.maquina(), *linha, operandos, indiceLinha, simbolos, d) : -1;
}

void confere(const char* chave, const std::vector<Caso>& casos, const TabelaSimbolos& simbolos) {
    TabelaInstrucoes t;
    carregaTabelaInstrucoes(t, chave);
    for (const auto& c : casos) {
        Diagnosticos d;
        EXPECT_EQ(tamanho(t, c.mnemonico, c.operandos, 4, simbolos, d), c.tamanho) << c.mnemonico;
        if (c.erro) {
            // Stops before element 0 of an empty list is read; the cases after it are then
            // skipped.
            ASSERT_EQ(d.mensagens.size(), 1u) << c.mnemonico;
            EXPECT_EQ(paraUtf8(linhasMensagens(d)[0]), "5 (ERRO) - Instrução com número inválido de operandos");
        } else {
            EXPECT_TRUE(d.mensagens.empty()) << c.mnemonico;
        }
    }
}
}  // namespace

TEST(Tamanhos, Virlo) {
    TabelaSimbolos s;
    s.insereSimbolo("LOOP", 100);
    // With both operands in registers MOV takes 2 bytes, and an operand that needs a word adds 2:
    // 10(R1) with 20(R2) gives 2 + 2 + 2 = 6. LOOP2 is not defined and still counts as a word. A
    // wrong operand count yields a size besides its message.
    confere("VIRLO",
            {
                {"MOV", {"R1", "R2"}, 2, false},
                {"MOV", {"#5", "R2"}, 4, false},
                {"MOV", {"R1", "LOOP"}, 4, false},
                {"MOV", {"10(R1)", "20(R2)"}, 6, false},
                {"MOV", {"LOOP", "(R2)+"}, 4, false},
                {"MOV", {"LOOP", "LOOP2"}, 6, false},
                {"MOV", {"(10(R1))", "R2"}, 4, false},
                {"mov", {"LOOP", "5(R1)"}, 6, false},
                {"JSR", {"R7", "LOOP"}, 4, false},
                {"JSR", {"R7", "(R1)"}, 2, false},
                {"JSR", {"R7", "4(R1)"}, 4, false},
                {"CLR", {"R1"}, 2, false},
                {"CLR", {"((R1)+)"}, 2, false},
                {"CLR", {"LOOP"}, 4, false},
                {"CLR", {"#5"}, 4, false},
                {"JMP", {"10(R7)"}, 4, false},
                {"MOV", {"R1"}, 5, true},
                {"CLR", {"R1", "R2"}, 4, true},
                {"JSR", {"R7"}, 4, true},
                {"NOP", {}, 1, false},
                {"HLT", {}, 1, false},
                {"RTS", {"R7"}, 1, false},
                {"CCC", {"N", "Z"}, 1, false},
                {"BR", {"LOOP"}, 2, false},
                {"SOB", {"R1", "LOOP"}, 2, false},
                {"MOV", {"FWD(R7)", "R1"}, 4, false},
                {"JSR", {"LOOP", "R1"}, 4, false},
                {"JMP", {"(LOOP(R7))"}, 4, false},
            },
            s);
}

TEST(Tamanhos, OitoBitsNaoOlhaOperandos) {
    TabelaSimbolos s;
    // LDA is 2 bytes with or without an operand and NOT is 1 byte even with two, and no message is
    // left.
    confere("TORVIK", {{"LDA", {"X"}, 2, false}, {"NOT", {"A", "B"}, 1, false}, {"LDA", {}, 2, false}}, s);
    confere("KOSTIL", {{"LDR", {"A", "5", "X"}, 2, false}, {"SHR", {"A"}, 1, false}}, s);
    confere("PELVO", {{"JNB", {"5"}, 2, false}}, s);
}

TEST(Tamanhos, DeslocamentoSimbolicoTemOMesmoTamanhoAntesEDepoisDeDefinido) {
    TabelaInstrucoes t;
    carregaTabelaInstrucoes(t, "VIRLO");
    TabelaSimbolos s;
    Diagnosticos d;
    const std::vector<std::string_view> ops{"FWD(R7)", "R1"};
    // Sized while FWD is unknown, as with a forward reference; a different size later would move
    // the labels that follow.
    const int32_t antes = tamanho(t, "MOV", ops, 0, s, d);
    s.insereSimbolo("FWD", 10);
    EXPECT_EQ(tamanho(t, "MOV", ops, 0, s, d), antes);
    EXPECT_EQ(antes, 4);
}

// Found or not, the symbol before (R7) leaves the operand a word; a bad number after it is
// reported on every call, as the register form is read.
TEST(Tamanhos, DeslocamentoSimbolicoComNumeroRuim) {
    TabelaInstrucoes t;
    carregaTabelaInstrucoes(t, "VIRLO");
    TabelaSimbolos s;
    // The undefined round has to run first, because FWD stays in s once inserted.
    for (bool definido : {false, true}) {
        SCOPED_TRACE(definido ? "definido" : "por definir");
        if (definido) s.insereSimbolo("FWD", 10);
        for (const auto& [mnemonico, operandos, esperado] :
             {std::tuple{"MOV", std::vector<std::string_view>{"R1", "fwd+x(r7)"}, 4},
              std::tuple{"MOV", std::vector<std::string_view>{"(FWD+X(R7))", "R1"}, 4},
              std::tuple{"CLR", std::vector<std::string_view>{"FWD-X(R7)"}, 4}}) {
            Diagnosticos d;
            EXPECT_EQ(tamanho(t, mnemonico, operandos, 4, s, d), esperado) << operandos[0];
            ASSERT_EQ(d.mensagens.size(), 1u) << operandos[0];
            EXPECT_EQ(paraUtf8(linhasMensagens(d)[0]), "5 (ERRO) - Número inválido: X");
        }
    }
}
