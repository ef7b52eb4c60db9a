// A failure that ends an assembly (a literal that cannot be converted, an output file that cannot
// be written). Source problems are never failures: they are messages.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "base/codigos.hpp"

namespace brivox {

class FalhaMontagem : public std::runtime_error {
public:
    // texto: Windows-1252, naming what failed; linha: the source line it comes from (from 1), or 0.
    FalhaMontagem(CodigoMensagem codigo, const std::string& texto, int64_t linha = 0)
        : std::runtime_error(texto), codigo_(codigo), linha_(linha) {}
    CodigoMensagem codigo() const { return codigo_; }
    int64_t linha() const { return linha_; }

private:
    CodigoMensagem codigo_;
    int64_t linha_;
};

}  // namespace brivox

namespace brivox {

// The kind of any exception that ends an assembly: the engine's own failure's, memory exhausted,
// a system error, or an unexpected one.
CodigoMensagem codigoDaFalha(const std::exception& e);

}  // namespace brivox
