/*
 * Sorts an exception into a message kind by its dynamic type, the engine's own failure first.
 */
#include "base/falha.hpp"

#include <new>
#include <system_error>

namespace brivox {

CodigoMensagem codigoDaFalha(const std::exception& e) {
    if (const auto* f = dynamic_cast<const FalhaMontagem*>(&e)) return f->codigo();
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr || dynamic_cast<const std::length_error*>(&e) != nullptr)
        return CodigoMensagem::memoriaInsuficiente;
    // A system error of another category falls through to the unexpected kind.
    if (const auto* s = dynamic_cast<const std::system_error*>(&e);
        s != nullptr && s->code().category() == std::generic_category())
        return CodigoMensagem::falhaSistema;
    return CodigoMensagem::falhaInesperada;
}

}  // namespace brivox
