// Test bench of the 8-bit encoders: one instruction line encoded on its own, with every other
// memory byte holding a mark so that a stray write shows; and whole programs against images
// worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "../apoio/apoio.hpp"
#include "../apoio/imagem_esperada.hpp"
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
        Emissor emissor(memoria);
        ContextoCodificacao cc{emissor, simbolos, instrucoes, diag};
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

// A whole program of tests/data assembles without messages and writes the image its "; ="
// comments describe.
inline void confereProgramaInteiro(const DescricaoMaquina& maquina, std::string_view fonte) {
    const std::string texto = fonteDe(dados(fonte));
    apoio::Montagem m(texto, maquina.indiceSeletor);
    ASSERT_EQ(m.mensagens, std::vector<std::string>{paraUtf8(linhaSucesso())});
    EXPECT_TRUE(apoio::imagemConfere(maquina, texto, apoio::leArquivo(m.pasta / "prog.mem")));
}

// A program of examples/ assembles without errors or warnings.
inline void confereExemplo(const DescricaoMaquina& maquina, std::string_view nome) {
    apoio::Montagem m(fonteDe(dados("../../examples") / nome), maquina.indiceSeletor);
    EXPECT_EQ(m.mensagens, std::vector<std::string>{paraUtf8(linhaSucesso())});
}

}  // namespace brivox::teste
