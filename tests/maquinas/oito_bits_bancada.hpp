// Test bench of the 8-bit encoders: one instruction line encoded on its own, with every other
// memory byte holding a mark so that a stray write shows; and whole programs against images
// worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../apoio/apoio.hpp"
#include "base/separador.hpp"
#include "maquinas/registro.hpp"

namespace brivox::teste {

constexpr uint8_t marca = 0xEE;

struct Bancada {
    const DescricaoMaquina& maquina;
    Memoria memoria;
    TabelaSimbolos simbolos;
    TabelaInstrucoes instrucoes;
    Diagnosticos diag;

    explicit Bancada(const DescricaoMaquina& m) : maquina(m) {
        carregaTabelaInstrucoes(instrucoes, m.chave);
        for (int64_t a = 0; a < Memoria::tamanho; ++a) memoria.armazena(a, marca);
    }

    // Encodes the instruction of the line (label-free, as typed) at the address.
    void codifica(std::string_view linha, int64_t posicao = 0) {
        elemLinha e;
        ASSERT_TRUE(separaLinha(linha, e));
        ContextoCodificacao cc{memoria, simbolos, instrucoes, diag};
        const LinhaInstrucao* instrucao = instrucoes.busca(e.operacao);
        ASSERT_NE(instrucao, nullptr) << linha;
        maquina.codificador(cc, *instrucao, e.operandos, posicao, 0);
    }

    std::vector<uint8_t> bytes(int64_t de, int64_t n) const {
        std::vector<uint8_t> r;
        for (int64_t a = de; a < de + n; ++a) r.push_back(memoria.le(a));
        return r;
    }
};

// One instruction line, the two bytes it leaves at its address and the next (the mark where
// nothing was written), and the encoder's messages (UTF-8, line 1).
struct CasoInstrucao {
    std::string_view linha;
    std::vector<uint8_t> bytes;
    std::vector<std::string> mensagens = {};
};

// Encodes the case at the address, with a symbol ALFA of value 10 defined.
inline void confere(const DescricaoMaquina& maquina, const CasoInstrucao& c, int64_t posicao = 0) {
    Bancada b(maquina);
    b.simbolos.insereSimbolo("ALFA", 10);
    b.codifica(c.linha, posicao);
    EXPECT_EQ(b.bytes(posicao, 2), c.bytes) << c.linha;
    EXPECT_EQ(apoio::mensagensUtf8(b.diag), c.mensagens) << c.linha;
    EXPECT_EQ(b.diag.numErros, static_cast<int32_t>(c.mensagens.size())) << c.linha;
}

// The bytes of a file that must exist.
inline std::string fonteDe(const std::filesystem::path& p) {
    EXPECT_TRUE(std::filesystem::exists(p)) << p;
    return apoio::leArquivo(p.string());
}
inline std::filesystem::path dados(std::string_view nome) { return std::filesystem::path(BRIVOX_DADOS_TESTE) / nome; }

// A memory fixture worked out by hand: lines "AA: b1 b2 ..." give the bytes from the hexadecimal
// address AA on; a ';' starts a comment; addresses not listed hold 0.
inline std::vector<uint8_t> memoriaEsperada(std::string_view nome) {
    std::vector<uint8_t> r(256, 0);
    std::istringstream in(fonteDe(dados(nome)));
    std::string linha;
    while (std::getline(in, linha)) {
        linha = linha.substr(0, linha.find(';'));
        const auto dp = linha.find(':');
        if (dp == std::string::npos) continue;
        std::size_t a = std::stoul(linha.substr(0, dp), nullptr, 16);
        std::istringstream bytes(linha.substr(dp + 1));
        std::string b;
        while (bytes >> b) r.at(a++) = static_cast<uint8_t>(std::stoul(b, nullptr, 16));
    }
    return r;
}

// The 8-bit image file: 03h, the identifier, then each of the 256 bytes followed by 00h.
inline std::string imagemOitoBits(const DescricaoMaquina& maquina, const std::vector<uint8_t>& memoria) {
    std::string r = "\x03";
    r += maquina.identificador;
    for (uint8_t b : memoria) {
        r.push_back(static_cast<char>(b));
        r.push_back('\0');
    }
    return r;
}

// A whole program of tests/data assembles without messages and writes the image worked out by
// hand in the fixture.
inline void confereProgramaInteiro(const DescricaoMaquina& maquina, std::string_view fonte,
                                   std::string_view memoriaHex) {
    apoio::Montagem m(fonteDe(dados(fonte)), maquina.indiceSeletor);
    ASSERT_EQ(m.mensagens, std::vector<std::string>{paraUtf8(linhaSucesso())});
    const std::string esperado = imagemOitoBits(maquina, memoriaEsperada(memoriaHex));
    const std::string obtido = apoio::leArquivo(m.pasta / "prog.mem");
    ASSERT_EQ(obtido.size(), esperado.size());
    for (std::size_t k = 0; k < esperado.size(); ++k)
        EXPECT_EQ(static_cast<uint8_t>(obtido[k]), static_cast<uint8_t>(esperado[k])) << "deslocamento " << k;
}

// A program of examples/ assembles without errors or warnings.
inline void confereExemplo(const DescricaoMaquina& maquina, std::string_view nome) {
    apoio::Montagem m(fonteDe(dados("../../examples") / nome), maquina.indiceSeletor);
    EXPECT_EQ(m.mensagens, std::vector<std::string>{paraUtf8(linhaSucesso())});
}

}  // namespace brivox::teste
