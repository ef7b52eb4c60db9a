/*
 * Checks the byte layout of memory image files, the text of the symbol listing and the file names
 * derived for both. A Memoria filled by hand is turned into a string for a machine description,
 * compared at fixed offsets, then passed to the reader, which must give the same machine and cells
 * or refuse the content.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "saidas/saida.hpp"

using namespace brivox;

TEST(ArquivoMem, LayoutDeOitoBits) {
    Memoria m;
    m.armazena(0, 0x20);
    m.armazena(1, 0x80);
    m.armazena(255, 0xAB);
    m.armazena(256, 0xCD);  // above the machine's memory: not in the file
    struct Caso {
        const DescricaoMaquina* maquina;
        const char* cabecalho;
    };
    for (const auto& c :
         {Caso{&maquinaTorvik, "\x03TRV"}, Caso{&maquinaPelvo, "\x03PLV"}, Caso{&maquinaKostil, "\x03KST"}}) {
        const std::string a = conteudoArquivoMem(*c.maquina, m);
        // 4 header bytes plus 256 cells of two bytes make 516, so the cell at 255 starts at 4 + 2
        // * 255 = 514.
        ASSERT_EQ(a.size(), 516u);
        EXPECT_EQ(a.substr(0, 4), c.cabecalho);
        // The low byte comes first. The explicit length is needed because the expected text holds
        // zero bytes, where a plain literal would end.
        EXPECT_EQ(a.substr(4, 4), std::string("\x20\x00\x80\x00", 4));
        EXPECT_EQ(a.substr(514, 2), std::string("\xAB\x00", 2));
    }
}

TEST(ArquivoMem, LayoutDaVirlo) {
    Memoria m;
    m.armazena(0, 0x12);
    m.armazena(1, 0x34);
    m.armazena(65535, 0x77);
    const std::string a = conteudoArquivoMem(maquinaVirlo, m);
    // Here a cell is a single byte, so address 65535 is the last byte of the content.
    ASSERT_EQ(a.size(), 4u + 65536u);
    EXPECT_EQ(a.substr(0, 6), "\x03V16\x12\x34");
    EXPECT_EQ(a.back(), '\x77');
}

// What is written reads back as the same machine and values; a file cut short, grown, of another
// identifier or with a high byte set in an 8-bit cell is no image.
TEST(ArquivoMem, LidoDeVolta) {
    Memoria m;
    // The cast keeps the value modulo 256, and as 7 is odd, 256 neighbouring cells all differ: a
    // shifted or swapped cell shows.
    for (int64_t a = 0; a < Memoria::tamanho; ++a) m.armazena(a, static_cast<uint8_t>(a * 7 + 1));
    for (const DescricaoMaquina* maquina : maquinas()) {
        SCOPED_TRACE(maquina->chave);
        const std::string a = conteudoArquivoMem(*maquina, m);
        const auto lida = leConteudoArquivoMem(a);
        ASSERT_TRUE(lida.has_value());
        EXPECT_EQ(lida->maquina, maquina);
        ASSERT_EQ(lida->celulas.size(), static_cast<std::size_t>(maquina->tamanhoMemoria));
        for (std::size_t k = 0; k < lida->celulas.size(); ++k)
            ASSERT_EQ(lida->celulas[k], m.le(static_cast<int64_t>(k))) << k;
        std::string outra = a;
        outra[1] = 'X';
        std::string alta = a;
        // Byte 5 is the high half of cell 0 when cells take two bytes. For the other layout the
        // copy stays equal to the original and must still be read.
        if (maquina->imagemPorPalavras) alta[5] = '\x01';
        for (const std::string& errada : {a.substr(0, a.size() - 1), a + '\0', outra, std::string("\x03")})
            EXPECT_FALSE(leConteudoArquivoMem(errada).has_value()) << errada.size();
        EXPECT_EQ(leConteudoArquivoMem(alta).has_value(), !maquina->imagemPorPalavras);
    }
}

TEST(TabelaSimbolos, Formato) {
    TabelaSimbolos s;
    s.insereSimbolo("loop", 10);
    s.insereSimbolo("NOMEMUITOLONGO", 65535);
    s.insereSimbolo("Z", 0);
    const std::string esperado = std::string("Símbolo     Valor Decimal   Valor Hexadecimal"_w) +
                                 "\r\n"
                                 "-------     -------------   -----------------\r\n"
                                 "LOOP                   10                   A\r\n"
                                 "NOMEMUITOLONGO          65535                FFFF\r\n"
                                 "Z                       0                   0\r\n";
    EXPECT_EQ(conteudoTabelaSimbolos(s), esperado);
}

TEST(NomesDeSaida, Derivacao) {
    struct Caso {
        const char* fonte;
        const char* imagem;
    };
    // A three-character extension is replaced, any other length is kept and ".mem" added.
    // Characters count, not bytes: "çãé" is six bytes in UTF-8.
    const Caso casos[] = {{"prog.ped", "prog.mem"},
                          {"x.txt", "x.mem"},
                          {"prog", "prog.mem"},
                          {"prog.s", "prog.s.mem"},
                          {"prog.fonte", "prog.fonte.mem"},
                          {"/a/b.c/prog.vid", "/a/b.c/prog.mem"},
                          {"ação.kod", "ação.mem"},
                          {"a.çãé", "a.mem"},
                          {".ab", ".ab.mem"},
                          {"x.mem", "x.mem"}};
    for (const auto& c : casos) EXPECT_EQ(derivaNomeArquivoMem(c.fonte), c.imagem) << c.fonte;

    EXPECT_EQ(nomeListagem(""), "tabSimb.txt");
    EXPECT_EQ(nomeListagem("/p/prog.mem"), "/p/prog.map");
    EXPECT_EQ(nomeListagem("saida.bin"), "saida.bin.map");
    // Only a lower-case ".mem" is swapped for ".map"; otherwise ".map" is appended.
    EXPECT_EQ(nomeListagem("X.MEM"), "X.MEM.map");
    EXPECT_EQ(nomeImagem(maquinaKostil, ""), "kostil.mem");
    EXPECT_EQ(nomeImagem(maquinaVirlo, "a.mem"), "a.mem");
}
