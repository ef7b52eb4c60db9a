/*
 * Checks which spellings form a symbol name, that names are stored in upper case and found in any
 * case, and that the table holds at most 1000 rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/simbolos.hpp"

using namespace brivox;

TEST(Simbolos, NomesBemFormados) {
    for (const char* s : {"_X1", "x_2", "A", "_", "LOOP", "a1b2"}) EXPECT_TRUE(simboloValido(s)) << s;
    for (const char* s : {"1X", "X-1", "X+1", "(X)", "A\xe7", "#A", "'A'", "A.B"}) EXPECT_FALSE(simboloValido(s)) << s;
}

TEST(Simbolos, InsereEBuscaSemDistinguirCaixa) {
    TabelaSimbolos t;
    EXPECT_TRUE(t.insereSimbolo("laco", 10));
    EXPECT_EQ(t.linhas().at(0).nome, "LACO");
    EXPECT_EQ(t.valorSimbolo("LaCo"), 10);
    // An absent name reads as -1 here, while busca returns an empty optional.
    EXPECT_EQ(t.valorSimbolo("nada"), -1);
    EXPECT_FALSE(t.busca("NADA").has_value());
}

TEST(Simbolos, MilLinhasNoMaximo) {
    TabelaSimbolos t;
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(t.insereSimbolo("S" + std::to_string(i), i));
    EXPECT_EQ(t.valorSimbolo("S999"), 999);
    // The refused row must leave the table's 1000 rows as they were.
    EXPECT_FALSE(t.insereSimbolo("S1000", 1000));
    EXPECT_EQ(t.valorSimbolo("S1000"), -1);
    EXPECT_EQ(t.linhas().size(), 1000u);
    t.limpa();
    EXPECT_TRUE(t.linhas().empty());
    EXPECT_EQ(t.valorSimbolo("S0"), -1);
}
