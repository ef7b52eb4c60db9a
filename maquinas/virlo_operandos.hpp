// VIRLO operand syntax: register forms and their eight addressing modes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/diagnosticos.hpp"
#include "base/literais.hpp"
#include "base/simbolos.hpp"
#include "maquinas/maquina.hpp"
#include "maquinas/operandos.hpp"

namespace brivox {

// Whether the operand read is a register form; for d(R7) with a symbol, asks the symbols (whose
// expression may report a bad number after the symbol, as every look at the operand does) and
// leaves the expression in *simbolo when given.
bool ehRegistrador(const OperandoLido& o, int32_t indiceLinha, const TabelaSimbolos& simbolos, Diagnosticos& d,
                   ValorExpressao* simbolo = nullptr);

// Whether the operand adds a word to the instruction: any operand but a register form of a mode
// without a word. Reports what ehRegistrador reports of it.
bool ocupaPalavra(std::string_view operando, int32_t indiceLinha, const TabelaSimbolos& simbolos, Diagnosticos& d);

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

}  // namespace brivox
