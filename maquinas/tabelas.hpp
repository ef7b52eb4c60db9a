// The instruction table of the loaded machine and the directive names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "maquinas/maquina.hpp"

namespace brivox {

class TabelaInstrucoes {
public:
    static constexpr std::size_t numLinhas = 1000;
    // The mnemonic index keeps one slot free, where a search for a name that is no mnemonic
    // ends: a machine has at most this many instructions (its load refuses more).
    static constexpr std::size_t capacidade = 127;

    // Frees every row.
    void limpa() {
        maquina_ = nullptr;
        indice_.fill(0);
        maiorMnemonico_ = 0;
    }
    // The loaded machine, null while no machine is loaded.
    const DescricaoMaquina* maquina() const { return maquina_; }

    // The machine's row of the mnemonic, in any letter case; null when it is none.
    const LinhaInstrucao* busca(std::string_view mnemonico) const;

private:
    friend void carregaTabelaInstrucoes(TabelaInstrucoes& tabela, const DescricaoMaquina& maquina);
    const DescricaoMaquina* maquina_ = nullptr;
    // Every operation of every line is looked up here, in both passes: an open-addressing index
    // over the machine's rows (row + 1, 0 for a free slot) replaces the scan of the rows, and the
    // slot's key (see chaveMnemonico) replaces the compare of the names of up to seven letters.
    std::array<uint8_t, capacidade + 1> indice_{};
    std::array<uint64_t, capacidade + 1> chaves_{};
    std::size_t maiorMnemonico_ = 0;
};

// Loads the machine named exactly by the key; any other key leaves every row free.
void carregaTabelaInstrucoes(TabelaInstrucoes& tabela, std::string_view chave);
// Loads the machine; std::length_error, with every row free, when it has more instructions than
// the index holds (a fault of the machine's file, never of a source).
void carregaTabelaInstrucoes(TabelaInstrucoes& tabela, const DescricaoMaquina& maquina);

// Lookups of a text in any letter case (no blanks removed).
bool ehInstrucao(const TabelaInstrucoes& tabela, std::string_view texto);

inline constexpr std::array<std::string_view, 5> tabDiretivas = {"DB", "DW", "ORG", "DAB", "DAW"};
bool ehDiretiva(std::string_view texto);

}  // namespace brivox
