// A failure that ends an assembly (a literal that cannot be converted, an output file that cannot
// be written). Source problems are never failures: they are message lines.
#pragma once

#include <stdexcept>
#include <string>

namespace brivox {

class FalhaMontagem : public std::runtime_error {
public:
    // texto: Windows-1252, naming what failed.
    explicit FalhaMontagem(const std::string& texto) : std::runtime_error(texto) {}
};

}  // namespace brivox
