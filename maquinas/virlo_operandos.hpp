// VIRLO operand syntax: register forms and their eight addressing modes, and the test that tells
// which operands of any machine must name a defined symbol.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/diagnosticos.hpp"
#include "base/literais.hpp"
#include "base/simbolos.hpp"
#include "maquinas/maquina.hpp"

namespace brivox {

// What the text of an operand says of its register form, before any symbol is looked up. Read on
// the operand as typed, in either letter case, without copies and without messages.
enum class TipoOperando : uint8_t {
    outro,              // no register form
    registrador,        // Rn, (Rn)+, -(Rn), (Rn), ((Rn)+), (-(Rn))
    indexado,           // d(Rn) or (d(Rn)) with a number d
    indexadoSimbolico,  // d(R7) or (d(R7)) with any other d: a register form while d's symbol is defined
};

struct OperandoLido {
    TipoOperando tipo = TipoOperando::outro;
    uint8_t modo = 3;          // as modoEnderecamento gives it
    uint8_t registrador = 255; // 0 to 7 for the register forms and any d(Rn) shape
    std::string_view deslocamento;  // d of the d(Rn) shapes, as typed

    bool modoComPalavra() const { return modo == 3 || modo == 7; }
};

OperandoLido leOperando(std::string_view operando);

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

// Whether the operand has the form of a symbol use on the machine (null: no machine loaded).
bool ehReferenciaSimbolo(std::string_view operando, const DescricaoMaquina* maquina, int32_t indiceLinha,
                         const TabelaSimbolos& simbolos, Diagnosticos& d);

// Pass 2's symbol check: the operand has the form of a symbol use, names no defined symbol and is
// no register form. When lida is given, it keeps the symbol expression the check read, if any.
bool usoDeSimboloIndefinido(std::string_view operando, const DescricaoMaquina* maquina, int32_t indiceLinha,
                            const TabelaSimbolos& simbolos, Diagnosticos& d, ExpressaoLida* lida = nullptr);

}  // namespace brivox
