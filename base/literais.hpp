// The literal syntax of operand values: decimal, hexadecimal (H1F), quoted characters ('a'),
// immediates (#5) and symbol expressions (ALFA, ALFA+2, ALFA-H10).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/diagnosticos.hpp"
#include "base/simbolos.hpp"

namespace brivox {

// A decimal or hexadecimal literal, optionally behind one '#'. Never reports.
bool ehNumero(std::string_view texto);

// ehNumero, or a quoted character ('x'), optionally behind one '#'. Never reports.
bool ehNumeroOuCaractere(std::string_view texto);

// The value of a number literal; 0 after "Número inválido: " when the text is none. Throws
// FalhaMontagem when the literal cannot be converted to 32 bits (H alone, too many digits).
int32_t valorNumero(std::string_view texto, int32_t indiceLinha, Diagnosticos& d);

struct ValorExpressao {
    bool encontrado = false;
    int32_t valor = -1;
};
// The symbol a symbol expression names: the text before its operator (a '+' anywhere wins over a
// '-' anywhere), the whole text when it has none. Never reports.
std::string_view simboloDaExpressao(std::string_view texto);

// A symbol, symbol+number or symbol-number; the value is meaningful only when found.
ValorExpressao valorExpressao(std::string_view texto, int32_t indiceLinha, const TabelaSimbolos& simbolos,
                              Diagnosticos& d);

// Reads the number after an expression's operator, when it has one, as valorExpressao reads it
// (reporting a bad one, failing on one too long), without looking the symbol up: for a reader that
// wants the messages of the expression and not its value.
void leNumeroDaExpressao(std::string_view texto, int32_t indiceLinha, Diagnosticos& d);

// Ends the assembly: the text could not be converted to a 32-bit number.
[[noreturn]] void falhaConversao(std::string_view texto, int32_t indiceLinha);

// Whether the value is an address of the machine's memory.
bool cabeNaMemoria(int64_t tamanhoMemoria, int64_t valor);

struct ValorImediato {
    bool valido = false;
    int32_t valor = -1;
};
// '#' followed by a number or a quoted character; "Valor imediato mal formado: " for anything
// else after the '#'. Quoted characters keep the case they are given in.
ValorImediato valorImediato(std::string_view texto, int32_t indiceLinha, Diagnosticos& d);

// Whether a name is one of the machine's registers, which a value never names (see
// DescricaoMaquina::ehNomeRegistrador); null where the machine has no such names.
using NomeRegistrador = bool (*)(std::string_view nome);

// The plain operand shapes that pass 1 settles without the general route, read as typed:
// - a number that converts to 32 bits without fail: at most nine decimal digits, led or not by a
//   sign, or H and one to eight hexadecimal digits; optionally behind one '#';
// - #'x', a quoted character behind '#';
// - a symbol name (ASCII letters, digits and '_', not led by a digit, no name ehRegistrador
//   takes, no H and hexadecimal digits, which is a number), optionally followed by '+' or '-' and
//   such a number without '#' or sign.
// Anything else is nenhum, and goes down the general route.
struct OperandoSimples {
    enum class Tipo : uint8_t { nenhum, numero, caractere, simbolo };
    Tipo tipo = Tipo::nenhum;
    bool imediato = false;  // led by '#'
    int32_t valor = 0;      // of the number, or the character's byte
    std::string_view simbolo;
    uint32_t soma = 0;  // what the expression adds to the symbol's value (modulo 2^32)
};
OperandoSimples leOperandoSimples(std::string_view operando, NomeRegistrador ehRegistrador);

}  // namespace brivox
