/*
 * Keeps symbols as rows in definition order, with a hash index over them that finds a name in any
 * letter case. Insertions and lookups hash the name, then probe for its slot; a new row reuses
 * that hash and slot, so nothing may change the table in between. A separate check tells whether a
 * label is well formed.
 */
#include "base/simbolos.hpp"

#include "base/texto.hpp"

namespace brivox {

uint32_t TabelaSimbolos::espalha(std::string_view nome) {
    // FNV-1a of the upper-cased name, so a name finds its row in any letter case.
    uint32_t h = 2166136261u;
    // The cast stops bytes from 80h up from sign-extending into the hash's upper bits.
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

std::size_t TabelaSimbolos::sonda(std::string_view nome, uint32_t h) const {
    // The mask works because numSlots is a power of two: hash 2049 starts at slot 1. With at most
    // 1000 rows in 2048 slots, the probe always meets a free one.
    std::size_t p = h & (numSlots - 1);
    for (; slots_[p] >= 0; p = (p + 1) & (numSlots - 1)) {
        const auto k = static_cast<std::size_t>(slots_[p]);
        if (espalhamentos_[k] == h && igualMaiusculas(nome, linhas_[k].nome)) break;
    }
    return p;
}

void TabelaSimbolos::acrescenta(std::string_view nome, uint32_t h, std::size_t slot, int32_t valor) {
    // A name stands in the index once, with its first row, so the index gives the first match.
    if (slots_[slot] < 0) slots_[slot] = static_cast<int16_t>(linhas_.size());
    // Both vectors grow together, so one row number serves both.
    espalhamentos_.push_back(h);
    linhas_.push_back({maiusculas(nome), valor});
}

bool TabelaSimbolos::insereSimbolo(std::string_view nome, int32_t valor) {
    if (cheia()) return false;
    const uint32_t h = espalha(nome);
    acrescenta(nome, h, sonda(nome, h), valor);
    return true;
}

TabelaSimbolos::Definicao TabelaSimbolos::defineSimbolo(std::string_view nome, int32_t valor) {
    const uint32_t h = espalha(nome);
    const std::size_t p = sonda(nome, h);
    // Tested before cheia(), so a full table still reports a known name as existente.
    if (slots_[p] >= 0) return Definicao::existente;
    if (cheia()) return Definicao::cheia;
    acrescenta(nome, h, p, valor);
    return Definicao::inserido;
}

std::optional<int32_t> TabelaSimbolos::busca(std::string_view nome) const {
    if (nome.empty()) return std::nullopt;
    const std::size_t p = sonda(nome, espalha(nome));
    if (slots_[p] < 0) return std::nullopt;
    return linhas_[static_cast<std::size_t>(slots_[p])].valor;
}

// A symbol stored with -1 looks absent here; busca tells the two apart.
int32_t TabelaSimbolos::valorSimbolo(std::string_view nome) const { return busca(nome).value_or(-1); }

bool simboloValido(std::string_view rotulo) {
    if (rotulo.empty() || !iniciaNome(rotulo[0])) return false;
    for (std::size_t i = 1; i < rotulo.size(); ++i)
        if (!continuaNome(rotulo[i])) return false;
    return true;
}

}  // namespace brivox
