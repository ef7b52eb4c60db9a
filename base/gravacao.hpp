// What each source line of one assembly stored, and where pass 2 placed it: the record behind the
// assembly listing and the link between the source and the memory map. Filled only when asked
// (Estado::gravaListagem); the memory hands it every byte stored while it is attached.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace brivox {

struct ByteGravado {
    uint16_t endereco;
    uint8_t valor;
};

class GravacaoLinhas {
    // The bytes of a line are kept as runs at consecutive addresses: almost every line is a single
    // run from its own address, so a byte costs its value alone, not an address too.
    struct Corrida {
        uint32_t primeiro;  // its first value in valores_; it ends where the next run begins
        uint16_t endereco;  // of that value
    };

public:
    struct Linha {
        int64_t endereco = 0;       // the location counter when pass 2 reached the line; ORG: the new one
        uint32_t corrida = 0;       // its first run in corridas_ (every line has one, maybe empty)
        bool mudaEndereco = false;  // an ORG line: its address is worth showing with no bytes
    };

    // The bytes one line stored, in the order it stored them (addresses ascending, except where
    // a line's own stores went back), each with its address.
    class Bytes {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = ByteGravado;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = ByteGravado;

            iterator() = default;
            ByteGravado operator*() const {
                return {static_cast<uint16_t>(corrida_->endereco + (i_ - corrida_->primeiro)), valores_[i_]};
            }
            iterator& operator++() {
                ++i_;
                while (fimCorridas_ - corrida_ > 1 && corrida_[1].primeiro <= i_) ++corrida_;
                return *this;
            }
            iterator operator++(int) {
                iterator t = *this;
                ++*this;
                return t;
            }
            bool operator==(const iterator& o) const { return i_ == o.i_; }

        private:
            friend class Bytes;
            iterator(const Corrida* corrida, const Corrida* fimCorridas, const uint8_t* valores, uint32_t i)
                : corrida_(corrida), fimCorridas_(fimCorridas), valores_(valores), i_(i) {
                while (fimCorridas_ - corrida_ > 1 && corrida_[1].primeiro <= i_) ++corrida_;
            }
            const Corrida* corrida_ = nullptr;
            const Corrida* fimCorridas_ = nullptr;
            const uint8_t* valores_ = nullptr;
            uint32_t i_ = 0;
        };

        Bytes() = default;
        iterator begin() const { return {corridas_, fimCorridas_, valores_, inicio_}; }
        iterator end() const { return {corridas_, fimCorridas_, valores_, fim_}; }
        std::size_t size() const { return fim_ - inicio_; }
        bool empty() const { return fim_ == inicio_; }
        ByteGravado front() const { return *begin(); }
        // The j-th byte: a walk over the line's runs, of which there is one but for rare lines.
        ByteGravado operator[](std::size_t j) const {
            const auto i = static_cast<uint32_t>(inicio_ + j);
            const Corrida* c = corridas_;
            while (fimCorridas_ - c > 1 && c[1].primeiro <= i) ++c;
            return {static_cast<uint16_t>(c->endereco + (i - c->primeiro)), valores_[i]};
        }

    private:
        friend class GravacaoLinhas;
        Bytes(const Corrida* corridas, const Corrida* fimCorridas, const uint8_t* valores, uint32_t inicio,
              uint32_t fim)
            : corridas_(corridas), fimCorridas_(fimCorridas), valores_(valores), inicio_(inicio), fim_(fim) {}
        const Corrida* corridas_ = nullptr;
        const Corrida* fimCorridas_ = nullptr;
        const uint8_t* valores_ = nullptr;
        uint32_t inicio_ = 0, fim_ = 0;
    };

    // Starts an empty record for an assembly whose machine has limite bytes of memory. The buffers
    // keep their room from one assembly to the next, so a record made again costs no allocation.
    void comeca(int64_t limite, std::size_t numLinhas) {
        limite_ = limite;
        numLinhas_ = numCorridas_ = numValores_ = 0;
        proximo_ = -1;
        if (linhas_.size() < numLinhas) linhas_.resize(numLinhas);
        if (corridas_.size() < numLinhas) corridas_.resize(numLinhas);
        if (valores_.size() < 2 * numLinhas) valores_.resize(2 * numLinhas);
        salaLinhas_ = linhas_.size();
        salaCorridas_ = corridas_.size();
        salaValores_ = valores_.size();
    }

    // The next line begins at the address; bytes stored from now on are its own.
    void linha(int64_t endereco) {
        if (numLinhas_ == salaLinhas_ || numCorridas_ == salaCorridas_) [[unlikely]]
            cresce();
        linhas_[numLinhas_++] = {endereco, static_cast<uint32_t>(numCorridas_), false};
        corridas_[numCorridas_++] = {static_cast<uint32_t>(numValores_), static_cast<uint16_t>(endereco)};
        // No address inside the memory equals one outside it: a line placed outside takes its
        // first store the slow way, which moves its run there.
        proximo_ = endereco;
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
        if (static_cast<uint64_t>(endereco) >= static_cast<uint64_t>(limite_)) return;
        // The byte just after the line's only run: it cannot be one the line stored already.
        if (endereco != proximo_ || numValores_ == salaValores_) [[unlikely]]
            return gravaDevagar(static_cast<int32_t>(endereco), v);
        ++proximo_;
        valores_[numValores_++] = v;
    }
    // A whole line at once: it begins at the address and stores just the n bytes of b from there
    // up, all inside the machine's memory, and nothing after them (a settled instruction: pass 2
    // has checked its end against the memory, and stores it with armazenaBloco, which hands
    // nothing over).
    void linhaInteira(int64_t endereco, const uint8_t* b, std::size_t n) {
        assert(endereco >= 0 && endereco + static_cast<int64_t>(n) <= limite_);
        // The counts are read once: a byte stored through a pointer could be any of them, and the
        // compiler would read them again after every store.
        const std::size_t nl = numLinhas_, nc = numCorridas_, nv = numValores_;
        if (nl == salaLinhas_ || nc == salaCorridas_ || salaValores_ - nv < n) [[unlikely]] {
            linha(endereco);
            for (std::size_t j = 0; j < n; ++j) grava(endereco + static_cast<int64_t>(j), b[j]);
            return;
        }
        linhas_.data()[nl] = {endereco, static_cast<uint32_t>(nc), false};
        corridas_.data()[nc] = {static_cast<uint32_t>(nv), static_cast<uint16_t>(endereco)};
        uint8_t* const d = valores_.data() + nv;
        // An instruction's few bytes one by one: as a loop, the compiler sets up more than it stores.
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
        default:
            for (std::size_t j = 0; j < n; ++j) d[j] = b[j];
        }
        numLinhas_ = nl + 1;
        numCorridas_ = nc + 1;
        numValores_ = nv + n;
        proximo_ = endereco + static_cast<int64_t>(n);
    }

    std::size_t numLinhas() const { return numLinhas_; }
    // The line of the index (from 0); the lines pass 2 did not reach have no row.
    const Linha& linhaEm(std::size_t indice) const { return linhas_[indice]; }
    Bytes bytesDaLinha(std::size_t indice) const {
        const bool ultima = indice + 1 >= numLinhas_;
        const uint32_t c0 = linhas_[indice].corrida;
        const auto c1 = static_cast<uint32_t>(ultima ? numCorridas_ : linhas_[indice + 1].corrida);
        const auto fim = static_cast<uint32_t>(ultima ? numValores_ : corridas_[c1].primeiro);
        return {corridas_.data() + c0, corridas_.data() + c1, valores_.data(), corridas_[c0].primeiro, fim};
    }

private:
    void gravaDevagar(int32_t endereco, uint8_t v);
    void cresce();

    int64_t limite_ = 0;
    // The address that continues the current line's run while it is the line's only one (then no
    // byte there can be the line's already); -1 once the line has several, or before any line.
    int64_t proximo_ = -1;
    // Their first numLinhas_, numCorridas_ and numValores_ are the record's; the rest is room.
    std::vector<Linha> linhas_;
    std::vector<Corrida> corridas_;
    std::vector<uint8_t> valores_;
    std::size_t numLinhas_ = 0, numCorridas_ = 0, numValores_ = 0;
    std::size_t salaLinhas_ = 0, salaCorridas_ = 0, salaValores_ = 0;  // the vectors' sizes
};

}  // namespace brivox
