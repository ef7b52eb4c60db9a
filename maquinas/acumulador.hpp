// The encoder of the two accumulator machines, TORVIK and PELVO: one opcode byte, followed by an
// address byte for the instructions of size 2. The machines differ only in their tables and name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "maquinas/maquina.hpp"

namespace brivox {

struct OpcodeAcumulador {
    std::string_view mnemonico;
    uint8_t opcode;
};

// The opcode table lists the mnemonics of maquina.instrucoes in the same order; an instruction of
// size 2 takes an address.
void montaAcumulador(const DescricaoMaquina& maquina, std::span<const OpcodeAcumulador> opcodes,
                     ContextoCodificacao& ctx, const LinhaInstrucao& instrucao,
                     std::span<const std::string_view> operandos, int64_t posicao, int32_t indiceLinha);

// Pass 1's settling of a line: no operand for size 1, one plain operand for size 2.
bool preparaAcumulador(const DescricaoMaquina& maquina, std::span<const OpcodeAcumulador> opcodes,
                       const LinhaInstrucao& instrucao, std::span<const std::string_view> operandos,
                       InstrucaoPronta& p);

}  // namespace brivox
