/*
 * Keeps symbols as rows in definition order, with a hash index from name to row number. Rows,
 * their hashes and the index change together: insertion appends to both vectors, and limpa empties
 * all three. Rows are never removed singly, so a lookup may stop at the first free slot.
 */
#include "engine/simbolos.hpp"

#include "engine/texto.hpp"

namespace brivox {

uint32_t TabelaSimbolos::espalha(std::string_view nome) {
    // FNV-1a of the upper-cased name, so a name finds its row in any letter case.
    uint32_t h = 2166136261u;
    // The cast keeps bytes above 7Fh from being sign-extended into the hash.
    for (char c : nome) h = (h ^ static_cast<unsigned char>(maiuscula(c))) * 16777619u;
    return h;
}

void TabelaSimbolos::limpa() {
    linhas_.clear();
    espalhamentos_.clear();
    linhas_.reserve(capacidade);
    espalhamentos_.reserve(capacidade);
    slots_.fill(-1);
}

bool TabelaSimbolos::insereSimbolo(std::string_view nome, int32_t valor) {
    if (cheia()) return false;
    std::string m = maiusculas(nome);
    const uint32_t h = espalha(m);
    // The mask replaces a remainder because numSlots is a power of two; slot 2047 wraps to 0. At
    // most 1000 of 2048 slots are taken, so probing always meets a free one.
    std::size_t p = h & (numSlots - 1);
    // A name stands in the index once, with its first row, so the index gives the first match.
    while (slots_[p] >= 0) {
        const auto k = static_cast<std::size_t>(slots_[p]);
        if (espalhamentos_[k] == h && linhas_[k].nome == m) break;
        p = (p + 1) & (numSlots - 1);
    }
    if (slots_[p] < 0) slots_[p] = static_cast<int16_t>(linhas_.size());
    espalhamentos_.push_back(h);
    linhas_.push_back({std::move(m), valor});
    return true;
}

std::optional<int32_t> TabelaSimbolos::busca(std::string_view nome) const {
    if (nome.empty()) return std::nullopt;
    const uint32_t h = espalha(nome);
    for (std::size_t p = h & (numSlots - 1); slots_[p] >= 0; p = (p + 1) & (numSlots - 1)) {
        const auto k = static_cast<std::size_t>(slots_[p]);
        if (espalhamentos_[k] == h && igualMaiusculas(nome, linhas_[k].nome)) return linhas_[k].valor;
    }
    return std::nullopt;
}

// A stored -1 looks the same as a missing name here; busca tells them apart.
int32_t TabelaSimbolos::valorSimbolo(std::string_view nome) const { return busca(nome).value_or(-1); }

bool simboloValido(std::string_view rotulo) {
    if (rotulo.empty()) return false;
    if (!(ehLetraAscii(rotulo[0]) || rotulo[0] == '_')) return false;
    for (std::size_t i = 1; i < rotulo.size(); ++i) {
        const char c = rotulo[i];
        if (!(ehLetraAscii(c) || ehDigito(c) || c == '_')) return false;
    }
    return true;
}

}  // namespace brivox
