#include "base/gravacao.hpp"

#include <algorithm>

#include "base/em_curso.hpp"

namespace brivox {

void GravacaoLinhas::gravaDevagar(int32_t a, uint8_t v) {
    // Pass 2 marks a line before it stores anything; a store before any line belongs to none.
    if (numLinhas_ == 0) return;
    const Registro& linha = linhas_[numLinhas_ - 1];
    const std::size_t c0 = linha.corrida & ~bitOrg;
    if (numCorridas_ == c0) {
        // The line's bytes so far follow its address; from here on they are kept as runs.
        if (a == proximo_) {  // only the room ran out
            if (numValores_ == salaValores_) cresceValores();
            valores_[numValores_++] = v;
            ++proximo_;
            return;
        }
        if (numValores_ > linha.primeiro) novaCorrida(linha.primeiro, enderecoDe(numLinhas_ - 1));
        proximo_ = -1;
    }
    // A byte the line stored already takes the new value in place.
    for (std::size_t c = c0; c < numCorridas_; ++c) {
        const std::size_t fim = c + 1 < numCorridas_ ? corridas_[c + 1].primeiro : numValores_;
        const auto deslocamento = static_cast<std::size_t>(a - corridas_[c].endereco);
        if (a >= corridas_[c].endereco && deslocamento < fim - corridas_[c].primeiro) {
            valores_[corridas_[c].primeiro + deslocamento] = v;
            return;
        }
    }
    // A new one: it continues the last run or starts one.
    const bool continua = numCorridas_ > c0 && a == corridas_.back().endereco +
                                                        static_cast<int64_t>(numValores_ - corridas_.back().primeiro);
    if (!continua) novaCorrida(numValores_, a);
    if (numValores_ == salaValores_) cresceValores();
    valores_[numValores_++] = v;
}

void GravacaoLinhas::marcaGravados(std::span<uint8_t> marcas) const {
    for (std::size_t k = 0; k < numLinhas_; ++k)
        for (const ByteGravado b : bytesDaLinha(k))
            if (b.endereco < marcas.size()) marcas[b.endereco] = 1;
}

void GravacaoLinhas::guardaLargo(std::size_t indice, int64_t endereco) {
    if (!largos_.empty() && largos_.back().first == indice) {
        largos_.back().second = endereco;
        return;
    }
    salaParaMaisUm(largos_, guarda_, 16);
    largos_.push_back({indice, endereco});
}

int64_t GravacaoLinhas::Vista::largo(std::size_t indice) const {
    const auto* const fim = largos_ + m_.largos;
    const auto* const it = std::lower_bound(
        largos_, fim, indice, [](const std::pair<std::size_t, int64_t>& l, std::size_t k) { return l.first < k; });
    return it != fim && it->first == indice ? it->second : 0;
}

void GravacaoLinhas::novaCorrida(std::size_t primeiro, int64_t endereco) {
    salaParaMaisUm(corridas_, guarda_, 16);
    corridas_.push_back({static_cast<uint32_t>(primeiro), static_cast<uint16_t>(endereco)});
    numCorridas_ = corridas_.size();
    assert(numCorridas_ < bitOrg);
}

void GravacaoLinhas::cresceLinhas() {
    const GuardaCrescimento::Crescimento crescimento(guarda_);
    linhas_.resize(std::max<std::size_t>(2 * linhas_.size(), 64));
    salaLinhas_ = linhas_.size();
}

void GravacaoLinhas::cresceValores() {
    const GuardaCrescimento::Crescimento crescimento(guarda_);
    valores_.resize(std::max<std::size_t>(2 * valores_.size(), 64) + folga);
    salaValores_ = valores_.size();
}

}  // namespace brivox
