// The memory image: 65536 bytes. Every store goes through armazena (or armazenaBloco), which refuses
// any address outside the image, so no counter, however far it ran, can write past it. An assembly
// stores through its Emissor (base/emissor), which keeps the same bounds and feeds the listing's
// record as well; which bytes an assembly stored (and not the reset's zeros) is the record's to tell
// (GravacaoLinhas::marcaGravados): a mark per byte here would cost every assembly a second store
// per byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brivox {

class Memoria {
public:
    static constexpr int64_t tamanho = 65536;

    Memoria() : bytes_(tamanho, 0) {}

    void zera() { bytes_.assign(tamanho, 0); }

    // Stores v at the address when it lies inside the image; returns whether it was stored.
    bool armazena(int64_t endereco, uint8_t v) {
        if (static_cast<uint64_t>(endereco) >= tamanho) [[unlikely]]
            return false;
        bytes_[static_cast<std::size_t>(endereco)] = v;
        return true;
    }
    // The n bytes from the address on, as n calls of armazena would store them.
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

private:
    // It stores into the bytes itself, within the same bounds.
    friend class Emissor;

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
};

}  // namespace brivox
