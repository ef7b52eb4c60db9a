// A run of brivox-asm over its sources: each assembled on its own, one after another or N at a
// time, and reported in the order given.
#pragma once

#include "cli/opcoes.hpp"

namespace brivox::cli {

// The exit status of the run: the worst of the sources (2 over 1 over 0).
int executaLote(const Opcoes& opcoes);

}  // namespace brivox::cli
