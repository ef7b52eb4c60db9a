// The page assembles with files left out (Estado::gravaArquivos false) and offers the outputs as
// downloads; in the browser the engine's file writer is this one, which refuses.
#include "base/falha.hpp"
#include "base/texto.hpp"
#include "saidas/escrita.hpp"

namespace brivox {

void escreveArquivoInteiro(const std::string& caminho, std::string_view) {
    throw FalhaMontagem(CodigoMensagem::gravacaoArquivo,
                        std::string("Não há arquivos para gravar no navegador: "_w) + deUtf8Fonte(caminho));
}

}  // namespace brivox
