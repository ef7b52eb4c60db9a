// The directives ORG, DB, DW, DAB and DAW: the counting step of both passes and the writing step
// of pass 2.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/diagnosticos.hpp"
#include "base/emissor.hpp"
#include "base/simbolos.hpp"
#include "maquinas/maquina.hpp"

namespace brivox {

enum class ModoDiretiva { contagem = 1, escrita = 2 };

// The new location counter. Counters are 64-bit so that no array end can overflow; the range
// tests apply to the true value.
int64_t trataDiretiva(ModoDiretiva modo, std::string_view diretiva, int64_t posicao,
                      std::span<const std::string_view> operandos, const DescricaoMaquina& maquina, int32_t indiceLinha,
                      Emissor& emissor, const TabelaSimbolos& simbolos, Diagnosticos& d);

// The count of "[n]": sign and decimal digits, or hexadecimal after $, x, X, 0x or 0X. Ends the
// assembly when it is no such 32-bit integer.
int32_t contagemArray(std::string_view item, int32_t indiceLinha);

}  // namespace brivox
