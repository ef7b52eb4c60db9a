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

// A name is found in any case of a to z and in no other: the bytes beside the letters ('@' '['
// '`' '{'), Windows-1252 letters, names past 8 bytes that differ only there, a NUL past the name.
TEST(Simbolos, BuscaSoIgualaAaZ) {
    using namespace std::string_literals;
    struct Caso {
        std::string definido, buscado;
        bool acha;
    };
    const Caso casos[] = {
        {"`A{_", "`a{_", true},
        {"@", "`", false},
        {"[Z]", "{z}", false},
        {"\xC1", "\xE1", false},
        {"AbcdefgH", "aBCDEFGh", true},
        {"abcdefghijklmnopqrs", "ABCDEFGHIJKLMNOPQRS", true},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRT", false},
        {"ABCDEFGHI", "ABCDEFGHIJ", false},
        {"A", "A\0"s, false},
        {"A\0"s, "a\0"s, true},
    };
    for (const Caso& c : casos) {
        TabelaSimbolos t;
        ASSERT_TRUE(t.insereSimbolo(c.definido, 7));
        EXPECT_EQ(t.busca(c.buscado).has_value(), c.acha) << c.definido << " / " << c.buscado;
        EXPECT_EQ(t.defineSimbolo(c.buscado, 8) == TabelaSimbolos::Definicao::existente, c.acha) << c.buscado;
    }
}

// A name entered twice keeps both rows, in order; a lookup gives the first.
TEST(Simbolos, NomeRepetidoDaAPrimeiraLinha) {
    TabelaSimbolos t;
    ASSERT_TRUE(t.insereSimbolo("nome_comprido_x", 1));
    ASSERT_TRUE(t.insereSimbolo("NOME_COMPRIDO_X", 2));
    ASSERT_TRUE(t.insereSimbolo("b", 3));
    ASSERT_EQ(t.linhas().size(), 3u);
    EXPECT_EQ(t.linhas()[1].nome, "NOME_COMPRIDO_X");
    EXPECT_EQ(t.linhas()[1].valor, 2);
    EXPECT_EQ(t.valorSimbolo("Nome_Comprido_X"), 1);
    EXPECT_EQ(t.valorSimbolo("B"), 3);
}
