// The message lines of an assembly and its error count.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace brivox {

// What follows the line number in an error's and in a warning's message line.
inline constexpr std::string_view marcaErro = " (ERRO) - ";
inline constexpr std::string_view marcaAviso = " (WARNING) - ";

struct Diagnosticos {
    std::vector<std::string> linhas;  // Windows-1252, in the order reported
    int32_t numErros = 0;

    void limpa() {
        linhas.clear();
        numErros = 0;
    }
};

// "N (ERRO) - text": appended and counted.
void erro(Diagnosticos& d, int64_t numeroLinha, std::initializer_list<std::string_view> partes);
inline void erro(Diagnosticos& d, int64_t numeroLinha, std::string_view texto) { erro(d, numeroLinha, {texto}); }

// "N (WARNING) - text": appended, not counted.
void aviso(Diagnosticos& d, int64_t numeroLinha, std::initializer_list<std::string_view> partes);
inline void aviso(Diagnosticos& d, int64_t numeroLinha, std::string_view texto) { aviso(d, numeroLinha, {texto}); }

// Decimal text of a value, with a minus sign when negative.
std::string decimal(int64_t valor);

}  // namespace brivox
