#include "maquinas/operandos.hpp"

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

// Whether a symbol expression's symbol is defined, as valorExpressao finds it.
bool simboloDefinido(std::string_view expressao, const TabelaSimbolos& simbolos) {
    const std::string_view simbolo = simboloDaExpressao(expressao);
    return !simbolo.empty() && simbolos.busca(simbolo).has_value();
}
}  // namespace

int registradorRn(std::string_view texto) { return ehRn(texto) ? numeroDe(texto[1]) : -1; }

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

UsoSimbolo leUsoSimbolo(std::string_view operando, const DescricaoMaquina* maquina, const TabelaSimbolos& simbolos) {
    UsoSimbolo u;
    if (ehNumero(operando)) return u;
    const OperandoLido o = leOperando(operando);
    if (o.tipo == TipoOperando::indexadoSimbolico) {
        u.deslocamento = o.deslocamento;
        // A register form while its symbol is defined.
        if (simboloDefinido(o.deslocamento, simbolos)) return u;
    } else if (o.tipo != TipoOperando::outro) {
        return u;
    }
    u.expressao = formaDeSimbolo(operando, maquina);
    return u;
}

bool usoDeSimboloIndefinido(std::string_view operando, const DescricaoMaquina* maquina,
                            const TabelaSimbolos& simbolos) {
    return leUsoSimbolo(operando, maquina, simbolos).expressao && !simboloDefinido(operando, simbolos);
}

}  // namespace brivox
