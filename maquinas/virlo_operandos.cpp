#include "maquinas/virlo_operandos.hpp"

#include <array>

#include "base/literais.hpp"
#include "base/texto.hpp"

namespace brivox {

// The forms are read on the operand as typed, with the one letter they hold (R) taken in either
// case: every operand of every line is looked at by pass 2's symbol check, the size routine and
// the encoder, and an upper-cased copy per look cost more than the test itself.
namespace {
constexpr bool ehDigitoRegistrador(char c) { return c >= '0' && c <= '7'; }

bool ehRn(std::string_view s) { return s.size() == 2 && maiuscula(s[0]) == 'R' && ehDigitoRegistrador(s[1]); }
bool ehPosIncremento(std::string_view s) {  // (Rn)+
    return s.size() == 5 && s[0] == '(' && ehRn(s.substr(1, 2)) && s[3] == ')' && s[4] == '+';
}
bool ehPreDecremento(std::string_view s) {  // -(Rn)
    return s.size() == 5 && s[0] == '-' && s[1] == '(' && ehRn(s.substr(2, 2)) && s[4] == ')';
}

uint8_t numeroDe(char digito) { return static_cast<uint8_t>(digito - '0'); }

// Whether an expression holds an operator, and so a number to read after the symbol. A plain
// loop: find_first_of searches the two operators once per character.
bool temOperador(std::string_view s) {
    for (char c : s)
        if (c == '+' || c == '-') return true;
    return false;
}

struct FormaSemPalavra {
    int modo = -1;  // -1: none of them
    uint8_t registrador = 255;
};

// Rn, (Rn)+, -(Rn), (Rn), ((Rn)+), (-(Rn)): the register forms that add no word, told apart by
// their length.
FormaSemPalavra formaSemPalavra(std::string_view s) {
    switch (s.size()) {
    case 2:
        if (ehRn(s)) return {0, numeroDe(s[1])};
        break;
    case 4:
        if (s[0] == '(' && ehRn(s.substr(1, 2)) && s[3] == ')') return {4, numeroDe(s[2])};
        break;
    case 5:
        if (ehPosIncremento(s)) return {1, numeroDe(s[2])};
        if (ehPreDecremento(s)) return {2, numeroDe(s[3])};
        break;
    case 7:
        if (s[0] != '(' || s[6] != ')') break;
        if (ehPosIncremento(s.substr(1, 5))) return {5, numeroDe(s[3])};
        if (ehPreDecremento(s.substr(1, 5))) return {6, numeroDe(s[4])};
        break;
    default: break;
    }
    return {};
}

// Bytes of a symbol use: bit 1 where one may start it, bit 2 where one may follow.
constexpr std::array<uint8_t, 256> bytesDeSimbolo = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool inicial = c == '(' || c == ')' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool seguinte = inicial || c == '+' || c == '-' || (c >= '0' && c <= '9');
        t[c] = static_cast<uint8_t>((inicial ? 1 : 0) | (seguinte ? 2 : 0));
    }
    return t;
}();

// Letters, digits, '_', '+', '-' and parentheses, not led by a digit or sign, and no name the
// machine reserves.
bool formaDeSimbolo(std::string_view operando, const DescricaoMaquina* maquina) {
    if (operando.empty()) return false;
    auto classe = [](char c) { return bytesDeSimbolo[static_cast<unsigned char>(c)]; };
    if (!(classe(operando[0]) & 1)) return false;
    uint8_t todos = 2;
    for (char c : operando) todos &= classe(c);
    if (!todos) return false;
    if (maquina != nullptr)
        for (auto nome : maquina->nomesReservados)
            if (igualMaiusculas(operando, nome)) return false;
    return true;
}
}  // namespace

OperandoLido leOperando(std::string_view operando) {
    OperandoLido o;
    if (const FormaSemPalavra f = formaSemPalavra(operando); f.modo >= 0) {
        o.tipo = TipoOperando::registrador;
        o.modo = static_cast<uint8_t>(f.modo);
        o.registrador = f.registrador;
        return o;
    }
    const std::size_t n = operando.size();
    if (n == 0) return o;
    // An operand led by '(' that is no other form ends in ')' or in something else: mode 7 either
    // way, as for (d(Rn)).
    o.modo = operando[0] == '(' ? 7 : 3;
    if (operando[n - 1] != ')') return o;
    const std::string_view s = o.modo == 7 ? operando.substr(1, n - 2) : operando;
    const std::size_t L = s.size();
    if (L <= 4 || s[0] == '#' || s[L - 1] != ')' || s[L - 4] != '(' || maiuscula(s[L - 3]) != 'R' ||
        !ehDigitoRegistrador(s[L - 2]))
        return o;
    o.registrador = numeroDe(s[L - 2]);
    o.deslocamento = s.substr(0, L - 4);
    // The number test takes either case itself.
    if (ehNumero(o.deslocamento))
        o.tipo = TipoOperando::indexado;
    else if (o.registrador == 7)
        o.tipo = TipoOperando::indexadoSimbolico;
    return o;
}

bool ehRegistrador(const OperandoLido& o, int32_t indiceLinha, const TabelaSimbolos& simbolos, Diagnosticos& d,
                   ValorExpressao* simbolo) {
    if (o.tipo != TipoOperando::indexadoSimbolico) return o.tipo != TipoOperando::outro;
    const ValorExpressao e = valorExpressao(o.deslocamento, indiceLinha, simbolos, d);
    if (simbolo) *simbolo = e;
    return e.encontrado;
}

bool ocupaPalavra(std::string_view operando, int32_t indiceLinha, const TabelaSimbolos& simbolos, Diagnosticos& d) {
    if (formaSemPalavra(operando).modo >= 0) return false;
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
        if (maiuscula(texto[i]) == 'R' && ehDigitoRegistrador(texto[i + 1])) r = texto[i + 1] - '0';
    return r;
}

bool ehReferenciaSimbolo(std::string_view operando, const DescricaoMaquina* maquina, int32_t indiceLinha,
                         const TabelaSimbolos& simbolos, Diagnosticos& d) {
    if (ehNumero(operando)) return false;
    if (ehRegistrador(leOperando(operando), indiceLinha, simbolos, d)) return false;
    return formaDeSimbolo(operando, maquina);
}

bool usoDeSimboloIndefinido(std::string_view operando, const DescricaoMaquina* maquina, int32_t indiceLinha,
                            const TabelaSimbolos& simbolos, Diagnosticos& d, ExpressaoLida* lida) {
    if (ehNumero(operando)) return false;
    const OperandoLido o = leOperando(operando);
    if (ehRegistrador(o, indiceLinha, simbolos, d)) return false;
    if (!formaDeSimbolo(operando, maquina)) return false;
    const std::size_t mensagens = d.linhas.size();
    const ValorExpressao v = valorExpressao(operando, indiceLinha, simbolos, d);
    if (lida && d.linhas.size() == mensagens) *lida = {true, v};
    if (v.encontrado) return false;
    // The register form is asked again: for d(R7) with a symbol, its expression says again what
    // it says of a bad number; every other form was read once for all.
    return !ehRegistrador(o, indiceLinha, simbolos, d);
}

}  // namespace brivox
