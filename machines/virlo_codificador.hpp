// The VIRLO encoder: turns one instruction line into the instruction word and its extra words.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "machines/maquina.hpp"

namespace brivox {

// Writes the line's bytes at posicao and after (never past the image: bytes above 65535 are
// dropped) and reports the line's faults; the location counter is the pass's to move.
void montaVirlo(ContextoCodificacao& ctx, const LinhaInstrucao& instrucao, std::span<const std::string_view> operandos,
                int64_t posicao, int32_t indiceLinha);

}  // namespace brivox
