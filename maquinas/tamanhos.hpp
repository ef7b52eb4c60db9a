// The number of bytes an instruction line occupies; the same in both passes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/diagnosticos.hpp"
#include "base/simbolos.hpp"
#include "maquinas/maquina.hpp"

namespace brivox {

// The size of a line whose row of the machine the caller has found already: the row's, or what the
// machine's size routine counts of the operands.
inline int32_t tamanhoLinha(const DescricaoMaquina& maquina, const LinhaInstrucao& linha,
                            std::span<const std::string_view> operandos, int32_t indiceLinha,
                            const TabelaSimbolos& simbolos, Diagnosticos& d) {
    if (maquina.calculoTamanho) return maquina.calculoTamanho(linha, operandos, indiceLinha, simbolos, d);
    return linha.tamanho;
}

}  // namespace brivox
