/*
 * Loads a reference memory image and sets an assembled memory beside it, cell by cell.
 * leReferencia turns the file into a machine and its cells, or into the text of what went wrong,
 * and compara takes that reference for each comparison. The machines are matched before any cell
 * is read.
 */
#include "cli/comparacao.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "base/erros_sistema.hpp"
#include "maquinas/registro.hpp"
#include "saidas/saida.hpp"

namespace brivox::cli {

namespace {

bool leArquivo(const std::string& caminho, std::string& bytes) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(caminho.c_str(), "rbe"), &std::fclose);
    if (!f) return false;
    char bloco[1 << 16];
    std::size_t n;
    while ((n = std::fread(bloco, 1, sizeof bloco, f.get())) > 0) {
        // True although the file is cut short, so that leReferencia reports a wrong image rather
        // than a read error.
        bytes.append(bloco, n);
        // No image is larger than VIRLO's; a larger file is refused without reading it all.
        if (bytes.size() > (1u << 20)) return true;
    }
    return std::ferror(f.get()) == 0;
}

}  // namespace

std::variant<Referencia, std::string> leReferencia(const std::string& caminho) {
    std::string bytes;
    // Cleared so that a failure that sets no errno is reported as EIO and not with a stale value.
    errno = 0;
    if (!leArquivo(caminho, bytes))
        return "não foi possível ler a referência " + caminho + ": " + textoErroSistema(errno != 0 ? errno : EIO);
    std::optional<ImagemLida> imagem = leConteudoArquivoMem(bytes);
    if (!imagem) return caminho + " não é uma imagem de memória de " + nomesMaquinas(FormaNome::chave);
    return Referencia{caminho, imagem->maquina, std::move(imagem->celulas)};
}

Comparacao compara(const Referencia& referencia, const DescricaoMaquina& maquina, const Memoria& memoria) {
    Comparacao c;
    // The very same descriptor object is required; otherwise diferencas stays 0, so resultado must
    // be read first.
    if (&maquina != referencia.maquina) {
        c.resultado = ResultadoComparacao::outraMaquina;
        return c;
    }
    for (std::size_t a = 0; a < referencia.celulas.size(); ++a) {
        const uint8_t encontrado = memoria.le(static_cast<int64_t>(a));
        if (encontrado == referencia.celulas[a]) continue;
        // Counting goes on past the list: 20 differing cells give 8 entries and diferencas 20.
        if (c.primeiras.size() < Comparacao::maxPrimeiras)
            c.primeiras.push_back({static_cast<uint32_t>(a), referencia.celulas[a], encontrado});
        ++c.diferencas;
    }
    if (c.diferencas > 0) c.resultado = ResultadoComparacao::diferente;
    return c;
}

}  // namespace brivox::cli
