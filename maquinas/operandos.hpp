// Operand forms every machine reads alike: the register forms, and pass 2's test of which
// operands must name a defined symbol. The register forms are VIRLO's addressing modes; on the
// other machines they are never symbol uses either, so a VIRLO operand written there is reported
// as malformed by the encoder, not as an undefined symbol.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/simbolos.hpp"
#include "maquinas/maquina.hpp"

namespace brivox {

// The register number of exactly Rn (R0 to R7, either case); -1 for any other text.
int registradorRn(std::string_view texto);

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
    uint8_t modo = 3;               // 0 to 7 for the register forms; 7 for any other led by '(', else 3
    uint8_t registrador = 255;      // 0 to 7 for the register forms and any d(Rn) shape
    std::string_view deslocamento;  // d of the d(Rn) shapes, as typed

    // Whether the operand adds a word to a VIRLO instruction: all but the forms without one.
    bool palavra() const { return tipo != TipoOperando::registrador; }
};

OperandoLido leOperando(std::string_view operando);

// What pass 2's symbol check reads of an operand, found without a message: the caller that
// reports reads the expressions named here, in this order, and reports what they say.
struct UsoSimbolo {
    // d of d(R7) with a symbol: its expression is read first, and again before an undefined use
    // is reported. Empty for every other operand.
    std::string_view deslocamento;
    // The operand has the form of a symbol use (no number, no register form, no name the machine
    // reserves): its own expression is read, and names a defined symbol or is reported.
    bool expressao = false;
};
UsoSimbolo leUsoSimbolo(std::string_view operando, const DescricaoMaquina* maquina, const TabelaSimbolos& simbolos);

// Whether the operand has the form of a symbol use on the machine (null: no machine loaded).
inline bool ehReferenciaSimbolo(std::string_view operando, const DescricaoMaquina* maquina,
                                const TabelaSimbolos& simbolos) {
    return leUsoSimbolo(operando, maquina, simbolos).expressao;
}

// Whether pass 2's check reports the operand: it has the form of a symbol use and names no
// defined symbol. The encoders ask it to leave such an operand to that report.
bool usoDeSimboloIndefinido(std::string_view operando, const DescricaoMaquina* maquina, const TabelaSimbolos& simbolos);

}  // namespace brivox
