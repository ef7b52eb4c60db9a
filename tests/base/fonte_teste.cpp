// A source's bytes read into the editor's text and written back: the form of the file (UTF-8 or
// Windows-1252, byte-order mark, CR LF) survives the round trip, and a text the file's form cannot
// hold is written in UTF-8 instead of losing characters.
#include "base/fonte.hpp"

#include <gtest/gtest.h>

#include "base/texto.hpp"

namespace {

TEST(Fonte, IdaEVoltaGuardaOFormato) {
    struct Caso {
        const char* nome;
        std::string bytes;
        std::string texto;
        brivox::FormatoFonte formato;
    };
    const Caso casos[] = {
        {"ascii", "MOV R1, R2\nHLT", "MOV R1, R2\nHLT", {}},
        {"1252 crlf", "; a\xE7\xE3o\r\nDB '\xE9'\r\n", "; ação\nDB 'é'\n", {false, false, true}},
        {"utf8", "; ação\n", "; ação\n", {true, false, false}},
        {"utf8 bom crlf", "\xEF\xBB\xBF; ação\r\n", "; ação\n", {true, true, true}},
        {"1252 bytes undefined there", "DB '\x81'\n", "DB '\xC2\x81'\n", {}},
    };
    for (const Caso& c : casos) {
        const brivox::FonteDecodificada d = brivox::decodificaFonte(c.bytes);
        EXPECT_EQ(d.texto, c.texto) << c.nome;
        EXPECT_EQ(d.formato.utf8, c.formato.utf8) << c.nome;
        EXPECT_EQ(d.formato.bom, c.formato.bom) << c.nome;
        EXPECT_EQ(d.formato.crlf, c.formato.crlf) << c.nome;
        EXPECT_EQ(brivox::codificaFonte(d.texto, d.formato).bytes, c.bytes) << c.nome;
    }
    // A lone CR ends a line as the assembler reads it.
    EXPECT_EQ(brivox::decodificaFonte("A\rB").texto, "A\nB");
}

TEST(Fonte, TextoQueO1252NaoGuardaVaiEmUtf8) {
    // A character outside Windows-1252, and Windows-1252 bytes that would read back as UTF-8.
    for (const std::string texto : {"DB '\xE2\x86\x92'\n", "; \xC3\x83\xC2\xA9\n"}) {
        const brivox::FonteCodificada c = brivox::codificaFonte(texto, {});
        EXPECT_TRUE(c.formato.utf8) << texto;
        EXPECT_EQ(c.bytes, texto);
        EXPECT_EQ(brivox::decodificaFonte(c.bytes).texto, texto);
    }
}

// A NUL byte anywhere makes a file no text; anything else, even control bytes, is a source.
TEST(Fonte, TextoSemBytesNulos) {
    EXPECT_TRUE(brivox::ehTextoFonte(""));
    EXPECT_TRUE(brivox::ehTextoFonte("DB 1\r\n\x1B[31m\x7F\x81\xFF"));
    EXPECT_FALSE(brivox::ehTextoFonte(std::string_view("\0", 1)));
    EXPECT_FALSE(brivox::ehTextoFonte(std::string_view("DB 1\nDB 2\0", 11)));
    EXPECT_FALSE(
        brivox::ehTextoFonte(std::string_view("\xFF\xFE"
                                              "D\0B\0",
                                              6)));  // UTF-16
    EXPECT_EQ(brivox::paraUtf8(brivox::mensagemFonteNaoTexto()), "O arquivo não é um texto");
}

}  // namespace
