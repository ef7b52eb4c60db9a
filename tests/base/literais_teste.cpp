#include <gtest/gtest.h>

#include "base/falha.hpp"
#include "base/literais.hpp"
#include "base/texto.hpp"

using namespace brivox;

TEST(Literais, EhNumero) {
    // A lone H passes this check of form although it has no digits; converting it is what fails. A
    // sign goes with decimal digits only, so -H1 is refused.
    for (const char* t : {"7", "0042", "+12", "-5", "#-3", "#H1F", "h1f", "HFF", "H", "#0"})
        EXPECT_TRUE(ehNumero(t)) << t;
    for (const char* t : {"", "#", "+", "-", "#+", "1-", "5H", "1FH", "+H10", "##5", "'A'", "ALFA", "1.5", "HG", "-H1"})
        EXPECT_FALSE(ehNumero(t)) << t;
}

TEST(Literais, EhNumeroOuCaractere) {
    // Three quotes in a row are the quote character itself, between its delimiters.
    for (const char* t : {"5", "'A'", "#'A'", "'''", "' '", "#H10"}) EXPECT_TRUE(ehNumeroOuCaractere(t)) << t;
    for (const char* t : {"", "#", "'AB'", "''", "##'A'", "A"}) EXPECT_FALSE(ehNumeroOuCaractere(t)) << t;
}

TEST(Literais, ValorNumero) {
    struct Caso {
        const char* texto;
        int32_t valor;
    };
    // Hexadecimal gives the 32-bit pattern, so HFFFFFFFF is -1, and leading zeros do not count
    // against its eight digits. Decimal must fit the signed range.
    const Caso casos[] = {{"#H1F", 31},
                          {"#h1f", 31},
                          {"H1F", 31},
                          {"-0", 0},
                          {"0042", 42},
                          {"+12", 12},
                          {"HFFFFFFFF", -1},
                          {"H80000000", INT32_MIN},
                          {"H000000001", 1},
                          {"2147483647", INT32_MAX},
                          {"-2147483648", INT32_MIN},
                          {"#-3", -3}};
    Diagnosticos d;
    for (const auto& c : casos) EXPECT_EQ(valorNumero(c.texto, 0, d), c.valor) << c.texto;
    EXPECT_EQ(d.numErros, 0);
}

TEST(Literais, ValorNumeroInvalidoReportaEmMaiusculas) {
    Diagnosticos d;
    EXPECT_EQ(valorNumero("'a'", 4, d), 0);
    EXPECT_EQ(valorNumero("beta", 4, d), 0);
    ASSERT_EQ(d.mensagens.size(), 2u);
    EXPECT_EQ(paraUtf8(linhasMensagens(d)[0]), "5 (ERRO) - Número inválido: 'A'");
    EXPECT_EQ(paraUtf8(linhasMensagens(d)[1]), "5 (ERRO) - Número inválido: BETA");
    EXPECT_EQ(d.numErros, 2);
}

TEST(Literais, ConversaoQueFalhaTerminaAMontagem) {
    // H100000000 needs 33 bits, and the decimals lie just past either end of the signed range or
    // far beyond it.
    for (const char* t : {"H", "#H", "H100000000", "2147483648", "-2147483649", "99999999999999999999"}) {
        Diagnosticos d;
        try {
            valorNumero(t, 6, d);
            ADD_FAILURE() << t << " converteu";
        } catch (const FalhaMontagem& f) {
            const std::string texto = paraUtf8(f.what());
            EXPECT_NE(texto.find(maiusculas(t)), std::string::npos) << texto;
            EXPECT_NE(texto.find("linha 7"), std::string::npos) << texto;
        }
    }
}

TEST(Literais, ValorExpressao) {
    TabelaSimbolos s;
    s.insereSimbolo("ALFA", 10);
    s.insereSimbolo("A-1", 99);  // cannot come from a source, but shows where the split falls
    struct Caso {
        const char* texto;
        bool encontrado;
        int32_t valor;
        const char* mensagem;
    };
    // A name not found counts as -1 and the offset is still applied: BETA+2 gives -1 + 2 = 1, and
    // -5, with an empty name, gives -1 - 5 = -6. A bad offset counts as 0, leaving ALFA at 10.
    // A-1+2 splits at the plus, giving 99 + 2 = 101.
    const Caso casos[] = {
        {"ALFA", true, 10, nullptr},
        {"alfa+3", true, 13, nullptr},
        {"ALFA-H10", true, -6, nullptr},
        {"ALFA+-1", true, 9, nullptr},
        {"ALFA--1", true, 11, nullptr},
        {"ALFA+#2", true, 12, nullptr},
        {"BETA+2", false, 1, nullptr},
        {"-5", false, -6, nullptr},
        {"ALFA+", true, 10, "1 (ERRO) - Número inválido: "},
        {"ALFA+BETA", true, 10, "1 (ERRO) - Número inválido: BETA"},
        {"A-1+2", true, 101, nullptr},
    };
    for (const auto& c : casos) {
        Diagnosticos d;
        const ValorExpressao v = valorExpressao(c.texto, 0, s, d);
        EXPECT_EQ(v.encontrado, c.encontrado) << c.texto;
        EXPECT_EQ(v.valor, c.valor) << c.texto;
        if (c.mensagem) {
            ASSERT_EQ(d.mensagens.size(), 1u) << c.texto;
            EXPECT_EQ(paraUtf8(linhasMensagens(d)[0]), c.mensagem);
        } else {
            EXPECT_TRUE(d.mensagens.empty()) << c.texto;
        }
    }
}

TEST(Literais, ValorImediato) {
    Diagnosticos d;
    struct Caso {
        const char* texto;
        bool valido;
        int32_t valor;
    };
    // The character keeps its case, so 'a' is 97. Text without the leading #, or with nothing
    // after it, is invalid with -1 and no message.
    const Caso casos[] = {{"#'a'", true, 97}, {"#'A'", true, 65}, {"##5", true, 5}, {"#H10", true, 16},
                          {"5", false, -1},   {"#", false, -1},   {"", false, -1}};
    for (const auto& c : casos) {
        const ValorImediato v = valorImediato(c.texto, 0, d);
        EXPECT_EQ(v.valido, c.valido) << c.texto;
        EXPECT_EQ(v.valor, c.valor) << c.texto;
    }
    EXPECT_TRUE(d.mensagens.empty());
    const ValorImediato v = valorImediato("#'ab'", 2, d);
    EXPECT_FALSE(v.valido);
    EXPECT_EQ(v.valor, -1);
    ASSERT_EQ(d.mensagens.size(), 1u);
    EXPECT_EQ(paraUtf8(linhasMensagens(d)[0]), "3 (ERRO) - Valor imediato mal formado: 'ab'");
}

TEST(Literais, CabeNaMemoria) {
    EXPECT_TRUE(cabeNaMemoria(65536, 65535));
    EXPECT_FALSE(cabeNaMemoria(65536, 65536));
    EXPECT_FALSE(cabeNaMemoria(65536, -1));
    EXPECT_TRUE(cabeNaMemoria(256, 255));
    EXPECT_TRUE(cabeNaMemoria(256, 0));
    EXPECT_FALSE(cabeNaMemoria(256, 256));
}
