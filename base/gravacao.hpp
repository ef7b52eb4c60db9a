// What each source line of one assembly stored, and where pass 2 placed it: the record behind the
// assembly listing and the link between the source and the memory map. Filled only when asked
// (Estado::gravaListagem); the memory hands it every byte stored while it is attached.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace brivox {

struct ByteGravado {
    uint16_t endereco;
    uint8_t valor;
};

class GravacaoLinhas {
public:
    struct Linha {
        int64_t endereco = 0;     // the location counter when pass 2 reached the line; ORG: the new one
        uint32_t primeiro = 0;    // its first byte in bytes_
        bool mudaEndereco = false;  // an ORG line: its address is worth showing with no bytes
    };

    // Starts an empty record for an assembly whose machine has limite bytes of memory.
    void comeca(int64_t limite, std::size_t numLinhas) {
        limite_ = limite;
        linhas_.clear();
        linhas_.reserve(numLinhas);
        bytes_.clear();
        bytes_.reserve(2 * numLinhas);
    }

    // The next line begins at the address; bytes stored from now on are its own.
    void linha(int64_t endereco) {
        linhas_.push_back({endereco, static_cast<uint32_t>(bytes_.size()), false});
        inicioLinha_ = bytes_.size();
        ultimo_ = -1;
    }
    // The current line moved the location counter (ORG).
    void mudaEndereco(int64_t endereco) {
        if (linhas_.empty()) return;
        linhas_.back().endereco = endereco;
        linhas_.back().mudaEndereco = true;
    }

    // A byte stored at the address by the current line. Bytes outside the machine's memory are not
    // kept (the line has its error); a byte the line stores twice keeps its last value.
    void grava(int64_t endereco, uint8_t v);

    std::size_t numLinhas() const { return linhas_.size(); }
    // The line of the index (from 0); the lines pass 2 did not reach have no row.
    const Linha& linhaEm(std::size_t indice) const { return linhas_[indice]; }
    // The bytes the line stored, in the order it stored them (addresses ascending, except where a
    // line's own stores went back).
    std::span<const ByteGravado> bytesDaLinha(std::size_t indice) const {
        const std::size_t fim = indice + 1 < linhas_.size() ? linhas_[indice + 1].primeiro : bytes_.size();
        return std::span(bytes_).subspan(linhas_[indice].primeiro, fim - linhas_[indice].primeiro);
    }

private:
    int64_t limite_ = 0;
    std::size_t inicioLinha_ = 0;
    int32_t ultimo_ = -1;  // the highest address the current line stored, -1 for none
    std::vector<Linha> linhas_;
    std::vector<ByteGravado> bytes_;
};

}  // namespace brivox
