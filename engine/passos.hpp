// The two passes over the source lines.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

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

// Pass 1: gives every label its address; stores nothing.
void primeiroPasso(ContextoMontagem& ctx, std::span<const std::string_view> linhas);

// Pass 2: checks symbol uses, encodes instructions, handles directives and stores bare values.
void segundoPasso(ContextoMontagem& ctx, std::span<const std::string_view> linhas);

// One bare data value at the address.
void armazenaValor(int32_t valor, const DescricaoMaquina& maquina, int64_t endereco, int32_t indiceLinha,
                   Memoria& memoria, Diagnosticos& d);

}  // namespace brivox
