// The memory image: 65536 bytes. Every store goes through armazena, which refuses any address
// outside the image, so no counter, however far it ran, can write past it. Each address also
// remembers whether the assembly stored into it, so the map can tell written bytes from zeros left
// by the reset.
#pragma once

#include <cstdint>
#include <vector>

#include "base/gravacao.hpp"

namespace brivox {

class Memoria {
public:
    static constexpr int64_t tamanho = 65536;

    Memoria() : bytes_(tamanho, 0), escritos_(tamanho, 0) {}

    void zera() {
        bytes_.assign(tamanho, 0);
        escritos_.assign(tamanho, 0);
    }

    // Stores v at the address when it lies inside the image; returns whether it was stored.
    bool armazena(int64_t endereco, uint8_t v) {
        if (endereco < 0 || endereco >= tamanho) return false;
        bytes_[static_cast<std::size_t>(endereco)] = v;
        escritos_[static_cast<std::size_t>(endereco)] = 1;
        if (gravacao_) [[unlikely]] gravacao_->grava(endereco, v);
        return true;
    }
    // A 16-bit word, high byte first; each byte is stored only inside the image.
    void armazenaPalavra(int64_t endereco, uint32_t v) {
        armazena(endereco, static_cast<uint8_t>(v >> 8));
        armazena(endereco + 1, static_cast<uint8_t>(v));
    }
    // 0 outside the image.
    uint8_t le(int64_t endereco) const {
        return (endereco < 0 || endereco >= tamanho) ? 0 : bytes_[static_cast<std::size_t>(endereco)];
    }
    // Whether a store reached the address since the last reset (false outside the image).
    bool escrito(int64_t endereco) const {
        return endereco >= 0 && endereco < tamanho && escritos_[static_cast<std::size_t>(endereco)] != 0;
    }
    const uint8_t* dados() const { return bytes_.data(); }

    // While attached, every byte stored is also handed to the record (null: none).
    void gravaEm(GravacaoLinhas* gravacao) { gravacao_ = gravacao; }
    GravacaoLinhas* gravacao() const { return gravacao_; }

private:
    std::vector<uint8_t> bytes_;
    std::vector<uint8_t> escritos_;  // 1 where armazena stored; a byte each, cheaper to set than a bit
    GravacaoLinhas* gravacao_ = nullptr;
};

}  // namespace brivox
