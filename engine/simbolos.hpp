// The symbol table: at most 1000 labels, in the order pass 1 defined them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brivox {

struct tipoSimbolo {
    std::string nome;  // upper case
    int32_t valor = -1;
};

class TabelaSimbolos {
public:
    static constexpr std::size_t capacidade = 1000;

    void limpa();

    // Enters the name, upper-cased, with the value; false when the table is full (nothing stored).
    bool insereSimbolo(std::string_view nome, int32_t valor);

    // The value of the symbol, -1 when there is none.
    int32_t valorSimbolo(std::string_view nome) const;

    // Lookup of a name that is upper case already.
    std::optional<int32_t> busca(std::string_view nomeMaiusculo) const;

    // Used rows, in row order.
    const std::vector<tipoSimbolo>& linhas() const { return linhas_; }
    bool cheia() const { return linhas_.size() >= capacidade; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<tipoSimbolo> linhas_;
    // Index over the rows; a name stands in the table at most once, so it gives the first match.
    std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> indice_;
};

// A well-formed symbol name: a letter or underscore, then letters, digits or underscores (ASCII).
bool simboloValido(std::string_view rotulo);

}  // namespace brivox
