// What the assembler knows of one target machine. Each machine is one file in maquinas/ that
// fills a DescricaoMaquina; the registry lists them. The passes read machine facts from here.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/diagnosticos.hpp"
#include "base/literais.hpp"
#include "base/emissor.hpp"
#include "base/simbolos.hpp"

namespace brivox {

class TabelaInstrucoes;
struct DescricaoMaquina;

// One row of a machine's instruction set, in table order (its codigo is the position + 1).
struct LinhaInstrucao {
    std::string_view mnemonico;
    int32_t tamanho;
    int32_t numOperandos;
};

// A machine keeps one table whose rows hold all it knows of each instruction (mnemonic, size,
// operand count, opcode, ...); the rows the passes read are made from it, in the same order.
template <class Instrucao, std::size_t N>
constexpr std::array<LinhaInstrucao, N> linhasInstrucao(const Instrucao (&tabela)[N]) {
    std::array<LinhaInstrucao, N> linhas{};
    for (std::size_t k = 0; k < N; ++k) linhas[k] = {tabela[k].mnemonico, tabela[k].tamanho, tabela[k].numOperandos};
    return linhas;
}

// What pass 2's symbol check already worked out of an operand: its symbol expression, when reading
// it said nothing (so reading it again would give the same value and say nothing either).
struct ExpressaoLida {
    bool lida = false;
    ValorExpressao valor;
};

// What an encoder may touch: it stores through the assembly's emitter, reads the symbols and the
// loaded table (for instruction sizes) and reports through the diagnostics. It never moves the
// location counter.
struct ContextoCodificacao {
    Emissor& emissor;
    const TabelaSimbolos& simbolos;
    const TabelaInstrucoes& instrucoes;
    Diagnosticos& diag;
    std::span<const ExpressaoLida> expressoes = {};  // by operand position; may be shorter or empty
};

// linha: the row of the loaded machine that pass 2 found for the operation (one of the machine's
// own instrucoes, so its position there names the instruction); operandos as pass 2 found them on
// the line (as typed, not upper-cased).
using Codificador = void (*)(ContextoCodificacao& ctx, const LinhaInstrucao& linha,
                             std::span<const std::string_view> operandos, int64_t posicao, int32_t indiceLinha);

// The size of an instruction line when it depends on its operands; null for fixed sizes.
using CalculoTamanho = int32_t (*)(const LinhaInstrucao& linha, std::span<const std::string_view> operandos,
                                   int32_t indiceLinha, const TabelaSimbolos& simbolos, Diagnosticos& d);

// An instruction line pass 1 settled in full from its text: its bytes, but for the values of the
// symbols it names, which pass 2 looks up. Only lines whose general encoding would say nothing
// are settled; pass 2 takes the general route for a line whose symbol is missing or out of range.
struct ReferenciaPronta {
    enum class Forma : uint8_t {
        byte,             // an 8-bit machine's address, 0 to 255
        palavra,          // a 16-bit address, 0 to 65535, high byte first
        palavraOuNumero,  // the same when the name is a symbol; else the number already in the bytes
        relativa,         // the value minus the end of its word (d(R7)), in 16 bits, high byte first
        desvio,           // the value minus the next instruction, -128 to 127
        laco              // the next instruction minus the value, -128 to 127
    };
    std::string_view simbolo;  // as typed
    uint32_t soma = 0;         // added to the symbol's value, wrapping as the expression does
    Forma forma = Forma::byte;
    uint8_t deslocamento = 0;  // where the value goes among the line's bytes
};

// Its limits are the record's (CortesLinhas keeps the size in a byte): a preparador that would
// pass them is at fault, and the asserts stop it in debug builds and under the fuzzer.
struct InstrucaoPronta {
    static constexpr std::size_t maxBytes = 6;
    static constexpr std::size_t maxReferencias = 2;
    uint8_t tamanho = 0;
    uint8_t bytes[maxBytes] = {};
    uint8_t numReferencias = 0;
    ReferenciaPronta referencias[maxReferencias];

    void byte(uint8_t deslocamento, uint8_t v) {
        assert(deslocamento < maxBytes);
        bytes[deslocamento] = v;
    }
    // High byte first.
    void palavra(uint8_t deslocamento, uint16_t v) {
        assert(deslocamento + 2u <= maxBytes);
        bytes[deslocamento] = static_cast<uint8_t>(v >> 8);
        bytes[deslocamento + 1] = static_cast<uint8_t>(v);
    }
    void referencia(std::string_view simbolo, uint32_t soma, ReferenciaPronta::Forma forma, uint8_t deslocamento) {
        assert(numReferencias < maxReferencias);
        assert(deslocamento + ocupa(forma) <= maxBytes);
        referencias[numReferencias++] = {simbolo, soma, forma, deslocamento};
    }
    // The bytes a reference's value takes among the line's.
    static constexpr std::size_t ocupa(ReferenciaPronta::Forma f) {
        using F = ReferenciaPronta::Forma;
        return f == F::palavra || f == F::palavraOuNumero || f == F::relativa ? 2 : 1;
    }
};

// Settles the line in p when its operands have one of the plain shapes whose encoding says
// nothing but for their symbols; false sends the line down the general route. p.tamanho must be
// what the size routine gives.
using Preparador = bool (*)(const LinhaInstrucao& linha, std::span<const std::string_view> operandos,
                            InstrucaoPronta& p);

struct DescricaoMaquina {
    std::string_view chave;     // "TORVIK", "PELVO", "KOSTIL", "VIRLO"
    int indiceSeletor;          // index of the machine selector
    int64_t tamanhoMemoria;     // 256 or 65536
    int32_t tamanhoValorSolto;  // bytes taken by a bare number on a line
    std::span<const LinhaInstrucao> instrucoes;
    Codificador codificador;
    CalculoTamanho calculoTamanho;
    Preparador preparador;                              // null: every line takes the general route
    std::span<const std::string_view> nomesReservados;  // operands that are never symbol uses
    NomeRegistrador ehNomeRegistrador;                  // names a value never takes (R0 to R7); null: none
    std::string_view nomeArquivoPadrao;                 // "virlo.mem"
    std::string_view identificador;                     // three header bytes, "V16"
    bool imagemPorPalavras;                             // 8-bit layout: each cell as a little-endian word
    std::string_view nomeExibicao;                      // "Virlo", as range messages name it
    // What the edges show and take of it (see registro.hpp).
    std::string_view rotuloSeletor;               // "Virlo", its button in the window's selector, at indiceSeletor;
                                                  // empty: not offered there (the engine still takes the index)
    std::span<const std::string_view> extensoes;  // of its source files, lower case without the dot: "vid";
                                                  // empty: no filter of its own in the dialogs, and no
                                                  // extension chooses it
};

}  // namespace brivox
