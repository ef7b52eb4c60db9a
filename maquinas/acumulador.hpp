// The encoder of the two accumulator machines, TORVIK and PELVO: one opcode byte, followed by an
// address byte for the instructions of size 2. The machines differ only in their tables and name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "maquinas/maquina.hpp"

namespace brivox {

// One instruction of the machine's table; an instruction of size 2 takes an address.
struct InstrucaoAcumulador {
    std::string_view mnemonico;
    int32_t tamanho;
    int32_t numOperandos;
    uint8_t opcode;
};

// tabela: the one the machine's rows (maquina.instrucoes) were made from.
void montaAcumulador(const DescricaoMaquina& maquina, std::span<const InstrucaoAcumulador> tabela,
                     ContextoCodificacao& ctx, const LinhaInstrucao& instrucao,
                     std::span<const std::string_view> operandos, int64_t posicao, int32_t indiceLinha);

// Pass 1's settling of a line: no operand for size 1, one plain operand for size 2.
bool preparaAcumulador(const DescricaoMaquina& maquina, std::span<const InstrucaoAcumulador> tabela,
                       const LinhaInstrucao& instrucao, std::span<const std::string_view> operandos,
                       InstrucaoPronta& p);

}  // namespace brivox
