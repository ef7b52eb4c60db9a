#include "base/gravacao.hpp"

namespace brivox {

// Out of line: the memory's store stays small enough to inline everywhere when nothing records.
void GravacaoLinhas::grava(int64_t endereco, uint8_t v) {
    // Pass 2 marks a line before it stores anything, so there is always a current line.
    if (static_cast<uint64_t>(endereco) >= static_cast<uint64_t>(limite_)) return;
    const auto a = static_cast<int32_t>(endereco);
    // Lines store upwards: only a store at or below the line's last address can repeat one.
    if (a <= ultimo_) [[unlikely]] {
        for (std::size_t j = bytes_.size(); j-- > inicioLinha_;) {
            if (bytes_[j].endereco == a) {
                bytes_[j].valor = v;
                return;
            }
        }
    } else {
        ultimo_ = a;
    }
    bytes_.push_back({static_cast<uint16_t>(a), v});
}

}  // namespace brivox
