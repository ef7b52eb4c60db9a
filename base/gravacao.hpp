// What each source line of one assembly stored, and where pass 2 placed it: the record behind the
// assembly listing and the link between the source and the memory map. Filled only when asked
// (Estado::gravaListagem), by the assembly's Emissor (base/emissor), which hands it every byte it
// stores.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <span>
#include <vector>

#include "base/alocador.hpp"
#include "base/iterador_indice.hpp"

namespace brivox {

class GuardaCrescimento;

struct ByteGravado {
    uint16_t endereco;
    uint8_t valor;
};

class GravacaoLinhas {
    // A line keeps the values it stored, in order, and nothing else when they lie at consecutive
    // addresses from its own address, as almost every line's do. A line that stored elsewhere
    // (below a byte of its own, past a gap, away from its address) keeps them as runs, each with
    // the address of its first value.
    struct Corrida {
        uint32_t primeiro;  // its first value in valores_; it ends where the next run begins
        uint16_t endereco;  // of that value
    };
    struct Registro {
        int32_t endereco;   // the location counter when pass 2 reached the line; ORG: the new one;
                            // enderecoLargo: one outside 32 bits, kept in largos_
        uint32_t primeiro;  // its first value in valores_
        uint32_t corrida;   // its first run in corridas_ (none: the line's runs are empty), and
                            // in the high bit whether it is an ORG line
    };
    static constexpr uint32_t bitOrg = 0x80000000u;
    static constexpr int32_t enderecoLargo = INT32_MIN;

public:
    // A whole line (linhaInteira) is copied in one move of this many bytes: at most this many are
    // the line's, and this many from its first must be readable.
    static constexpr std::size_t bytesPorMovimento = 8;

    struct Linha {
        int64_t endereco;   // the location counter when pass 2 reached the line; ORG: the new one
        bool mudaEndereco;  // an ORG line: its address is worth showing with no bytes
    };

    // The bytes one line stored, in the order it stored them (addresses ascending, except where
    // a line's own stores went back), each with its address.
    class Bytes {
    public:
        using iterator = IteradorIndice<Bytes, ByteGravado>;

        Bytes() = default;
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, size()}; }
        std::size_t size() const { return fim_ - inicio_; }
        bool empty() const { return fim_ == inicio_; }
        ByteGravado front() const { return em(0); }
        ByteGravado operator[](std::size_t j) const { return em(j); }

    private:
        friend class GravacaoLinhas;
        Bytes(int64_t endereco, const Corrida* corridas, const Corrida* fimCorridas, const uint8_t* valores,
              uint32_t inicio, uint32_t fim)
            : endereco_(endereco),
              corridas_(corridas),
              fimCorridas_(fimCorridas),
              valores_(valores),
              inicio_(inicio),
              fim_(fim) {}
        // The j-th byte: with runs, a walk over them, of which rare lines have a few.
        ByteGravado em(std::size_t j) const {
            const auto i = static_cast<uint32_t>(inicio_ + j);
            if (corridas_ == fimCorridas_)
                return {static_cast<uint16_t>(endereco_ + static_cast<int64_t>(j)), valores_[i]};
            const Corrida* c = corridas_;
            while (fimCorridas_ - c > 1 && c[1].primeiro <= i) ++c;
            return {static_cast<uint16_t>(c->endereco + (i - c->primeiro)), valores_[i]};
        }
        int64_t endereco_ = 0;
        const Corrida* corridas_ = nullptr;
        const Corrida* fimCorridas_ = nullptr;
        const uint8_t* valores_ = nullptr;
        uint32_t inicio_ = 0, fim_ = 0;
    };

    // Starts an empty record for an assembly of numLinhas lines on a machine with limite bytes of
    // memory. The buffers keep their room from one assembly to the next, so a record made again
    // costs no allocation; they grow if more lines come.
    void comeca(int64_t limite, std::size_t numLinhas) {
        limite_ = limite;
        numLinhas_ = numCorridas_ = numValores_ = 0;
        proximo_ = -1;
        corridas_.clear();
        largos_.clear();
        // Room for a whole move a line: what no line writes is never touched.
        if (linhas_.size() < numLinhas) linhas_.resize(numLinhas);
        if (valores_.size() < bytesPorMovimento * numLinhas + folga)
            valores_.resize(bytesPorMovimento * numLinhas + folga);
        salaLinhas_ = linhas_.size();
        salaValores_ = valores_.size();
    }

    // The next line begins at the address; bytes stored from now on are its own.
    void linha(int64_t endereco) {
        const std::size_t k = numLinhas_;
        if (k == salaLinhas_) [[unlikely]]
            cresceLinhas();
        linhas_[k] = {curto(endereco), static_cast<uint32_t>(numValores_), static_cast<uint32_t>(numCorridas_)};
        if (linhas_[k].endereco == enderecoLargo) [[unlikely]]
            guardaLargo(k, endereco);
        numLinhas_ = k + 1;
        // No address inside the memory equals one outside it: a line placed outside has no byte
        // to take the inline way.
        proximo_ = endereco;
    }
    // The current line moved the location counter (ORG).
    void mudaEndereco(int64_t endereco) {
        if (numLinhas_ == 0) return;
        linhas_[numLinhas_ - 1].endereco = curto(endereco);
        if (linhas_[numLinhas_ - 1].endereco == enderecoLargo) guardaLargo(numLinhas_ - 1, endereco);
        linhas_[numLinhas_ - 1].corrida |= bitOrg;
    }

    // A byte stored at the address by the current line. Bytes outside the machine's memory are not
    // kept (the line has its error); a byte the line stores twice keeps its last value.
    void grava(int64_t endereco, uint8_t v) {
        if (static_cast<uint64_t>(endereco) >= static_cast<uint64_t>(limite_)) return;
        // The address after the line's last byte, while they all follow its own address: no byte
        // there can be one the line stored already.
        if (endereco != proximo_ || numValores_ == salaValores_) [[unlikely]]
            return gravaDevagar(static_cast<int32_t>(endereco), v);
        ++proximo_;
        valores_[numValores_++] = v;
    }
    // A whole line at once: it begins at the address and stores just the n bytes of b from there up,
    // all inside the machine's memory, and nothing after them (a settled instruction: pass 2 has
    // checked its end against the memory). b is readable for bytesPorMovimento bytes, however short
    // the line, and n is at most that.
    void linhaInteira(int64_t endereco, const uint8_t* b, std::size_t n) {
        // The counts are read once: a byte stored through a pointer could be one of them, and the
        // compiler would read them again after every store.
        const std::size_t k = numLinhas_, nv = numValores_;
        assert(n <= bytesPorMovimento);
        assert(endereco >= 0 && endereco + static_cast<int64_t>(n) <= limite_);
        if (k == salaLinhas_ || salaValores_ - nv < folga) [[unlikely]]
            cresce();
        linhas_[k] = {static_cast<int32_t>(endereco), static_cast<uint32_t>(nv), static_cast<uint32_t>(numCorridas_)};
        // All of them at once, one move; the n that belong to the line are kept.
        std::memcpy(valores_.data() + nv, b, bytesPorMovimento);
        numValores_ = nv + n;
        numLinhas_ = k + 1;
        proximo_ = endereco + static_cast<int64_t>(n);
    }

    std::size_t numLinhas() const { return numLinhas_; }
    // The line of the index (from 0); the lines pass 2 did not reach have no row.
    Linha linhaEm(std::size_t indice) const { return vista().linhaEm(indice); }
    Bytes bytesDaLinha(std::size_t indice) const { return vista().bytesDaLinha(indice); }

    // How far the record had got when it was taken: what another thread may read of it while pass
    // 2 records the lines after.
    struct Marca {
        std::size_t linhas = 0, valores = 0, corridas = 0, largos = 0;
    };
    Marca marca() const { return {numLinhas_, numValores_, numCorridas_, largos_.size()}; }

    // The record's lines before a mark, as they were when it was taken, read through the places of
    // its buffers, taken once: the record's own counters, beside them, change at every line that
    // pass 2 records, and a thread reading them there would wait for each change. Another thread
    // holds the guard's Leitura from before it takes the view until it is done with it.
    class Vista {
    public:
        std::size_t numLinhas() const { return m_.linhas; }
        Linha linhaEm(std::size_t indice) const {
            return {enderecoDe(indice), (linhas_[indice].corrida & bitOrg) != 0};
        }
        Bytes bytesDaLinha(std::size_t indice) const {
            const bool ultima = indice + 1 >= m_.linhas;
            const Registro& r = linhas_[indice];
            const uint32_t c0 = r.corrida & ~bitOrg;
            const auto c1 = static_cast<uint32_t>(ultima ? m_.corridas : linhas_[indice + 1].corrida & ~bitOrg);
            const auto fim = static_cast<uint32_t>(ultima ? m_.valores : linhas_[indice + 1].primeiro);
            return {enderecoDe(indice), corridas_ + c0, corridas_ + c1, valores_, r.primeiro, fim};
        }

    private:
        friend class GravacaoLinhas;
        int64_t enderecoDe(std::size_t indice) const {
            const int32_t e = linhas_[indice].endereco;
            return e != enderecoLargo ? e : largo(indice);
        }
        int64_t largo(std::size_t indice) const;
        Marca m_;
        const Registro* linhas_ = nullptr;
        const Corrida* corridas_ = nullptr;
        const uint8_t* valores_ = nullptr;
        const std::pair<std::size_t, int64_t>* largos_ = nullptr;
    };
    Vista vista(const Marca& m) const {
        Vista v;
        v.m_ = m;
        v.linhas_ = linhas_.data();
        v.corridas_ = corridas_.data();
        v.valores_ = valores_.data();
        v.largos_ = largos_.data();
        return v;
    }
    Vista vista() const { return vista(marca()); }

    // Set while other threads read the lines recorded so far (base/em_curso): the buffers then move
    // only under it.
    void guarda(GuardaCrescimento* g) { guarda_ = g; }
    // Sets to 1 the mark of every address a recorded line stored into (marcas: one per address from
    // 0; addresses past its end are skipped) and leaves the others as they are: how the map tells the
    // bytes an assembly stored, zeros too, from those the reset left.
    void marcaGravados(std::span<uint8_t> marcas) const;

    // The memory pass 2 writes first: the records of the numLinhas lines begun (comeca) and the
    // first numValores values. Taken before pass 2 begins, on its thread: the buffers may move once
    // it has (povoa does not read them).
    struct AGravar {
        char* linhas = nullptr;
        std::size_t bytesLinhas = 0;
        char* valores = nullptr;
        std::size_t bytesValores = 0;
    };
    AGravar aGravar(std::size_t numLinhas, std::size_t numValores) {
        return {reinterpret_cast<char*>(linhas_.data()), std::min(numLinhas, linhas_.size()) * sizeof(Registro),
                reinterpret_cast<char*>(valores_.data()), std::min(numValores, valores_.size())};
    }
    // On a thread with nothing else to do while pass 2 begins: the parte-th of numPartes slices of
    // each, given now (povoaPaginas), so that pass 2 does not meet its page faults. Nothing written
    // in it changes; room a growth gave back meanwhile is at worst refused.
    static void povoa(const AGravar& m, std::size_t parte, std::size_t numPartes) {
        auto fatia = [&](char* inicio, std::size_t bytes) {
            const std::size_t de = bytes * parte / numPartes, ate = bytes * (parte + 1) / numPartes;
            povoaPaginas(inicio + de, ate - de);
        };
        fatia(m.linhas, m.bytesLinhas);
        fatia(m.valores, m.bytesValores);
    }

private:
    // The room kept free past the values, for one move.
    static constexpr std::size_t folga = bytesPorMovimento;

    // An address in the record's 32 bits, or the mark of one kept apart.
    static int32_t curto(int64_t endereco) {
        return endereco > INT32_MIN && endereco <= INT32_MAX ? static_cast<int32_t>(endereco) : enderecoLargo;
    }
    int64_t enderecoDe(std::size_t indice) const { return vista().enderecoDe(indice); }
    void guardaLargo(std::size_t indice, int64_t endereco);
    void gravaDevagar(int32_t endereco, uint8_t v);
    void novaCorrida(std::size_t primeiro, int64_t endereco);
    void cresceValores();
    void cresceLinhas();
    void cresce() {
        if (numLinhas_ == salaLinhas_) cresceLinhas();
        if (salaValores_ - numValores_ < folga) cresceValores();
    }

    int64_t limite_ = 0;
    // The address that continues the current line's bytes while they follow its own address; -1
    // once the line keeps runs, or before any line.
    int64_t proximo_ = -1;
    // Their first numLinhas_ and numValores_ are the record's; the rest is room.
    std::vector<Registro, AlocadorSemZero<Registro>> linhas_;
    std::vector<std::pair<std::size_t, int64_t>> largos_;  // the lines' addresses outside 32 bits, in order
    std::vector<Corrida> corridas_;                        // numCorridas_ is its size, read where a line begins
    std::vector<uint8_t, AlocadorSemZero<uint8_t>> valores_;
    std::size_t numLinhas_ = 0, numCorridas_ = 0, numValores_ = 0;
    std::size_t salaLinhas_ = 0, salaValores_ = 0;  // the vectors' sizes
    GuardaCrescimento* guarda_ = nullptr;
};

}  // namespace brivox
