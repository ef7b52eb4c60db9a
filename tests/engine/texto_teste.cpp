#include <gtest/gtest.h>

#include "engine/texto.hpp"

using namespace brivox;

TEST(Texto, MaiusculasMudaSoAaZ) { EXPECT_EQ(maiusculas("abz AZ 09 \xe9\xe7_{"), "ABZ AZ 09 \xe9\xe7_{"); }

TEST(Texto, LiteralDeMensagemEmWindows1252) {
    EXPECT_EQ("Símbolo não é"_w, std::string_view("S\xedmbolo n\xe3o \xe9"));
    EXPECT_EQ(paraUtf8("Código"_w), "Código");
}

TEST(Texto, ParaUtf8) {
    EXPECT_EQ(paraUtf8("abc"), "abc");
    EXPECT_EQ(paraUtf8("\xe7\xe3"), "çã");
    EXPECT_EQ(paraUtf8("\x80\x9f"), "€Ÿ");
    // The bytes Windows-1252 leaves undefined keep their code point.
    EXPECT_EQ(paraUtf8("\x81\x8d\x8f\x90\x9d"), "\u0081\u008d\u008f\u0090\u009d");
}

TEST(Texto, DeUtf8Fonte) {
    struct Caso {
        std::string entrada, esperado;
    };
    const Caso casos[] = {
        {"LDA X ; só", "LDA X ; s\xf3"},                  // UTF-8 with a non-ASCII character
        {"\xEF\xBB\xBFORG 0 ; ação", "ORG 0 ; a\xe7\xe3o"},  // byte-order mark dropped
        {"DB '€'", "DB '\x80'"},                            // a character of the 80h-9Fh block
        {"DB 'ж'", "DB '?'"},                               // a character Windows-1252 lacks
        {"DB '\xe7'", "DB '\xe7'"},                         // not UTF-8: taken as it stands
        {"\xEF\xBB\xBF", ""},                               // only the mark
        {"abc", "abc"},                                     // ASCII
        {std::string("a\0b", 3), std::string("a\0b", 3)},   // NUL bytes pass through
    };
    for (const auto& c : casos) EXPECT_EQ(deUtf8Fonte(c.entrada), c.esperado) << c.entrada;
}

TEST(Texto, Utf8Para1252DizQuandoPerde) {
    std::string s;
    EXPECT_TRUE(utf8Para1252("ação €", s));
    EXPECT_EQ(s, "a\xe7\xe3o \x80");
    EXPECT_FALSE(utf8Para1252("ж", s));
    EXPECT_EQ(s, "?");
}

TEST(Texto, DivideLinhas) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(divideLinhas(""), V{});
    EXPECT_EQ(divideLinhas("a"), V{"a"});
    EXPECT_EQ(divideLinhas("a\n"), V{"a"});
    EXPECT_EQ(divideLinhas("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(divideLinhas("\n\n"), (V{"", ""}));
    EXPECT_EQ(divideLinhas("a\r\n\r\n"), (V{"a", ""}));
    EXPECT_EQ(divideLinhas("a\n\rb"), (V{"a", "", "b"}));
}
