// The number of bytes an instruction line occupies; the same in both passes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/diagnosticos.hpp"
#include "base/simbolos.hpp"
#include "maquinas/tabelas.hpp"

namespace brivox {

// 0 when no machine is loaded or the mnemonic is not in the loaded table.
int32_t tamanhoInstrucao(const TabelaInstrucoes& tabela, std::string_view mnemonico,
                         std::span<const std::string_view> operandos, int32_t indiceLinha,
                         const TabelaSimbolos& simbolos, Diagnosticos& d);

// The size of a line whose row of the loaded machine the caller has found already.
int32_t tamanhoLinha(const DescricaoMaquina& maquina, const LinhaInstrucao& linha,
                     std::span<const std::string_view> operandos, int32_t indiceLinha, const TabelaSimbolos& simbolos,
                     Diagnosticos& d);

// VIRLO: the size follows the operands' addressing modes.
int32_t tamanhoVirlo(const LinhaInstrucao& linha, std::span<const std::string_view> operandos, int32_t indiceLinha,
                     const TabelaSimbolos& simbolos, Diagnosticos& d);

}  // namespace brivox
