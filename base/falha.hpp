// A failure that ends an assembly (a literal that cannot be converted, an output file that cannot
// be written). Source problems are never failures: they are messages.
#pragma once

#include <stdexcept>
#include <string>

#include "base/codigos.hpp"

namespace brivox {

class FalhaMontagem : public std::runtime_error {
public:
    // texto: Windows-1252, naming what failed.
    FalhaMontagem(CodigoMensagem codigo, const std::string& texto) : std::runtime_error(texto), codigo_(codigo) {}
    CodigoMensagem codigo() const { return codigo_; }

private:
    CodigoMensagem codigo_;
};

}  // namespace brivox

namespace brivox {

// The kind of any exception that ends an assembly: the engine's own failure's, memory exhausted,
// a system error, or an unexpected one.
CodigoMensagem codigoDaFalha(const std::exception& e);

}  // namespace brivox
