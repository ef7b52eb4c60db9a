#include "base/gravacao.hpp"

#include <algorithm>

namespace brivox {

void GravacaoLinhas::gravaDevagar(int32_t a, uint8_t v) {
    // Pass 2 marks a line before it stores anything; a store before any line belongs to none.
    const std::size_t inicio = numLinhas_ > 0 ? linhas_[numLinhas_ - 1].primeiro : 0;
    if (a <= ultimo_ && numBytes_ > inicio) {
        for (std::size_t j = numBytes_; j-- > inicio;) {
            if (bytes_[j].endereco == a) {
                bytes_[j].valor = v;
                return;
            }
        }
    } else {
        ultimo_ = a;
    }
    if (numBytes_ == salaBytes_) {
        bytes_.resize(std::max<std::size_t>(2 * numBytes_, 64));
        salaBytes_ = bytes_.size();
    }
    bytes_[numBytes_++] = {static_cast<uint16_t>(a), v};
}

void GravacaoLinhas::cresceLinhas() {
    linhas_.resize(std::max<std::size_t>(2 * numLinhas_, 64));
    salaLinhas_ = linhas_.size();
}

}  // namespace brivox
