// The memory image: 65536 bytes. Every store goes through armazena (or armazenaBloco), which refuses
// any address outside the image, so no counter, however far it ran, can write past it. Which bytes an
// assembly stored (and not the reset's zeros) is the record's to tell (GravacaoLinhas::marcaGravados):
// a mark per byte here would cost every assembly a second store per byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/gravacao.hpp"

namespace brivox {

class Memoria {
public:
    static constexpr int64_t tamanho = 65536;

    Memoria() : bytes_(tamanho, 0) {}

    void zera() { bytes_.assign(tamanho, 0); }

    // Stores v at the address when it lies inside the image; returns whether it was stored.
    bool armazena(int64_t endereco, uint8_t v) {
        // One comparison serves the image's bounds and the record: with a record attached the
        // bound is 0, so every store leaves the short way. Inside the image it is stored and
        // handed to the record right here, since a data line stores many bytes one by one;
        // outside it, it goes out of line.
        if (static_cast<uint64_t>(endereco) >= limiteDireto_) [[unlikely]] {
            if (gravacao_ == nullptr || static_cast<uint64_t>(endereco) >= tamanho)
                return armazenaGravando(endereco, v);
            bytes_[static_cast<std::size_t>(endereco)] = v;
            gravacao_->grava(endereco, v);
            return true;
        }
        bytes_[static_cast<std::size_t>(endereco)] = v;
        return true;
    }
    // A 16-bit word, high byte first; each byte is stored only inside the image.
    void armazenaPalavra(int64_t endereco, uint32_t v) {
        armazena(endereco, static_cast<uint8_t>(v >> 8));
        armazena(endereco + 1, static_cast<uint8_t>(v));
    }
    // The n bytes from the address on, as n calls of armazena would store them, except that they
    // are not handed to the record: the caller records the run as a whole.
    void armazenaBloco(int64_t endereco, const uint8_t* b, std::size_t n) {
        if (endereco < 0 || endereco + static_cast<int64_t>(n) > tamanho) [[unlikely]]
            return armazenaBlocoFora(endereco, b, n);
        copiaBloco(endereco, b, n);
    }
    // 0 outside the image.
    uint8_t le(int64_t endereco) const {
        return (endereco < 0 || endereco >= tamanho) ? 0 : bytes_[static_cast<std::size_t>(endereco)];
    }
    const uint8_t* dados() const { return bytes_.data(); }

    // While attached, every byte armazena stores is also handed to the record (null: none).
    void gravaEm(GravacaoLinhas* gravacao) {
        gravacao_ = gravacao;
        limiteDireto_ = gravacao ? 0 : tamanho;
    }
    GravacaoLinhas* gravacao() const { return gravacao_; }

private:
    // A store outside the image: nothing is stored (inside it, with a record, as armazena does).
    bool armazenaGravando(int64_t endereco, uint8_t v);
    // A run that does not lie whole inside the image: only its bytes inside are stored.
    void armazenaBlocoFora(int64_t endereco, const uint8_t* b, std::size_t n);
    // A run inside the image longer than copiaBloco takes.
    void armazenaLongo(int64_t endereco, const uint8_t* b, std::size_t n);

    void copiaBloco(int64_t endereco, const uint8_t* b, std::size_t n) {
        // Through local pointers: a byte stored through the vectors' own could be their pointer,
        // and would have it read again for every byte.
        uint8_t* const d = bytes_.data() + endereco;
        // An instruction's few bytes one by one: as a loop, the compiler makes them a copy whose
        // set-up costs more than the bytes.
        switch (n) {
        case 8: d[7] = b[7]; [[fallthrough]];
        case 7: d[6] = b[6]; [[fallthrough]];
        case 6: d[5] = b[5]; [[fallthrough]];
        case 5: d[4] = b[4]; [[fallthrough]];
        case 4: d[3] = b[3]; [[fallthrough]];
        case 3: d[2] = b[2]; [[fallthrough]];
        case 2: d[1] = b[1]; [[fallthrough]];
        case 1: d[0] = b[0]; [[fallthrough]];
        case 0: break;
        default: armazenaLongo(endereco, b, n);
        }
    }

    std::vector<uint8_t> bytes_;
    GravacaoLinhas* gravacao_ = nullptr;
    uint64_t limiteDireto_ = tamanho;  // addresses below it are stored inline
};

}  // namespace brivox
