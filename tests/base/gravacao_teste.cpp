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
    m.armazena(3, 0xCC);    // the line goes back over its own byte
    m.armazena(1, 0xDD);    // and below it, to an address of its own
    g.linha(254);
    g.mudaEndereco(255);
    m.armazena(255, 0xEE);  // over the first line's byte
    m.gravaEm(nullptr);
    m.armazena(7, 0x77);    // detached: not recorded

    ASSERT_EQ(g.numLinhas(), 4u);
    EXPECT_EQ(bytesDe(g, 0), (std::vector<std::pair<int, int>>{{254, 0x12}, {255, 0x34}}));
    EXPECT_EQ(bytesDe(g, 1), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(bytesDe(g, 2), (std::vector<std::pair<int, int>>{{3, 0xCC}, {4, 0xBB}, {1, 0xDD}}));
    EXPECT_EQ(bytesDe(g, 3), (std::vector<std::pair<int, int>>{{255, 0xEE}}));
    EXPECT_EQ(g.linhaEm(1).endereco, 0);
    EXPECT_FALSE(g.linhaEm(1).mudaEndereco);
    EXPECT_EQ(g.linhaEm(3).endereco, 255);
    EXPECT_TRUE(g.linhaEm(3).mudaEndereco);
    EXPECT_EQ(m.le(256), 0x56);  // the image itself is as before
}
