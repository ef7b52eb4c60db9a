// Images worked out by hand, written beside the source lines that make them:
//
//         LDA 5       ; = 20 05
//
// The rule, read line by line from address 0:
// - "; =" (exactly: semicolon, space, equals) starts an expectation; the bytes are two-digit
//   hexadecimal numbers up to the end of the line or the next ';', which starts a note. They go at
//   the current address, which then moves past them. Any other token there fails the test, so a
//   typo never passes for an unasserted byte.
// - A line whose operation is ORG (after an optional "label:") moves the address to its operand,
//   decimal or H and hexadecimal digits, as the source writes it; it carries no expectation.
// - Every other line leaves the address alone, so each line that writes bytes must state them,
//   zeros included; a later expectation replaces an earlier one at the same address.
// - Every byte of memory not stated is expected to be 0.
// The source's own comments never hold "; =" and are not read.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "maquinas/maquina.hpp"

namespace apoio {

namespace detalhe {

inline std::string maiusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The operand of an ORG line, or -1 when the line is no ORG.
inline int64_t destinoOrg(std::string linha, int numero) {
    linha = linha.substr(0, linha.find(';'));
    std::istringstream campos(linha);
    std::string palavra;
    if (!(campos >> palavra)) return -1;
    if (palavra.back() == ':' && !(campos >> palavra)) return -1;
    if (maiusculas(palavra) != "ORG") return -1;
    std::string operando;
    campos >> operando;
    operando = maiusculas(operando);
    const bool hexa = operando.size() > 1 && operando[0] == 'H';
    const std::string digitos = hexa ? operando.substr(1) : operando;
    try {
        std::size_t fim = 0;
        const int64_t r = std::stoll(digitos, &fim, hexa ? 16 : 10);
        if (fim == digitos.size() && r >= 0) return r;
    } catch (const std::exception&) {
    }
    ADD_FAILURE() << "line " << numero << ": ORG operand the harness cannot read: " << linha;
    return -1;
}

}  // namespace detalhe

// The memory of `tamanho` bytes that the "; =" comments of the source describe.
inline std::vector<uint8_t> memoriaEsperada(std::string_view fonte, int64_t tamanho) {
    std::vector<uint8_t> memoria(static_cast<std::size_t>(tamanho), 0);
    std::istringstream linhas{std::string(fonte)};
    std::string linha;
    int64_t endereco = 0;
    for (int numero = 1; std::getline(linhas, linha); ++numero) {
        const auto marca = linha.find("; =");
        if (marca == std::string::npos) {
            if (const int64_t destino = detalhe::destinoOrg(linha, numero); destino >= 0) endereco = destino;
            continue;
        }
        if (detalhe::destinoOrg(linha, numero) >= 0) {
            ADD_FAILURE() << "line " << numero << ": an ORG line carries no expectation";
            return memoria;
        }
        std::string bytes = linha.substr(marca + 3);
        bytes = bytes.substr(0, bytes.find(';'));
        std::istringstream campos(bytes);
        std::string b;
        while (campos >> b) {
            if (b.size() != 2 || !std::isxdigit(static_cast<unsigned char>(b[0])) ||
                !std::isxdigit(static_cast<unsigned char>(b[1]))) {
                ADD_FAILURE() << "line " << numero << ": not a byte in an expectation: " << b;
                return memoria;
            }
            if (endereco >= tamanho) {
                ADD_FAILURE() << "line " << numero << ": expectation past the end of memory";
                return memoria;
            }
            memoria[static_cast<std::size_t>(endereco++)] = static_cast<uint8_t>(std::stoul(b, nullptr, 16));
        }
    }
    return memoria;
}

// The image file of a memory: 03h and the machine's three-letter identifier, then the bytes; an
// 8-bit machine follows each byte with 00h.
inline std::string arquivoImagem(const brivox::DescricaoMaquina& maquina, const std::vector<uint8_t>& memoria) {
    std::string r = "\x03";
    r += maquina.identificador;
    for (uint8_t b : memoria) {
        r.push_back(static_cast<char>(b));
        if (maquina.tamanhoMemoria == 256) r.push_back('\0');
    }
    return r;
}

// The image file written against the one the source's expectations describe; a mismatch names
// the first memory addresses that differ.
inline ::testing::AssertionResult imagemConfere(const brivox::DescricaoMaquina& maquina, std::string_view fonte,
                                                const std::string& obtido) {
    const std::string esperado = arquivoImagem(maquina, memoriaEsperada(fonte, maquina.tamanhoMemoria));
    if (obtido == esperado) return ::testing::AssertionSuccess();
    auto falha = ::testing::AssertionFailure();
    if (obtido.size() != esperado.size())
        return falha << "image of " << obtido.size() << " bytes, " << esperado.size() << " expected";
    if (obtido.compare(0, 4, esperado, 0, 4) != 0) return falha << "header differs";
    const std::size_t passo = maquina.tamanhoMemoria == 256 ? 2 : 1;
    std::ostringstream onde;
    onde << std::uppercase << std::hex << std::setfill('0');
    int mostrados = 0;
    for (std::size_t k = 4; k < esperado.size() && mostrados < 8; ++k) {
        if (obtido[k] == esperado[k]) continue;
        onde << "\n  " << ((k - 4) % passo ? "filler after address " : "address ") << (k - 4) / passo << "h: got "
             << std::setw(2) << int(static_cast<uint8_t>(obtido[k])) << "h, expected " << std::setw(2)
             << int(static_cast<uint8_t>(esperado[k])) << 'h';
        ++mostrados;
    }
    falha << onde.str();
    return falha;
}

}  // namespace apoio
