/*
 * Recognises the register forms of VIRLO operands and tells them from symbol references.
 * operandoRegistrador decides whether an operand is such a form and can hand back its register and
 * displacement, which modoEnderecamento and numeroRegistrador turn into numbers. Those two do not
 * check the whole operand, so it must be accepted first. The symbol tests rest on the same check,
 * so that a register form is not reported as an undefined symbol.
 */
#include "machines/virlo_operandos.hpp"

#include "engine/literais.hpp"
#include "engine/texto.hpp"

namespace brivox {

// The forms are read on the operand as typed, with the one letter they hold (R) taken in either
// case: every operand of every line passes through here several times, and an upper-cased copy
// per call cost more than the test itself.
namespace {
constexpr bool ehDigitoRegistrador(char c) { return c >= '0' && c <= '7'; }

bool ehRn(std::string_view s) { return s.size() == 2 && maiuscula(s[0]) == 'R' && ehDigitoRegistrador(s[1]); }
bool ehPosIncremento(std::string_view s) {  // (Rn)+
    return s.size() == 5 && s[0] == '(' && ehRn(s.substr(1, 2)) && s[3] == ')' && s[4] == '+';
}
bool ehPreDecremento(std::string_view s) {  // -(Rn)
    return s.size() == 5 && s[0] == '-' && s[1] == '(' && ehRn(s.substr(2, 2)) && s[4] == ')';
}
bool entreParenteses(std::string_view s) { return s.size() >= 2 && s.front() == '(' && s.back() == ')'; }
}  // namespace

bool operandoRegistrador(std::string_view operando, int32_t indiceLinha, const TabelaSimbolos& simbolos,
                         Diagnosticos& d, FormaRegistrador* forma) {
    // Cleared first because an operand of no known form returns early, and old text must not
    // remain.
    if (forma) {
        forma->registrador.clear();
        forma->deslocamento.clear();
    }
    std::string_view s = operando;
    // One outer pair is dropped, so the indirect forms share the tests of the direct ones:
    // (10(R3)) is read as 10(R3). modoEnderecamento tells them apart later.
    if (entreParenteses(s)) s = s.substr(1, s.size() - 2);
    std::string_view registrador;
    std::string_view deslocamento;
    bool resultado;
    if (ehRn(s)) {
        registrador = s;
        resultado = true;
    } else if (ehPosIncremento(s)) {
        registrador = s.substr(1, 2);
        resultado = true;
    } else if (ehPreDecremento(s)) {
        registrador = s.substr(2, 2);
        resultado = true;
    } else {
        const std::size_t L = s.size();
        // The length test comes first because the others index back from the end. In 10(R3), six
        // characters long, the last four are the register part and 10 is the displacement. A
        // leading # marks an immediate.
        if (L <= 4 || s[0] == '#' || s[L - 1] != ')' || s[L - 4] != '(' || maiuscula(s[L - 3]) != 'R' ||
            !ehDigitoRegistrador(s[L - 2]))
            return false;
        registrador = s.substr(L - 3, 2);
        deslocamento = s.substr(0, L - 4);
        // The number and symbol tests take either case themselves.
        if (ehNumero(deslocamento))
            resultado = true;
        else if (registrador[1] == '7')
            resultado = valorExpressao(deslocamento, indiceLinha, simbolos, d).encontrado;
        else
            resultado = false;
    }
    // This is also reached when the displacement is refused, so the parts count only if the result
    // is true.
    if (forma) {
        maiusculasEm(registrador, forma->registrador);
        maiusculasEm(deslocamento, forma->deslocamento);
    }
    return resultado;
}

int modoEnderecamento(std::string_view s) {
    if (ehRn(s)) return 0;
    if (ehPosIncremento(s)) return 1;
    if (ehPreDecremento(s)) return 2;
    if (s.size() == 4 && s[0] == '(' && ehRn(s.substr(1, 2)) && s[3] == ')') return 4;
    if (s.size() == 7 && s[0] == '(' && ehPosIncremento(s.substr(1, 5)) && s[6] == ')') return 5;
    if (s.size() == 7 && s[0] == '(' && ehPreDecremento(s.substr(1, 5)) && s[6] == ')') return 6;
    // This test must come last, since (R3) and (R3)+ also start with a parenthesis. What remains
    // has a displacement: 10(R3) is mode 3 and (10(R3)) is mode 7. Text of no register form gets 3
    // or 7 too.
    return (!s.empty() && s[0] == '(') ? 7 : 3;
}

int numeroRegistrador(std::string_view texto) {
    // 255 means that no register was found; with several, the last one wins.
    int r = 255;
    for (std::size_t i = 0; i + 1 < texto.size(); ++i)
        if (maiuscula(texto[i]) == 'R' && ehDigitoRegistrador(texto[i + 1])) r = texto[i + 1] - '0';
    return r;
}

bool ehReferenciaSimbolo(std::string_view operando, const DescricaoMaquina* maquina, int32_t indiceLinha,
                         const TabelaSimbolos& simbolos, Diagnosticos& d) {
    if (ehNumero(operando)) return false;
    if (operandoRegistrador(operando, indiceLinha, simbolos, d)) return false;
    if (operando.empty()) return false;
    // Parentheses count as name characters here, so an expression in them is still taken for a
    // symbol use. A digit, sign or # cannot come first.
    auto inicial = [](char c) { return c == '(' || c == ')' || ehLetraAscii(c) || c == '_'; };
    auto seguinte = [&](char c) { return inicial(c) || c == '+' || c == '-' || ehDigito(c); };
    if (!inicial(operando[0])) return false;
    for (char c : operando)
        if (!seguinte(c)) return false;
    // Without a machine no name is reserved. On VIRLO this keeps flag names such as N from being
    // taken for symbols.
    if (maquina != nullptr)
        for (auto nome : maquina->nomesReservados)
            if (igualMaiusculas(operando, nome)) return false;
    return true;
}

// The lookup runs only for operands shaped like a symbol, so others cause no lookup messages.
bool usoDeSimboloIndefinido(std::string_view operando, const DescricaoMaquina* maquina, int32_t indiceLinha,
                            const TabelaSimbolos& simbolos, Diagnosticos& d) {
    return ehReferenciaSimbolo(operando, maquina, indiceLinha, simbolos, d) &&
           !valorExpressao(operando, indiceLinha, simbolos, d).encontrado &&
           !operandoRegistrador(operando, indiceLinha, simbolos, d);
}

}  // namespace brivox
