// VIRLO operand syntax: register forms and their eight addressing modes, and the test that tells
// which operands of any machine must name a defined symbol.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/diagnosticos.hpp"
#include "engine/simbolos.hpp"
#include "machines/maquina.hpp"

namespace brivox {

struct FormaRegistrador {
    std::string registrador;   // "R0" to "R7"
    std::string deslocamento;  // non-empty only for the indexed forms (upper case)
};

// Whether the operand is a register form: Rn, (Rn)+, -(Rn), d(Rn), (Rn), ((Rn)+), (-(Rn)), (d(Rn)).
// A symbolic displacement is accepted with R7 only, and only while its symbol is defined.
bool operandoRegistrador(std::string_view operando, int32_t indiceLinha, const TabelaSimbolos& simbolos,
                         Diagnosticos& d, FormaRegistrador* forma = nullptr);

// Mode 0 to 7 of a register form; meaningless for other operands.
int modoEnderecamento(std::string_view operando);

// Register number 0 to 7 (the last "Rn" pair of the text), 255 when none.
int numeroRegistrador(std::string_view texto);

// Whether the operand has the form of a symbol use on the machine (null: no machine loaded).
bool ehReferenciaSimbolo(std::string_view operando, const DescricaoMaquina* maquina, int32_t indiceLinha,
                         const TabelaSimbolos& simbolos, Diagnosticos& d);

// Pass 2's symbol check: the operand has the form of a symbol use, names no defined symbol and is
// no register form.
bool usoDeSimboloIndefinido(std::string_view operando, const DescricaoMaquina* maquina, int32_t indiceLinha,
                            const TabelaSimbolos& simbolos, Diagnosticos& d);

}  // namespace brivox
