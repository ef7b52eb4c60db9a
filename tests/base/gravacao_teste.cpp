#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "base/emissor.hpp"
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

// The emitter hands the record what each line stores: outside the machine's memory nothing, a
// byte stored twice by one line once with its last value, the same address in two lines twice.
TEST(GravacaoLinhas, CadaLinhaGuardaOQueArmazenou) {
    GravacaoLinhas g;
    g.comeca(256, 4);
    Memoria m;
    {
        Emissor e(m, &g);
        e.byte(5, 0x11);  // before any line: no line owns it
        e.linha(254);
        e.palavra(254, 0x1234);
        e.byte(256, 0x56);  // inside the image, past the machine's memory
        e.linha(0);         // a line that stores nothing
        e.linha(3);
        e.byte(3, 0xAA);
        e.byte(4, 0xBB);
        e.byte(3, 0xCC);  // the line goes back over its own byte
        e.byte(1, 0xDD);  // and below it, to an address of its own
        e.byte(2, 0xD2);  // on from there
        e.byte(3, 0xD3);  // into its first byte again
        e.linha(254);
        e.mudaEndereco(255);
        e.byte(255, 0xEE);  // over the first line's byte
    }
    Emissor semRegistro(m);
    semRegistro.linha(7);
    semRegistro.byte(7, 0x77);  // an emitter without the record: not recorded

    ASSERT_EQ(g.numLinhas(), 4u);
    EXPECT_EQ(bytesDe(g, 0), (std::vector<std::pair<int, int>>{{254, 0x12}, {255, 0x34}}));
    EXPECT_EQ(bytesDe(g, 1), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(bytesDe(g, 2), (std::vector<std::pair<int, int>>{{3, 0xD3}, {4, 0xBB}, {1, 0xDD}, {2, 0xD2}}));
    EXPECT_EQ(bytesDe(g, 3), (std::vector<std::pair<int, int>>{{255, 0xEE}}));
    EXPECT_EQ(g.linhaEm(1).endereco, 0);
    EXPECT_FALSE(g.linhaEm(1).mudaEndereco);
    EXPECT_EQ(g.linhaEm(3).endereco, 255);
    EXPECT_TRUE(g.linhaEm(3).mudaEndereco);
    EXPECT_EQ(m.le(256), 0x56);  // the image holds every byte stored
    EXPECT_EQ(m.le(5), 0x11);
    EXPECT_EQ(m.le(7), 0x77);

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

// A settled line goes in whole, into the image and the record at once. The lines around it still
// take their own bytes, the first one below an earlier line's last address included, and the
// buffers grow past the room comeca gave and are reused.
// The record keeps a line's address in 32 bits and the rare ones outside them apart: every line,
// an ORG that moves it included, reads back the address it was given.
TEST(GravacaoLinhas, EnderecosForaDe32Bits) {
    GravacaoLinhas g;
    g.comeca(65536, 2);
    const int64_t enderecos[] = {7, INT32_MIN, int64_t{1} << 40, INT32_MAX, -(int64_t{3} << 31), 9};
    for (const int64_t e : enderecos) g.linha(e);
    g.mudaEndereco(int64_t{5} << 33);  // the last line, moved out of 32 bits
    g.linha(-1);
    g.mudaEndereco(12);  // and one moved back into them
    ASSERT_EQ(g.numLinhas(), 7u);
    for (std::size_t k = 0; k + 1 < std::size(enderecos); ++k) EXPECT_EQ(g.linhaEm(k).endereco, enderecos[k]) << k;
    EXPECT_EQ(g.linhaEm(5).endereco, int64_t{5} << 33);
    EXPECT_TRUE(g.linhaEm(5).mudaEndereco);
    EXPECT_EQ(g.linhaEm(6).endereco, 12);
    EXPECT_FALSE(g.linhaEm(2).mudaEndereco);
}

TEST(GravacaoLinhas, LinhaInteiraEBufferQueCresce) {
    GravacaoLinhas g;
    Memoria m;
    for (int vez = 0; vez < 2; ++vez) {
        g.comeca(65536, 1);
        Emissor e(m, &g);
        const uint8_t run[Emissor::leituraLinhaInteira] = {0x10, 0x20, 0x30};
        e.linhaInteira(200, run, 3);
        e.linha(100);  // stores below the last line's bytes, one of them twice
        e.byte(100, 0x01);
        e.byte(101, 0x02);
        e.byte(100, 0x03);
        e.linha(1000);
        for (int a = 1000; a < 1300; ++a) e.byte(a, static_cast<uint8_t>(a));

        ASSERT_EQ(g.numLinhas(), 3u);
        EXPECT_EQ(bytesDe(g, 0), (std::vector<std::pair<int, int>>{{200, 0x10}, {201, 0x20}, {202, 0x30}}));
        EXPECT_EQ(g.linhaEm(0).endereco, 200);
        EXPECT_EQ(bytesDe(g, 1), (std::vector<std::pair<int, int>>{{100, 0x03}, {101, 0x02}}));
        ASSERT_EQ(g.bytesDaLinha(2).size(), 300u);
        EXPECT_EQ(g.bytesDaLinha(2)[299].endereco, 1299);
        EXPECT_EQ(g.bytesDaLinha(2)[299].valor, 1299 & 0xFF);
    }
    // The image holds the run, and a run across the image's end stores only its part inside.
    EXPECT_EQ(m.le(202), 0x30);
    const uint8_t fim[] = {0xAA, 0xBB, 0xCC};
    m.armazenaBloco(Memoria::tamanho - 2, fim, 3);
    EXPECT_EQ(m.le(Memoria::tamanho - 1), 0xBB);
    m.armazenaBloco(-1, fim, 2);
    EXPECT_EQ(m.le(0), 0xBB);
}

// With or without a record, the emitter leaves the same image and tells the same stores apart:
// nothing outside the 65536 bytes, a word's high byte first, a word across the end cut there.
TEST(Emissor, MesmaImagemComOuSemRegistro) {
    Memoria imagens[2];
    GravacaoLinhas g;
    g.comeca(Memoria::tamanho, 4);
    for (int k = 0; k < 2; ++k) {
        Emissor e(imagens[k], k == 1 ? &g : nullptr);
        std::vector<bool> guardados;
        e.linha(0);
        for (int64_t a : {int64_t{-1}, int64_t{0}, Memoria::tamanho - 1, Memoria::tamanho, int64_t{1} << 40})
            guardados.push_back(e.byte(a, static_cast<uint8_t>(0x40 + a)));
        EXPECT_EQ(guardados, (std::vector<bool>{false, true, true, false, false})) << k;
        e.linha(10);
        e.palavra(10, 0xABCD);
        e.palavra(Memoria::tamanho - 1, 0x1234);
        const uint8_t run[Emissor::leituraLinhaInteira] = {1, 2, 3, 4, 5, 6};
        e.linhaInteira(20, run, 6);
    }
    EXPECT_EQ(0, std::memcmp(imagens[0].dados(), imagens[1].dados(), Memoria::tamanho));
    EXPECT_EQ(imagens[0].le(10), 0xAB);
    EXPECT_EQ(imagens[0].le(11), 0xCD);
    EXPECT_EQ(imagens[0].le(Memoria::tamanho - 1), 0x12);
    EXPECT_EQ(imagens[0].le(25), 6);
    EXPECT_EQ(imagens[0].le(26), 0);  // the spare bytes of the run are not stored
    ASSERT_EQ(g.numLinhas(), 3u);
    EXPECT_EQ(bytesDe(g, 1), (std::vector<std::pair<int, int>>{{10, 0xAB}, {11, 0xCD}, {65535, 0x12}}));
    EXPECT_EQ(g.bytesDaLinha(2).size(), 6u);
}
