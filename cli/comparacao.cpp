#include "cli/comparacao.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "base/erros_sistema.hpp"
#include "maquinas/registro.hpp"

namespace brivox::cli {

namespace {

bool leArquivo(const std::string& caminho, std::string& bytes) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(caminho.c_str(), "rbe"), &std::fclose);
    if (!f) return false;
    char bloco[1 << 16];
    std::size_t n;
    while ((n = std::fread(bloco, 1, sizeof bloco, f.get())) > 0) {
        bytes.append(bloco, n);
        // No image is larger than VIRLO's; a larger file is refused without reading it all.
        if (bytes.size() > (1u << 20)) return true;
    }
    return std::ferror(f.get()) == 0;
}

}  // namespace

std::variant<Referencia, std::string> leReferencia(const std::string& caminho) {
    std::string bytes;
    errno = 0;
    if (!leArquivo(caminho, bytes))
        return "não foi possível ler a referência " + caminho + ": " + textoErroSistema(errno != 0 ? errno : EIO);
    Referencia r;
    r.caminho = caminho;
    if (bytes.size() >= 4 && bytes[0] == '\x03')
        for (const DescricaoMaquina* m : maquinas())
            if (std::string_view(bytes).substr(1, 3) == m->identificador) r.maquina = m;
    const auto tamanho = r.maquina ? static_cast<std::size_t>(r.maquina->tamanhoMemoria) : 0;
    const std::size_t largura = r.maquina && r.maquina->imagemPorPalavras ? 2 : 1;
    bool valida = r.maquina != nullptr && bytes.size() == 4 + largura * tamanho;
    for (std::size_t a = 0; valida && a < tamanho; ++a) {
        // An 8-bit machine's cell is a little-endian word whose high byte is 0.
        if (largura == 2 && bytes[4 + 2 * a + 1] != '\0') valida = false;
        r.celulas.push_back(static_cast<uint8_t>(bytes[4 + largura * a]));
    }
    if (!valida) return caminho + " não é uma imagem de memória de " + nomesMaquinas(FormaNome::chave);
    return r;
}

Comparacao compara(const Referencia& referencia, const DescricaoMaquina& maquina, const Memoria& memoria) {
    Comparacao c;
    if (&maquina != referencia.maquina) {
        c.resultado = ResultadoComparacao::outraMaquina;
        return c;
    }
    for (std::size_t a = 0; a < referencia.celulas.size(); ++a) {
        const uint8_t encontrado = memoria.le(static_cast<int64_t>(a));
        if (encontrado == referencia.celulas[a]) continue;
        if (c.primeiras.size() < Comparacao::maxPrimeiras)
            c.primeiras.push_back({static_cast<uint32_t>(a), referencia.celulas[a], encontrado});
        ++c.diferencas;
    }
    if (c.diferencas > 0) c.resultado = ResultadoComparacao::diferente;
    return c;
}

}  // namespace brivox::cli
