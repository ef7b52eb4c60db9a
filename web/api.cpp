// The page's entry points into the engine (C functions of the WebAssembly module). Each writes its
// answer into one buffer that lives until the next call; the page reads it through
// bx_saida/bx_tamanho_saida and copies what it keeps. Inputs are bytes the page placed with malloc.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/fonte.hpp"
#include "base/texto.hpp"
#include "web/montagem_web.hpp"

namespace {
brivox::Estado estado;
brivox::web::ResultadoWeb resultado;
std::string saida;
std::vector<uint32_t> triplas;

std::string_view vista(const char* p, std::size_t n) { return {p, n}; }
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* bx_saida() { return saida.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t bx_tamanho_saida() { return saida.size(); }

// completo: 1 for the button's assembly (image, record, files), 0 for checking as one types.
EMSCRIPTEN_KEEPALIVE void bx_monta(const char* bytes, std::size_t n, int maquina, int completo) {
    brivox::web::monta(estado, std::string(bytes, n), maquina, completo != 0, resultado);
    saida = brivox::web::serializa(resultado);
    resultado = {};
}

// The stretches of one line, as u32 triples; the answer's length is in bytes.
EMSCRIPTEN_KEEPALIVE void bx_realce(int maquina, const char* linha, std::size_t n) {
    brivox::web::realce(maquina, vista(linha, n), triplas);
    saida.assign(reinterpret_cast<const char*>(triplas.data()), triplas.size() * sizeof(uint32_t));
}

EMSCRIPTEN_KEEPALIVE void bx_maquinas() { saida = brivox::web::descricaoMaquinas(); }

EMSCRIPTEN_KEEPALIVE int bx_maquina_do_nome(const char* nome, std::size_t n) {
    return brivox::web::maquinaDoNome(vista(nome, n));
}

EMSCRIPTEN_KEEPALIVE void bx_nomes_saidas(const char* nome, std::size_t n, int maquina) {
    saida = brivox::web::nomesSaidas(vista(nome, n), maquina);
}

EMSCRIPTEN_KEEPALIVE void bx_versao() { saida = BRIVOX_VERSAO; }

EMSCRIPTEN_KEEPALIVE std::size_t bx_tamanho_maximo() { return brivox::tamanhoMaximoFonte; }
EMSCRIPTEN_KEEPALIVE void bx_mensagem_fonte_grande() { saida = brivox::paraUtf8(brivox::mensagemFonteGrande()); }

EMSCRIPTEN_KEEPALIVE void bx_explicacao(const char* codigo, std::size_t n) {
    saida = brivox::web::explicacaoDoCodigo(vista(codigo, n));
}

EMSCRIPTEN_KEEPALIVE void bx_decodifica(const char* bytes, std::size_t n) {
    saida = brivox::web::decodifica(vista(bytes, n));
}

EMSCRIPTEN_KEEPALIVE void bx_codifica(const char* texto, std::size_t n, int flags) {
    saida = brivox::web::codifica(vista(texto, n), flags);
}

}  // extern "C"
