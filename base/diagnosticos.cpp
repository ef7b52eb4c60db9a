/*
 * Each message is built as a single string, line number first, then the marker, then the text
 * pieces, and appended to the list; errors also raise the count.
 */
#include "base/diagnosticos.hpp"

namespace brivox {

namespace {
void acrescenta(Diagnosticos& d, int64_t numeroLinha, std::string_view marca,
                std::initializer_list<std::string_view> partes) {
    std::string linha = decimal(numeroLinha);
    linha += marca;
    // The pieces are joined without separators, so callers bring their own spaces.
    for (auto p : partes) linha += p;
    d.linhas.push_back(std::move(linha));
}
}  // namespace

std::string decimal(int64_t valor) { return std::to_string(valor); }

void erro(Diagnosticos& d, int64_t numeroLinha, std::initializer_list<std::string_view> partes) {
    acrescenta(d, numeroLinha, marcaErro, partes);
    ++d.numErros;
}

void aviso(Diagnosticos& d, int64_t numeroLinha, std::initializer_list<std::string_view> partes) {
    acrescenta(d, numeroLinha, marcaAviso, partes);
}

}  // namespace brivox
