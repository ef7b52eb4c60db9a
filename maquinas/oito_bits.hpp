// What the three 8-bit encoders (TORVIK, PELVO, KOSTIL) share: the value of the byte that follows
// the opcode, its range check, and the reports for operands that give no byte.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maquinas/maquina.hpp"

namespace brivox {

// One instruction line being encoded: the opcode byte goes to posicao, the operand byte to
// posicao + 1. Stores go through the emitter, so nothing lands outside the 65536 bytes; a line that runs
// past the machine's own memory is reported by pass 2, not here.
struct LinhaOitoBits {
    ContextoCodificacao& ctx;
    const DescricaoMaquina& maquina;
    int64_t posicao;
    int32_t indiceLinha;

    int64_t numero() const { return int64_t{indiceLinha} + 1; }

    void escreveOpcode(uint8_t opcode) const { ctx.emissor.byte(posicao, opcode); }

    // A number literal (a leading '#' belongs to the number), or a symbol expression whose symbol
    // is defined; nothing otherwise. A quoted character is not read as a symbol expression: its
    // quotes may hold a '+' or '-' that would be taken for an operator. Any letter case.
    // posicao: the operand's place on the line, where pass 2's reading of it may be found.
    std::optional<int32_t> valor(std::string_view operando, std::size_t posicao) const;

    // Writes the value at posicao + 1 when it is an address of the machine, else reports the range.
    void escreveOperando(int32_t valor) const;

    // The operand gave no byte. Pass 2 has already reported it when it has the form of a symbol
    // use; anything else (a quoted character, R1, 1.5, X*2) is reported here, upper-cased, so that
    // no image of a program the machine could not run is written. Any letter case.
    void operandoSemValor(std::string_view operando) const;

    // An instruction that needs an operand came without it.
    void faltaOperando() const;
};

// Pass 1's settling of an 8-bit operand of a plain shape: a number that is an address of the
// machine goes into p's byte at deslocamento, a symbol expression waits there for its value.
// False for any other operand, which the general route reads and reports.
bool byteSimples(const OperandoSimples& o, InstrucaoPronta& p, uint8_t deslocamento);

}  // namespace brivox
