#include "base/erros_sistema.hpp"

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>

namespace brivox {

std::string textoErroSistema(int codigo) {
    switch (codigo) {
    case EACCES: return "permissão negada";
    case ENOENT: return "arquivo ou pasta inexistente";
    case ENOSPC: return "disco cheio";
    case EROFS: return "sistema de arquivos somente leitura";
    case EISDIR: return "é uma pasta";
    case EFBIG: return "limite de tamanho de arquivo";
    case EDQUOT: return "cota excedida";
    default: return std::strerror(codigo);
    }
}

std::string textoExcecao(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr || dynamic_cast<const std::length_error*>(&e) != nullptr)
        return "memória insuficiente";
    if (const auto* s = dynamic_cast<const std::system_error*>(&e);
        s != nullptr && s->code().category() == std::generic_category())
        return "falha do sistema: " + textoErroSistema(s->code().value());
    return std::string("falha inesperada: ") + e.what();
}

}  // namespace brivox
