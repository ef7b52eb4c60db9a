#include "maquinas/virlo_operandos.hpp"

#include <array>

#include "base/literais.hpp"
#include "base/texto.hpp"

namespace brivox {

namespace {
// Whether an expression holds an operator, and so a number to read after the symbol. A plain
// loop: find_first_of searches the two operators once per character.
bool temOperador(std::string_view s) {
    for (char c : s)
        if (c == '+' || c == '-') return true;
    return false;
}
}  // namespace

bool ehRegistrador(const OperandoLido& o, int32_t indiceLinha, const TabelaSimbolos& simbolos, Diagnosticos& d,
                   ValorExpressao* simbolo) {
    if (o.tipo != TipoOperando::indexadoSimbolico) return o.tipo != TipoOperando::outro;
    const ValorExpressao e = valorExpressao(o.deslocamento, indiceLinha, simbolos, d);
    if (simbolo) *simbolo = e;
    return e.encontrado;
}

bool ocupaPalavra(std::string_view operando, int32_t indiceLinha, const TabelaSimbolos& simbolos, Diagnosticos& d) {
    if (!leOperando(operando).palavra()) return false;
    // Any other operand takes a word, d(R7) with a symbol too, found or not: its symbol is looked
    // up only when the expression has a number after the symbol to read, and to report when bad.
    if (!temOperador(operando)) return true;
    const OperandoLido o = leOperando(operando);
    if (o.tipo == TipoOperando::indexadoSimbolico && temOperador(o.deslocamento))
        valorExpressao(o.deslocamento, indiceLinha, simbolos, d);
    return true;
}

bool operandoRegistrador(std::string_view operando, int32_t indiceLinha, const TabelaSimbolos& simbolos,
                         Diagnosticos& d, FormaRegistrador* forma) {
    const OperandoLido o = leOperando(operando);
    if (forma) {
        forma->registrador.clear();
        forma->deslocamento.clear();
        if (o.registrador != 255) {
            forma->registrador = {'R', static_cast<char>('0' + o.registrador)};
            maiusculasEm(o.deslocamento, forma->deslocamento);
        }
    }
    return ehRegistrador(o, indiceLinha, simbolos, d);
}

int modoEnderecamento(std::string_view s) { return leOperando(s).modo; }

int numeroRegistrador(std::string_view texto) {
    int r = 255;
    for (std::size_t i = 0; i + 1 < texto.size(); ++i)
        if (const int n = registradorRn(texto.substr(i, 2)); n >= 0) r = n;
    return r;
}

}  // namespace brivox
