/*
 * Turns an errno value into text: a few codes have fixed Portuguese wording, and every other one
 * goes to std::strerror.
 */
#include "base/erros_sistema.hpp"

#include <cerrno>
#include <cstring>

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
    // Copied into the returned string, since strerror's buffer may be overwritten later.
    default: return std::strerror(codigo);
    }
}

}  // namespace brivox
