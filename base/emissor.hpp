// Where pass 2 puts what it assembles. Every store of an assembly (the encoders', the directives',
// the bare values' and the settled lines') goes through one Emissor, which writes the memory image
// and, when a record is attached, hands the same bytes to the record of the current line: no caller
// stores into one and must remember the other.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/gravacao.hpp"
#include "base/memoria.hpp"

namespace brivox {

class Emissor {
public:
    // gravacao: the record to feed, already begun (GravacaoLinhas::comeca); null for none. Both
    // outlive the emitter.
    explicit Emissor(Memoria& memoria, GravacaoLinhas* gravacao = nullptr)
        : bytes_(memoria.bytes_.data()),
          memoria_(memoria),
          gravacao_(gravacao),
          limiteDireto_(gravacao ? 0 : Memoria::tamanho) {}
    Emissor(const Emissor&) = delete;
    Emissor& operator=(const Emissor&) = delete;

    // How many bytes from the first of a whole line (linhaInteira) must be readable, and the most
    // bytes such a line may have: the record copies them in one move.
    static constexpr std::size_t leituraLinhaInteira = GravacaoLinhas::bytesPorMovimento;

    // The next line begins at the address: the bytes stored from now on are its own.
    void linha(int64_t endereco) {
        if (gravacao_) gravacao_->linha(endereco);
    }
    // The current line moved the location counter to the address (ORG).
    void mudaEndereco(int64_t endereco) {
        if (gravacao_) gravacao_->mudaEndereco(endereco);
    }

    // Stores v at the address when it lies inside the image (and records it, with a record);
    // returns whether it was stored.
    bool byte(int64_t endereco, uint8_t v) {
        // One comparison serves the image's bounds and the record: with a record the bound is 0, so
        // every store leaves the short way, and is stored and recorded right there (a data line
        // stores many bytes one by one). Outside the image nothing is stored.
        if (static_cast<uint64_t>(endereco) >= limiteDireto_) [[unlikely]] {
            if (static_cast<uint64_t>(endereco) >= Memoria::tamanho) return false;
            bytes_[static_cast<std::size_t>(endereco)] = v;
            gravacao_->grava(endereco, v);
            return true;
        }
        bytes_[static_cast<std::size_t>(endereco)] = v;
        return true;
    }
    // A 16-bit word, high byte first; each byte is stored only inside the image.
    void palavra(int64_t endereco, uint32_t v) {
        byte(endereco, static_cast<uint8_t>(v >> 8));
        byte(endereco + 1, static_cast<uint8_t>(v));
    }
    // A whole line at once, in place of linha and n calls of byte: it begins at the address and
    // stores just the n bytes of b from there up (a settled instruction, whose end pass 2 has checked
    // against the machine's memory). b is readable for leituraLinhaInteira bytes, however short the
    // line, and n is at most that. Forced inline: it is called once per settled line, and the
    // compiler's own choice left it a call on the accumulator machines, 3% of their assembly time.
    [[gnu::always_inline]] void linhaInteira(int64_t endereco, const uint8_t* b, std::size_t n) {
        memoria_.armazenaBloco(endereco, b, n);
        if (gravacao_) gravacao_->linhaInteira(endereco, b, n);
    }

private:
    // The image's bytes, kept here: a byte stored through the memory's own pointer could be that
    // pointer, and it would be read again for every byte.
    uint8_t* const bytes_;
    Memoria& memoria_;
    GravacaoLinhas* const gravacao_;
    const uint64_t limiteDireto_;  // addresses below it are stored inline, with nothing recorded
};

}  // namespace brivox
