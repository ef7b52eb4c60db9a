/*
 * Checks how a source line is cut into label, operation and operands, and that the quick route
 * cuts as the general one does. The operands come back as views, so comoTexto copies them into
 * strings for comparison. One elemLinha serves many lines, so each call must replace what the last
 * one left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/separador.hpp"

using namespace brivox;

namespace {
struct Caso {
    std::string linha, rotulo, operacao;
    std::vector<std::string> operandos;
};

std::vector<std::string> comoTexto(const std::vector<std::string_view>& v) { return {v.begin(), v.end()}; }
}  // namespace

TEST(Separador, Tabela) {
    // A colon makes a label only when it touches the word before it, so in "LOOP : ADD X" LOOP is
    // the operation; with two labels the last one stays, wherever it stands. Repeated separators
    // give no empty operand. An apostrophe left open, even inside a word as in X'Y Z, carries the
    // token across spaces.
    const Caso casos[] = {
        {"LOOP: ADD X ; sum", "LOOP", "ADD", {"X"}},
        {"LOOP:ADD X", "LOOP", "ADD", {"X"}},
        {"LOOP : ADD X", "", "LOOP", {"ADD", "X"}},
        {"A: B: NOP", "B", "NOP", {}},
        {"NOP X:", "X", "NOP", {}},
        {"ADD X,,Y", "", "ADD", {"X", "Y"}},
        {"ADD X, Y", "", "ADD", {"X", "Y"}},
        {"\tADD\tX\t", "", "ADD", {"X"}},
        {"DAB 'a;b', 'c' ; text", "", "DAB", {"'a;b'", "'c'"}},
        {"DB ''' ; quote", "", "DB", {"'''"}},
        {"DB 'A'B", "", "DB", {"'A'", "B"}},
        {"DB X'Y Z", "", "DB", {"X'Y Z"}},
        {"DAB '', 5", "", "DAB", {"'', 5"}},
        {"'A':", "", "'A'", {}},
        {"DB ';'", "", "DB", {"';'"}},
        // A doubled apostrophe keeps the comment out but still closes the first token.
        {"DAB 'it''s; ok' ; c", "", "DAB", {"'it'", "'s; ok'"}},
        {"DAB 'A B', 'C'", "", "DAB", {"'A B'", "'C'"}},
        {"MOV #5, (R1)+", "", "MOV", {"#5", "(R1)+"}},
        {"DB ''", "", "DB", {"''"}},
    };
    elemLinha e;
    for (const auto& c : casos) {
        ASSERT_TRUE(separaLinha(c.linha, e)) << c.linha;
        EXPECT_EQ(e.rotulo, c.rotulo) << c.linha;
        EXPECT_EQ(e.operacao, c.operacao) << c.linha;
        EXPECT_EQ(comoTexto(e.operandos), c.operandos) << c.linha;
    }
}

TEST(Separador, LinhasVaziasEComentarios) {
    elemLinha e;
    // Only a line of no characters returns false; blanks, separators or a comment alone return
    // true with empty fields.
    EXPECT_FALSE(separaLinha("", e));
    for (const char* l : {"   \t ", "; só comentário", "  ;x", ",,::"}) {
        EXPECT_TRUE(separaLinha(l, e)) << l;
        EXPECT_TRUE(e.rotulo.empty() && e.operacao.empty() && e.operandos.empty()) << l;
    }
}

TEST(Separador, RegistroReusadoGuardaSoALinhaAtual) {
    elemLinha e;
    // This line fills all three fields, so anything left over would show after NOP, which sets
    // only the operation.
    separaLinha("X: LDA 1, 2", e);
    separaLinha("NOP", e);
    EXPECT_TRUE(e.rotulo.empty());
    EXPECT_EQ(e.operacao, "NOP");
    EXPECT_TRUE(e.operandos.empty());
}

TEST(Separador, LinhaLongaNaoPerdeACauda) {
    std::string linha = "DAB 1";
    for (int i = 0; i < 2000; ++i) linha += ", 7";
    linha += ", 9";
    elemLinha e;
    ASSERT_TRUE(separaLinha(linha, e));
    // The first 1, then 2000 sevens and the final 9.
    ASSERT_EQ(e.operandos.size(), 2002u);
    EXPECT_EQ(e.operandos.back(), "9");
}

// The one-walk route for lines without apostrophes must cut every line where the general route
// (comment first, then token by token) cuts it: lines drawn from the bytes that steer the split.
TEST(Separador, RotaRapidaIgualAGeral) {
    const std::string alfabeto = "AB1 \t,:;'#(";
    // A fixed seed makes a failing line come up again on the next run.
    uint32_t semente = 12345;
    auto proximo = [&] { return semente = semente * 1103515245u + 12345u, (semente >> 16) & 0x7FFF; };
    elemLinha rapida, geral;
    for (int n = 0; n < 200000; ++n) {
        std::string linha;
        // Lengths run from 0 to 13, so the empty line's false return is compared too.
        const uint32_t tamanho = proximo() % 14;
        for (uint32_t k = 0; k < tamanho; ++k) linha.push_back(alfabeto[proximo() % alfabeto.size()]);
        ASSERT_EQ(separaLinha(linha, rapida), separaLinhaGeral(linha, geral)) << linha;
        ASSERT_EQ(rapida.rotulo, geral.rotulo) << linha;
        ASSERT_EQ(rapida.operacao, geral.operacao) << linha;
        ASSERT_EQ(comoTexto(rapida.operandos), comoTexto(geral.operandos)) << linha;
        // The same text can stand twice in a line, as in A:A:, so the address shows that both
        // routes chose the same label.
        ASSERT_EQ(rapida.rotulo.data(), geral.rotulo.data()) << linha;
    }
}
