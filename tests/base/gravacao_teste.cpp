#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/gravacao.hpp"
#include "base/memoria.hpp"

using namespace brivox;

namespace {
std::vector<std::pair<int, int>> bytesDe(const GravacaoLinhas& g, std::size_t linha) {
    std::vector<std::pair<int, int>> r;
    for (const ByteGravado& b : g.bytesDaLinha(linha)) r.emplace_back(b.endereco, b.valor);
    return r;
}
}  // namespace

// The memory hands the record what each line stores: outside the machine's memory nothing, a
// byte stored twice by one line once with its last value, the same address in two lines twice.
TEST(GravacaoLinhas, CadaLinhaGuardaOQueArmazenou) {
    GravacaoLinhas g;
    g.comeca(256, 4);
    Memoria m;
    m.armazena(5, 0x11);  // before any line: no line owns it
    m.gravaEm(&g);
    g.linha(254);
    m.armazenaPalavra(254, 0x1234);
    m.armazena(256, 0x56);  // inside the image, past the machine's memory
    g.linha(0);             // a line that stores nothing
    g.linha(3);
    m.armazena(3, 0xAA);
    m.armazena(4, 0xBB);
    m.armazena(3, 0xCC);  // the line goes back over its own byte
    m.armazena(1, 0xDD);  // and below it, to an address of its own
    m.armazena(2, 0xD2);  // on from there
    m.armazena(3, 0xD3);  // into its first byte again
    g.linha(254);
    g.mudaEndereco(255);
    m.armazena(255, 0xEE);  // over the first line's byte
    m.gravaEm(nullptr);
    m.armazena(7, 0x77);  // detached: not recorded

    ASSERT_EQ(g.numLinhas(), 4u);
    EXPECT_EQ(bytesDe(g, 0), (std::vector<std::pair<int, int>>{{254, 0x12}, {255, 0x34}}));
    EXPECT_EQ(bytesDe(g, 1), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(bytesDe(g, 2), (std::vector<std::pair<int, int>>{{3, 0xD3}, {4, 0xBB}, {1, 0xDD}, {2, 0xD2}}));
    EXPECT_EQ(bytesDe(g, 3), (std::vector<std::pair<int, int>>{{255, 0xEE}}));
    EXPECT_EQ(g.linhaEm(1).endereco, 0);
    EXPECT_FALSE(g.linhaEm(1).mudaEndereco);
    EXPECT_EQ(g.linhaEm(3).endereco, 255);
    EXPECT_TRUE(g.linhaEm(3).mudaEndereco);
    EXPECT_EQ(m.le(256), 0x56);  // the image itself is as before

    // The map's marks: every address a line stored into, none past the machine's memory; a mark
    // already set stays, and addresses past the marks' end are skipped.
    std::vector<uint8_t> marcas(300, 0);
    marcas[100] = 7;
    g.marcaGravados(marcas);
    std::vector<int> marcados;
    for (std::size_t a = 0; a < marcas.size(); ++a)
        if (marcas[a] != 0) marcados.push_back(static_cast<int>(a));
    EXPECT_EQ(marcados, (std::vector<int>{1, 2, 3, 4, 100, 254, 255}));
    std::vector<uint8_t> curtas(4, 0);
    g.marcaGravados(curtas);
    EXPECT_EQ(curtas, (std::vector<uint8_t>{0, 1, 1, 1}));
}

// A settled line goes in whole; the memory stores its run without handing it over, so it is not
// recorded twice. The lines around it still take their own bytes, the first one below an earlier
// line's last address included, and the buffers grow past the room comeca gave and are reused.
TEST(GravacaoLinhas, LinhaInteiraEBufferQueCresce) {
    GravacaoLinhas g;
    Memoria m;
    m.gravaEm(&g);
    for (int vez = 0; vez < 2; ++vez) {
        g.comeca(65536, 1);
        const uint8_t run[8] = {0x10, 0x20, 0x30};
        m.armazenaBloco(200, run, 3);
        g.linhaInteira(200, run, 3);
        g.linha(100);  // stores below the last line's bytes, one of them twice
        m.armazena(100, 0x01);
        m.armazena(101, 0x02);
        m.armazena(100, 0x03);
        g.linha(1000);
        for (int a = 1000; a < 1300; ++a) m.armazena(a, static_cast<uint8_t>(a));

        ASSERT_EQ(g.numLinhas(), 3u);
        EXPECT_EQ(bytesDe(g, 0), (std::vector<std::pair<int, int>>{{200, 0x10}, {201, 0x20}, {202, 0x30}}));
        EXPECT_EQ(g.linhaEm(0).endereco, 200);
        EXPECT_EQ(bytesDe(g, 1), (std::vector<std::pair<int, int>>{{100, 0x03}, {101, 0x02}}));
        ASSERT_EQ(g.bytesDaLinha(2).size(), 300u);
        EXPECT_EQ(g.bytesDaLinha(2)[299].endereco, 1299);
        EXPECT_EQ(g.bytesDaLinha(2)[299].valor, 1299 & 0xFF);
    }
    m.gravaEm(nullptr);
    // The image holds the run, and a run across the image's end stores only its part inside.
    EXPECT_EQ(m.le(202), 0x30);
    const uint8_t fim[] = {0xAA, 0xBB, 0xCC};
    m.armazenaBloco(Memoria::tamanho - 2, fim, 3);
    EXPECT_EQ(m.le(Memoria::tamanho - 1), 0xBB);
    m.armazenaBloco(-1, fim, 2);
    EXPECT_EQ(m.le(0), 0xBB);
}
