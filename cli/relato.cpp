#include "cli/relato.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "arquivos/descritor.hpp"
#include "arquivos/leitura.hpp"
#include "arquivos/saidas_montagem.hpp"
#include "base/erros_sistema.hpp"
#include "base/falha.hpp"
#include "base/texto.hpp"
#include "cli/entregas.hpp"
#include "saidas/listagem_montagem.hpp"
#include "saidas/saida.hpp"

namespace brivox::cli {

namespace {

// The source's bytes; false with the failure written into the report.
bool leFonte(Relato& r, Descritor& fd, BytesFonte& bytes) {
    if (r.fonte == "-") {
        if (bytes.le(STDIN_FILENO)) return true;
        const int codigo = errno;
        r.codigoFalha = CodigoMensagem::leituraFonte;
        r.falha = "não foi possível ler a entrada padrão: " + textoErroSistema(codigo);
    } else {
        fd = Descritor(::open(r.fonte.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.aberto() && bytes.le(fd.fd())) return true;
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
        // The descriptor outlives the bytes: a mapped source's lease is on it.
        Descritor fd;
        BytesFonte bytes;
        if (!leFonte(r, fd, bytes) ||
            !recusaSeNaoTexto(r, {bytes.bytes().data(), bytes.bytes().size()}, estado.repartidor))
            return r;
        std::vector<CaractereForaDe1252> fora;
        const std::string_view texto(bytes.bytes().data(), deUtf8FonteNoLugar(bytes.bytes(), &fora, estado.repartidor));
        const auto linhas = divideLinhas(texto, estado.repartidor);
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
            auto monta = [&] {
                if (gravaArquivos)
                    montaEGrava(estado, linhas, r.maquina->indiceSeletor, foraDe1252, destino, substituidos);
                else
                    montar(estado, linhas, r.maquina->indiceSeletor, foraDe1252);
            };
            if (!listagem) {
                monta();
            } else {
                // Errors or not: the lines of an assembly with errors are worth seeing too. Written
                // as it is made, a large source's listing being several times its size; its file is
                // open while the assembly runs, which makes the rows of the lines pass 2 is done
                // with meanwhile (ListagemEmCurso). An assembly that fails leaves no listing.
                bool aberta = false;
                try {
                    escreveArquivoPorPartes(
                        destino.nomeArquivoListagem,
                        [&](const EscreveParte& escreve) {
                            aberta = true;
                            ListagemEmCurso emCurso(*r.maquina, linhas, estado.gravacao, estado.diagnosticos,
                                                    estado.tabSimbolos, foraDe1252, escreve);
                            estado.acompanha = &emCurso;
                            const std::unique_ptr<Estado, void (*)(Estado*)> solta(
                                &estado, [](Estado* e) { e->acompanha = nullptr; });
                            monta();
                            emCurso.conclui(estado.repartidor);
                        },
                        substituidos, Substituicao::troca);
                } catch (...) {
                    // A listing whose file could not even be begun: the assembly and its files
                    // first, as without it, then the listing's failure.
                    if (aberta) throw;
                    monta();
                    throw;
                }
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
