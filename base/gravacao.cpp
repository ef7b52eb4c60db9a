#include "base/gravacao.hpp"

#include <algorithm>

namespace brivox {

void GravacaoLinhas::gravaDevagar(int32_t a, uint8_t v) {
    // Pass 2 marks a line before it stores anything; a store before any line belongs to none.
    if (numLinhas_ == 0) return;
    const std::size_t c0 = linhas_[numLinhas_ - 1].corrida;
    // A byte the line stored already takes the new value in place.
    for (std::size_t c = c0; c < numCorridas_; ++c) {
        const std::size_t fim = c + 1 < numCorridas_ ? corridas_[c + 1].primeiro : numValores_;
        const std::size_t deslocamento = static_cast<std::size_t>(a - corridas_[c].endereco);
        if (a >= corridas_[c].endereco && deslocamento < fim - corridas_[c].primeiro) {
            valores_[corridas_[c].primeiro + deslocamento] = v;
            return;
        }
    }
    if (numValores_ == salaValores_) {
        valores_.resize(std::max<std::size_t>(2 * numValores_, 64));
        salaValores_ = valores_.size();
    }
    Corrida& atual = corridas_[numCorridas_ - 1];
    const std::size_t tamanhoAtual = numValores_ - atual.primeiro;
    if (tamanhoAtual == 0) {
        atual.endereco = static_cast<uint16_t>(a);  // the line's first byte: its run starts there
    } else if (a != atual.endereco + static_cast<int64_t>(tamanhoAtual)) {
        if (numCorridas_ == salaCorridas_) cresce();
        corridas_[numCorridas_++] = {static_cast<uint32_t>(numValores_), static_cast<uint16_t>(a)};
    }
    valores_[numValores_++] = v;
    // Only a line of one run may take its next byte the inline way.
    proximo_ = numCorridas_ - c0 == 1 ? int64_t{a} + 1 : -1;
}

void GravacaoLinhas::cresce() {
    if (numLinhas_ == salaLinhas_) {
        linhas_.resize(std::max<std::size_t>(2 * numLinhas_, 64));
        salaLinhas_ = linhas_.size();
    }
    if (numCorridas_ == salaCorridas_) {
        corridas_.resize(std::max<std::size_t>(2 * numCorridas_, 64));
        salaCorridas_ = corridas_.size();
    }
}

}  // namespace brivox
