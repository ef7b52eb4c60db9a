// Sources that attack the engine: huge label counts, huge lines, runs of apostrophes and
// parentheses. Shared by the robustness tests and the benchmarks that show linear time.
#pragma once

#include <cstddef>
#include <string>

namespace brivox::ataque {

// n lines "Lk:", each defining a new label, then one line that refers to the last one.
inline std::string rotulos(std::size_t n) {
    std::string s;
    s.reserve(n * 9 + 32);
    for (std::size_t k = 0; k < n; ++k) {
        s += 'L';
        s += std::to_string(k);
        s += ":\n";
    }
    s += " DW L" + std::to_string(n == 0 ? 0 : n - 1) + "\n";
    return s;
}

// The shapes of one huge line, each about n bytes long.
enum class Linha { operandos, token, apostrofos, parenteses, abreParenteses, rotulo, comentario, aspasAbertas };
inline constexpr Linha todasLinhas[] = {Linha::operandos,      Linha::token,  Linha::apostrofos, Linha::parenteses,
                                        Linha::abreParenteses, Linha::rotulo, Linha::comentario, Linha::aspasAbertas};

inline const char* nome(Linha l) {
    switch (l) {
    case Linha::operandos: return "operandos";
    case Linha::token: return "token";
    case Linha::apostrofos: return "apostrofos";
    case Linha::parenteses: return "parenteses";
    case Linha::abreParenteses: return "abreParenteses";
    case Linha::rotulo: return "rotulo";
    case Linha::comentario: return "comentario";
    case Linha::aspasAbertas: return "aspasAbertas";
    }
    return "?";
}

inline std::string linha(Linha forma, std::size_t n) {
    std::string s;
    s.reserve(n + 16);
    switch (forma) {
    case Linha::operandos:  // a data list of n/3 items
        s = "DAB 1";
        while (s.size() < n) s += ", 2";
        break;
    case Linha::token:  // one operand that names no symbol
        s = "MOV " + std::string(n, 'A') + ", R1";
        break;
    case Linha::apostrofos: s = "DB " + std::string(n, '\'') + " ; fim"; break;
    case Linha::parenteses:  // ((((R1)))) nested n/2 deep
        s = "MOV " + std::string(n / 2, '(') + "R1" + std::string(n / 2, ')') + ", " + std::string(n / 2, '(') + "R7" +
            std::string(n / 2, ')');
        break;
    case Linha::abreParenteses: s = "CLR -" + std::string(n, '(') + "R1)+"; break;
    case Linha::rotulo: s = std::string(n, 'R') + ": NOP"; break;
    case Linha::comentario: s = "NOP ;" + std::string(n, ';'); break;
    case Linha::aspasAbertas:  // an apostrophe that never closes, with separators after it
        s = "DAB 'x";
        while (s.size() < n) s += ", 'y";
        break;
    }
    return s;
}

}  // namespace brivox::ataque
