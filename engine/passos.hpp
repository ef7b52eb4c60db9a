// The two passes over the source lines.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/separador.hpp"
#include "engine/diagnosticos.hpp"
#include "engine/memoria.hpp"
#include "engine/simbolos.hpp"
#include "machines/maquina.hpp"
#include "machines/tabelas.hpp"

namespace brivox {

// The pieces of the state that one assembly works on.
struct ContextoMontagem {
    const DescricaoMaquina& maquina;
    Memoria& memoria;
    TabelaSimbolos& simbolos;
    const TabelaInstrucoes& instrucoes;
    Diagnosticos& diag;
};

// What pass 1 learned of each line that pass 2 would otherwise find again: the kind of its
// operation and where the operation and the operands lie in the line. Filled by pass 1 and read by
// pass 2 over the same lines; a few bytes per line.
class CortesLinhas {
public:
    enum : uint8_t { semOperacao = 0, diretiva = 1, numero = 2, desconhecida = 3, instrucao0 = 4, separarDeNovo = 255 };

    void limpa(std::size_t numLinhas);
    // The line's operation and operands (views into texto) and the kind of its operation
    // (instrucao0 + row for an instruction). A line too long to keep is marked separarDeNovo.
    void guarda(std::string_view texto, std::string_view operacao, std::span<const std::string_view> operandos,
                uint8_t tipo);
    // The next line's kind, in order, with its operation and operands refilled into e (unless it
    // is separarDeNovo, when e is left for the caller to fill).
    uint8_t proxima(std::string_view texto, elemLinha& e);

private:
    std::vector<uint8_t> tipos_, contagens_;
    std::vector<uint32_t> cortes_;  // offset << 16 | length, of the operation and each operand
    std::size_t guardadas_ = 0, lidas_ = 0, corte_ = 0;
};

// Pass 1: gives every label its address; stores nothing. Fills cortes when given.
void primeiroPasso(ContextoMontagem& ctx, std::span<const std::string_view> linhas, CortesLinhas* cortes = nullptr);

// Pass 2: checks symbol uses, encodes instructions, handles directives and stores bare values.
// Reads cortes, when given, instead of splitting the lines again; pass 1 must have filled it from
// the same lines.
void segundoPasso(ContextoMontagem& ctx, std::span<const std::string_view> linhas, CortesLinhas* cortes = nullptr);

// One bare data value at the address.
void armazenaValor(int32_t valor, const DescricaoMaquina& maquina, int64_t endereco, int32_t indiceLinha,
                   Memoria& memoria, Diagnosticos& d);

}  // namespace brivox
