// What each source line of one assembly stored, and where pass 2 placed it: the record behind the
// assembly listing and the link between the source and the memory map. Filled only when asked
// (Estado::gravaListagem); the memory hands it every byte stored while it is attached.
#pragma once

#include <cassert>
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
        int64_t endereco = 0;       // the location counter when pass 2 reached the line; ORG: the new one
        uint32_t primeiro = 0;      // its first byte in bytes_
        bool mudaEndereco = false;  // an ORG line: its address is worth showing with no bytes
    };

    // Starts an empty record for an assembly whose machine has limite bytes of memory. The buffers
    // keep their room from one assembly to the next, so a record made again costs no allocation.
    void comeca(int64_t limite, std::size_t numLinhas) {
        limite_ = limite;
        numLinhas_ = 0;
        numBytes_ = 0;
        if (linhas_.size() < numLinhas) linhas_.resize(numLinhas);
        if (bytes_.size() < 2 * numLinhas) bytes_.resize(2 * numLinhas);
        salaLinhas_ = linhas_.size();
        salaBytes_ = bytes_.size();
    }

    // The next line begins at the address; bytes stored from now on are its own.
    void linha(int64_t endereco) {
        if (numLinhas_ == salaLinhas_) [[unlikely]]
            cresceLinhas();
        linhas_[numLinhas_++] = {endereco, static_cast<uint32_t>(numBytes_), false};
    }
    // The current line moved the location counter (ORG).
    void mudaEndereco(int64_t endereco) {
        if (numLinhas_ == 0) return;
        linhas_[numLinhas_ - 1].endereco = endereco;
        linhas_[numLinhas_ - 1].mudaEndereco = true;
    }

    // A byte stored at the address by the current line. Bytes outside the machine's memory are not
    // kept (the line has its error); a byte the line stores twice keeps its last value.
    void grava(int64_t endereco, uint8_t v) {
        // Lines store upwards into fresh addresses: only a store at or below the line's last
        // address can repeat one, and only that or a full buffer leaves the inline way.
        if (static_cast<uint64_t>(endereco) >= static_cast<uint64_t>(limite_)) return;
        const auto a = static_cast<int32_t>(endereco);
        if (a <= ultimo_ || numBytes_ == salaBytes_) [[unlikely]]
            return gravaDevagar(a, v);
        ultimo_ = a;
        bytes_[numBytes_++] = {static_cast<uint16_t>(a), v};
    }
    // A whole line at once: it begins at the address and stores just the n bytes of b from there
    // up, all inside the machine's memory, and nothing after them (a settled instruction: pass 2
    // has checked its end against the memory, and stores it with armazenaBloco, which hands
    // nothing over).
    void linhaInteira(int64_t endereco, const uint8_t* b, std::size_t n) {
        assert(endereco >= 0 && endereco + static_cast<int64_t>(n) <= limite_);
        // The counts are read once: a byte stored through a pointer could be any of them, and the
        // compiler would read them again after every store.
        const std::size_t nl = numLinhas_, nb = numBytes_;
        if (nl == salaLinhas_ || salaBytes_ - nb < n) [[unlikely]] {
            linha(endereco);
            for (std::size_t j = 0; j < n; ++j) grava(endereco + static_cast<int64_t>(j), b[j]);
            return;
        }
        linhas_.data()[nl] = {endereco, static_cast<uint32_t>(nb), false};
        ByteGravado* const d = bytes_.data() + nb;
        const auto a = static_cast<uint16_t>(endereco);
        // An instruction's few bytes one by one: as a loop, the compiler sets up more than it stores.
        switch (n) {
        case 8: d[7] = {static_cast<uint16_t>(a + 7), b[7]}; [[fallthrough]];
        case 7: d[6] = {static_cast<uint16_t>(a + 6), b[6]}; [[fallthrough]];
        case 6: d[5] = {static_cast<uint16_t>(a + 5), b[5]}; [[fallthrough]];
        case 5: d[4] = {static_cast<uint16_t>(a + 4), b[4]}; [[fallthrough]];
        case 4: d[3] = {static_cast<uint16_t>(a + 3), b[3]}; [[fallthrough]];
        case 3: d[2] = {static_cast<uint16_t>(a + 2), b[2]}; [[fallthrough]];
        case 2: d[1] = {static_cast<uint16_t>(a + 1), b[1]}; [[fallthrough]];
        case 1: d[0] = {a, b[0]}; [[fallthrough]];
        case 0: break;
        default:
            for (std::size_t j = 0; j < n; ++j) d[j] = {static_cast<uint16_t>(a + j), b[j]};
        }
        numLinhas_ = nl + 1;
        numBytes_ = nb + n;
    }

    std::size_t numLinhas() const { return numLinhas_; }
    // The line of the index (from 0); the lines pass 2 did not reach have no row.
    const Linha& linhaEm(std::size_t indice) const { return linhas_[indice]; }
    // The bytes the line stored, in the order it stored them (addresses ascending, except where a
    // line's own stores went back).
    std::span<const ByteGravado> bytesDaLinha(std::size_t indice) const {
        const std::size_t fim = indice + 1 < numLinhas_ ? linhas_[indice + 1].primeiro : numBytes_;
        return std::span(bytes_).subspan(linhas_[indice].primeiro, fim - linhas_[indice].primeiro);
    }

private:
    void gravaDevagar(int32_t endereco, uint8_t v);
    void cresceLinhas();

    int64_t limite_ = 0;
    // The highest address the current line stored; before its first store, the last line's (that
    // store, when not above it, finds the line empty and starts it again).
    int32_t ultimo_ = -1;
    // Their first numLinhas_ and numBytes_ are the record's; the rest is room for the next.
    std::vector<Linha> linhas_;
    std::vector<ByteGravado> bytes_;
    std::size_t numLinhas_ = 0, numBytes_ = 0;
    std::size_t salaLinhas_ = 0, salaBytes_ = 0;  // the vectors' sizes
};

}  // namespace brivox
