// A part of a large text on its way from what makes it to what writes it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace brivox {

// The buffer goes with the part, so that it is not copied: the receiver may take it and leave
// another in its place (one it has written out, or none), and the maker writes the next part from
// the start of whatever it is left. The buffer is never cleared: only its first tamanho bytes hold
// the text.
struct ParteTexto {
    std::unique_ptr<char[]> bytes;
    std::size_t tamanho = 0;  // bytes of text
    std::size_t sala = 0;     // bytes the buffer holds

    ParteTexto() = default;
    ParteTexto(std::unique_ptr<char[]> b, std::size_t t, std::size_t s) : bytes(std::move(b)), tamanho(t), sala(s) {}
    // A part moved from is left empty, with no room: what takes its buffer takes its sizes too.
    ParteTexto(ParteTexto&& o) noexcept
        : bytes(std::move(o.bytes)), tamanho(std::exchange(o.tamanho, 0)), sala(std::exchange(o.sala, 0)) {}
    ParteTexto& operator=(ParteTexto&& o) noexcept {
        bytes = std::move(o.bytes);
        tamanho = std::exchange(o.tamanho, 0);
        sala = std::exchange(o.sala, 0);
        return *this;
    }

    std::string_view texto() const { return {bytes.get(), tamanho}; }
};

using RecebeParte = std::function<void(ParteTexto&)>;

}  // namespace brivox
