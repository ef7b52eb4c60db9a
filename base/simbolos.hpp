// The symbol table: at most 1000 labels, in the order pass 1 defined them.
#pragma once

#include <cstdint>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivox {

struct tipoSimbolo {
    std::string nome;  // upper case
    int32_t valor = -1;
};

class TabelaSimbolos {
public:
    static constexpr std::size_t capacidade = 1000;

    TabelaSimbolos() { limpa(); }

    void limpa();

    // Enters the name, upper-cased, with the value; false when the table is full (nothing stored).
    bool insereSimbolo(std::string_view nome, int32_t valor);

    // Pass 1's definition of a label: one search tells whether the name (any letter case) is in the
    // table already; if not, it is entered unless the table is full.
    enum class Definicao { inserido, existente, cheia };
    Definicao defineSimbolo(std::string_view nome, int32_t valor);

    // The value of the symbol, -1 when there is none.
    int32_t valorSimbolo(std::string_view nome) const;

    // Lookup of a name in any letter case, without copying it.
    std::optional<int32_t> busca(std::string_view nome) const;

    // Used rows, in row order.
    const std::vector<tipoSimbolo>& linhas() const { return linhas_; }
    bool cheia() const { return linhas_.size() >= capacidade; }

private:
    // An open-addressing index over the rows (row number, -1 for a free slot), twice as large
    // as the table: every operand of pass 2 is looked up, and a lookup must not allocate.
    static constexpr std::size_t numSlots = 2048;
    static uint32_t espalha(std::string_view nome);
    // The slot holding the name's first row, or the free slot where the search for it ended.
    std::size_t sonda(std::string_view nome, uint32_t h) const;
    void acrescenta(std::string_view nome, uint32_t h, std::size_t slot, int32_t valor);
    std::vector<tipoSimbolo> linhas_;
    std::vector<uint32_t> espalhamentos_;  // of each row's name
    std::array<int16_t, numSlots> slots_;
};

// A well-formed symbol name: a letter or underscore, then letters, digits or underscores (ASCII).
bool simboloValido(std::string_view rotulo);

}  // namespace brivox
