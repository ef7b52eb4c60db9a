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

    // Lookup of a name in any letter case, without copying it. Inline, so that the optional
    // stays in registers: returned from a call it went through memory, in two stores and a load.
    std::optional<int32_t> busca(std::string_view nome) const {
        if (nome.empty()) return std::nullopt;
        const Slot& s = procura(nome);
        if (s.linha < 0) return std::nullopt;
        return s.valor;
    }

    // Used rows, in row order.
    const std::vector<tipoSimbolo>& linhas() const { return linhas_; }
    bool cheia() const { return linhas_.size() >= capacidade; }

private:
    // An open-addressing index over the rows, twice as large as the table: every operand of pass 2
    // is looked up, and a lookup must not allocate. A slot holds what decides a match and the
    // value, so that a lookup reads one slot and not the row: the name's first 8 bytes upper-cased
    // as one word, its length; a name of up to 8 bytes (most labels) is found by one comparison
    // of words.
    static constexpr unsigned bitsSlots = 11;
    static constexpr std::size_t numSlots = std::size_t{1} << bitsSlots;
    struct Slot {
        uint64_t prefixo = 0;  // the first 8 bytes upper-cased, zeros past the name
        int32_t valor = -1;    // the first row's
        int16_t linha = -1;    // the name's first row; -1: a free slot
        uint16_t tamanho = 0;  // the name's length, or 0xFFFF for one as long or longer
    };
    struct Chave {
        uint64_t prefixo;
        uint32_t espalhamento;  // of the whole name, upper-cased
    };
    static Chave chave(std::string_view nome);
    // The slot holding the name's first row, or the free slot where the search for it ended.
    const Slot& sonda(std::string_view nome, Chave c) const;
    const Slot& procura(std::string_view nome) const;
    void acrescenta(std::string_view nome, Chave c, const Slot& slot, int32_t valor);
    std::vector<tipoSimbolo> linhas_;
    std::array<Slot, numSlots> slots_;
};

// A well-formed symbol name: a letter or underscore, then letters, digits or underscores (ASCII).
bool simboloValido(std::string_view rotulo);

}  // namespace brivox
