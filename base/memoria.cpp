/*
 * Stores the blocks that Memoria's inline path hands over: those reaching outside the image and
 * those longer than eight bytes.
 */
#include "base/memoria.hpp"

#include <algorithm>

namespace brivox {

void Memoria::armazenaBlocoFora(int64_t endereco, const uint8_t* b, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
        const int64_t a = endereco + static_cast<int64_t>(j);
        if (a < 0 || a >= tamanho) continue;
        bytes_[static_cast<std::size_t>(a)] = b[j];
    }
}

void Memoria::armazenaLongo(int64_t endereco, const uint8_t* b, std::size_t n) {
    // No bounds are tested here; the run must already lie inside.
    std::copy_n(b, n, bytes_.data() + endereco);
}

}  // namespace brivox
