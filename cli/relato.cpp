#include "cli/relato.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "arquivos/descritor.hpp"
#include "arquivos/saidas_montagem.hpp"
#include "base/erros_sistema.hpp"
#include "base/falha.hpp"
#include "base/texto.hpp"
#include "cli/entregas.hpp"
#include "saidas/listagem_montagem.hpp"
#include "saidas/saida.hpp"

namespace brivox::cli {

namespace {

// A source's bytes, in a buffer taken without clearing it: read() fills what is used of it.
struct BytesFonte {
    std::unique_ptr<char[]> b;
    std::size_t sala = 0, tamanho = 0;

    void cresce(std::size_t n) {
        std::unique_ptr<char[]> novo(new char[n]);
        if (tamanho > 0) std::memcpy(novo.get(), b.get(), tamanho);
        b = std::move(novo);
        sala = n;
    }
};

// A regular file is read into a buffer of its size, taken once; the byte past it only sees the
// end of the file (or that it grew). A pipe's buffer grows by doubling.
bool leTudo(int fd, BytesFonte& bytes) {
    struct stat st {};
    std::size_t tamanho = 1 << 16;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        tamanho = static_cast<std::size_t>(st.st_size) + 1;
    bytes.cresce(tamanho);
    for (;;) {
        if (bytes.tamanho == bytes.sala) bytes.cresce(2 * bytes.sala);
        const ssize_t n = ::read(fd, bytes.b.get() + bytes.tamanho, bytes.sala - bytes.tamanho);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.tamanho += static_cast<std::size_t>(n);
    }
    return true;
}

// The source's bytes; false with the failure written into the report.
bool leFonte(Relato& r, BytesFonte& bytes) {
    if (r.fonte == "-") {
        if (leTudo(STDIN_FILENO, bytes)) return true;
        const int codigo = errno;
        r.codigoFalha = CodigoMensagem::leituraFonte;
        r.falha = "não foi possível ler a entrada padrão: " + textoErroSistema(codigo);
    } else {
        const Descritor fd(::open(r.fonte.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.aberto() && leTudo(fd.fd(), bytes)) return true;
        const int codigo = errno;
        r.codigoFalha = CodigoMensagem::leituraFonte;
        r.falha = "não foi possível ler " + r.fonte + ": " + textoErroSistema(codigo);
    }
    r.falhaDeLeitura = true;
    r.status = statusFalha;
    return false;
}

}  // namespace

Relato montaFonte(const std::string& fonte, const Opcoes& opcoes, Estado& estado, RecebeSubstituidos* substituidos) {
    Relato r;
    r.fonte = fonte;
    r.maquina = &maquinaDaFonte(opcoes, fonte);
    try {
        BytesFonte bytes;
        if (!leFonte(r, bytes) || !recusaSeNaoTexto(r, {bytes.b.get(), bytes.tamanho})) return r;
        std::vector<CaractereForaDe1252> fora;
        const std::string_view texto(bytes.b.get(),
                                     deUtf8FonteNoLugar(std::span<char>(bytes.b.get(), bytes.tamanho), &fora));
        const auto linhas = divideLinhas(texto);
        const auto foraDe1252 = foraDe1252PorLinha(texto, linhas, fora);

        const bool entradaPadrao = fonte == "-";
        DestinoSaidas destino;
        destino.nomeArquivoFonte = entradaPadrao ? std::string() : fonte;
        destino.nomeArquivoMem = imagemDaFonte(opcoes, fonte, *r.maquina);
        const bool gravaArquivos = !opcoes.semArquivos;
        // The listing goes beside the image unless named; from standard input, beside the image's
        // default name, as the image itself.
        const bool listagem = opcoes.listagem && gravaArquivos;
        estado.gravaListagem = listagem;
        destino.nomeArquivoListagem = !listagem ? std::string()
                                      : !opcoes.arquivoListagem.empty()
                                          ? opcoes.arquivoListagem
                                          : nomeListagemMontagem(nomeImagem(*r.maquina, destino.nomeArquivoMem));
        estado.diagnosticos.numErros = 0;
        bool listagemGravada = false;
        try {
            // Without files the assembly still runs and reports in full: a grader's verdict only.
            if (gravaArquivos)
                montaEGrava(estado, linhas, r.maquina->indiceSeletor, foraDe1252, destino, substituidos);
            else
                montar(estado, linhas, r.maquina->indiceSeletor, foraDe1252);
            // Errors or not: the lines of an assembly with errors are worth seeing too.
            if (listagem) {
                // Written as it is made: a large source's listing is several times its size.
                escreveArquivoPorPartes(
                    destino.nomeArquivoListagem,
                    [&](const EscreveParte& escreve) {
                        produzListagemMontagem(*r.maquina, linhas, estado.gravacao, estado.diagnosticos,
                                               estado.tabSimbolos, foraDe1252, escreve, estado.repartidor);
                    },
                    substituidos, Substituicao::troca);
                listagemGravada = true;
            }
        } catch (const FalhaMontagem& e) {
            r.falha = paraUtf8(e.what());
            r.codigoFalha = e.codigo();
            r.linhaFalha = e.linha();
            r.status = statusFalha;
        }
        r.mensagens = std::move(estado.diagnosticos.mensagens);
        r.numErros = estado.diagnosticos.numErros;
        if (r.status != statusFalha) {
            r.status = r.numErros == 0 ? 0 : 1;
            if (r.status == 0 && gravaArquivos)
                r.saidas = {nomeImagem(*r.maquina, destino.nomeArquivoMem), nomeListagem(destino.nomeArquivoMem)};
            if (listagemGravada) r.saidas.push_back(destino.nomeArquivoListagem);
            if (!opcoes.mapa.empty()) r.memoria = std::make_unique<Memoria>(estado.memoria);
            if (opcoes.referencia && r.status == 0) comparaComReferencia(*opcoes.referencia, estado.memoria, r);
        }
    } catch (const std::exception& e) {
        r.status = statusFalha;
        r.codigoFalha = codigoDaFalha(e);
        r.falha = textoExcecao(e);
    }
    return r;
}

}  // namespace brivox::cli
