// Test bench of the 8-bit encoders: one instruction line encoded on its own, with every other
// memory byte holding a mark so that a stray write shows; and whole assemblies through montar.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/montador.hpp"
#include "engine/separador.hpp"
#include "engine/texto.hpp"
#include "machines/registro.hpp"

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
        maquina.codificador(cc, e.operacao, e.operandos, posicao, 0);
    }

    std::vector<uint8_t> bytes(int64_t de, int64_t n) const {
        std::vector<uint8_t> r;
        for (int64_t a = de; a < de + n; ++a) r.push_back(memoria.le(a));
        return r;
    }
};

// Message lines in UTF-8, as the tests write them.
inline std::vector<std::string> mensagens(const Diagnosticos& d) {
    std::vector<std::string> r;
    for (const auto& l : d.linhas) r.push_back(paraUtf8(l));
    return r;
}

// A folder of its own for the output files of one test.
inline std::filesystem::path pastaDoTeste() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto p = std::filesystem::temp_directory_path() / "brivox_oito_bits" / info->test_suite_name() / info->name();
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

struct Montagem {
    Estado estado;
    std::filesystem::path imagem;  // where a successful assembly writes the image
};

// A whole assembly of the lines (ASCII or Windows-1252) for the machine, writing into the
// test's own folder.
inline void monta(Montagem& m, const DescricaoMaquina& maquina, const std::vector<std::string>& linhas) {
    m.imagem = pastaDoTeste() / "saida.mem";
    m.estado.nomeArquivoMem = m.imagem.string();
    std::vector<std::string_view> vistas(linhas.begin(), linhas.end());
    montar(m.estado, vistas, maquina.indiceSeletor);
}

inline std::string leArquivo(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("não foi possível ler " + p.string());
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The lines of a source file in tests/data.
inline std::vector<std::string> linhasDe(const std::string& nome) {
    const std::string texto = deUtf8Fonte(leArquivo(std::filesystem::path(BRIVOX_DADOS_TESTE) / nome));
    std::vector<std::string> r;
    for (auto l : divideLinhas(texto)) r.emplace_back(l);
    return r;
}

// The lines of a program in examples/.
inline std::vector<std::string> linhasDeExemplo(const std::string& nome) {
    return linhasDe("../../examples/" + nome);
}

// A memory fixture worked out by hand: lines "AA: b1 b2 ..." give the bytes from the hexadecimal
// address AA on; a ';' starts a comment; addresses not listed hold 0.
inline std::vector<uint8_t> memoriaEsperada(const std::string& nome) {
    std::vector<uint8_t> r(256, 0);
    std::istringstream in(leArquivo(std::filesystem::path(BRIVOX_DADOS_TESTE) / nome));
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

}  // namespace brivox::teste
