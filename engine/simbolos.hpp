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
    std::vector<tipoSimbolo> linhas_;
    std::vector<uint32_t> espalhamentos_;  // of each row's name
    std::array<int16_t, numSlots> slots_;
};

// A well-formed symbol name: a letter or underscore, then letters, digits or underscores (ASCII).
bool simboloValido(std::string_view rotulo);

}  // namespace brivox
