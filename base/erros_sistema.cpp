/*
 * Puts system error codes and exceptions into words, taking the exception's kind from
 * codigoDaFalha.
 */
#include "base/erros_sistema.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/falha.hpp"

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
    switch (codigoDaFalha(e)) {
    case CodigoMensagem::memoriaInsuficiente: return "memória insuficiente";
    case CodigoMensagem::falhaSistema:
        // For an exception other than a FalhaMontagem, this kind means codigoDaFalha already found
        // a std::system_error of the generic category, so the cast succeeds and the value is an
        // errno.
        return "falha do sistema: " + textoErroSistema(dynamic_cast<const std::system_error&>(e).code().value());
    default: return std::string("falha inesperada: ") + e.what();
    }
}

}  // namespace brivox
