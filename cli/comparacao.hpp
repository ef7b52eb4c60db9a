// brivox-asm --compare: each source's image set beside a reference image of the same machine.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/memoria.hpp"
#include "maquinas/maquina.hpp"

namespace brivox::cli {

struct Referencia {
    std::string caminho;  // as given
    const DescricaoMaquina* maquina = nullptr;
    std::vector<uint8_t> celulas;  // one per address of the machine
};

// The reference read from an image file as the assembler writes it: 03h, the identifier of the
// machine (which tells it: the 8-bit images all have one size), then the whole memory. The text of
// what is wrong (UTF-8) when the file cannot be read or is no such image.
std::variant<Referencia, std::string> leReferencia(const std::string& caminho);

struct Diferenca {
    uint32_t endereco;
    uint8_t esperado, encontrado;
};

enum class ResultadoComparacao { igual, diferente, outraMaquina };

struct Comparacao {
    static constexpr std::size_t maxPrimeiras = 8;
    ResultadoComparacao resultado = ResultadoComparacao::igual;
    std::size_t diferencas = 0;        // addresses whose values differ
    std::vector<Diferenca> primeiras;  // the first maxPrimeiras of them, in address order
};

// An assembly without errors of the machine, whose image is memoria, compared with the reference.
Comparacao compara(const Referencia& referencia, const DescricaoMaquina& maquina, const Memoria& memoria);

}  // namespace brivox::cli
