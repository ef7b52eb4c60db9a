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
//
// Messages are stated the same way, on the line they are reported for:
//
//         foo bar     ; !1 E006 Operação não identificada: FOO. Não será gerado código para esta linha
//
// - "; !" (exactly), then the pass that reports the message (0: before pass 1, the characters outside
//   Windows-1252; 1 or 2), a blank, the message's code, a blank and its text up to the end of the
//   line or the next ';' (so a line may state several, in the order they come; blanks that end a
//   text are not compared). Messages come pass after pass, and within a pass in line order.
// - A source with no "; !" expects no message (but the line that ends a clean assembly).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/diagnosticos.hpp"
#include "base/texto.hpp"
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

struct MensagemEsperada {
    int passo = 1;
    int linha = 0;
    std::string codigo;  // E001...
    std::string texto;   // UTF-8, without the blanks that end it
};

// The messages the "; !" comments of the source state, in the order they are to be reported.
inline std::vector<MensagemEsperada> mensagensEsperadas(std::string_view fonte) {
    std::vector<MensagemEsperada> r;
    std::istringstream linhas{std::string(fonte)};
    std::string linha;
    for (int numero = 1; std::getline(linhas, linha); ++numero) {
        for (auto marca = linha.find("; !"); marca != std::string::npos; marca = linha.find("; !", marca + 3)) {
            std::string resto = linha.substr(marca + 3);
            resto = resto.substr(0, resto.find(';'));
            MensagemEsperada m;
            m.linha = numero;
            if (resto.size() < 8 || resto[0] < '0' || resto[0] > '2' || resto[1] != ' ' || resto[6] != ' ') {
                ADD_FAILURE() << "line " << numero << ": not a message in an expectation: " << resto;
                return r;
            }
            m.passo = resto[0] - '0';
            m.codigo = resto.substr(2, 4);
            m.texto = std::string(brivox::semBrancosFinais(resto.substr(7)));
            r.push_back(std::move(m));
        }
    }
    std::stable_sort(r.begin(), r.end(),
                     [](const MensagemEsperada& a, const MensagemEsperada& b) { return a.passo < b.passo; });
    return r;
}

// The lines brivox-asm prints for the source's stated messages, without the blanks that end them.
inline std::vector<std::string> linhasEsperadas(std::string_view fonte) {
    std::vector<std::string> r;
    for (const auto& m : mensagensEsperadas(fonte))
        r.push_back(std::to_string(m.linha) + (m.codigo[0] == 'A' ? " (WARNING) - " : " (ERRO) - ") + m.texto);
    return r;
}

// The messages of an assembly against those the source states: lines, codes, texts and order.
inline ::testing::AssertionResult mensagensConferem(const brivox::Diagnosticos& d, std::string_view fonte) {
    const auto esperadas = mensagensEsperadas(fonte);
    std::vector<const brivox::Mensagem*> obtidas;
    for (const auto& m : d.mensagens)
        if (m.tipo == brivox::TipoMensagem::erro || m.tipo == brivox::TipoMensagem::aviso) obtidas.push_back(&m);
    auto falha = ::testing::AssertionFailure();
    bool difere = obtidas.size() != esperadas.size();
    if (difere) falha << obtidas.size() << " messages, " << esperadas.size() << " stated";
    for (std::size_t k = 0; k < std::min(obtidas.size(), esperadas.size()); ++k) {
        const auto& o = *obtidas[k];
        const auto& e = esperadas[k];
        const std::string texto = brivox::paraUtf8(brivox::semBrancosFinais(o.texto));
        if (o.linha == e.linha && brivox::textoCodigo(o.codigo) == e.codigo && texto == e.texto) continue;
        difere = true;
        falha << "\n  message " << k + 1 << ": got " << o.linha << ' ' << brivox::textoCodigo(o.codigo) << ' ' << texto
              << "\n  stated " << e.linha << ' ' << e.codigo << ' ' << e.texto;
    }
    return difere ? falha : ::testing::AssertionSuccess();
}

}  // namespace apoio
