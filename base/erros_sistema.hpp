// The text of a system error code, in Portuguese for the failures a student or a teacher meets
// (no permission, no such file, a full disk, ...), in the system's own words for the rest. The
// window and brivox-asm both show it, so they read alike.
#pragma once

#include <exception>
#include <string>

namespace brivox {

// UTF-8 text of the errno value codigo, without a final full stop.
std::string textoErroSistema(int codigo);

// UTF-8 text of an exception that is not the engine's own failure (out of memory and the like), as
// the edges show it.
std::string textoExcecao(const std::exception& e);

}  // namespace brivox
