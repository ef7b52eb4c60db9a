#include "montagem/montador.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <mutex>
#include <vector>

#include "base/separador.hpp"
#include "montagem/passos.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"

namespace brivox {

std::string_view linhaSucesso() { return " Código gerado sem erros "_w; }

void inicializaMontagem(Estado& estado) {
    estado.diagnosticos.limpa();
    estado.memoria.zera();
    estado.tabSimbolos.limpa();
    estado.tabInstrucoes.limpa();
    estado.gravacao.comeca(0, 0);
}

namespace {
// The fewest lines a part of pass 1's line-local work takes to itself: below that, starting a thread
// costs about what the part saves.
constexpr std::size_t linhasPorParte = std::size_t{1} << 15;

// How many parts a thread's share of the source is cut into: the pass that follows the parts waits
// less for the last ones.
constexpr std::size_t partesPorVia = 2;

// Parts done in order of their index by whoever is free: the threads take the next part not yet
// taken (trabalha), and the pass that reads them in order waits for a part (espera), or takes the
// next one itself while the part it waits for is not ready, so that it never waits for a part
// that no thread has taken.
class EmOrdem {
public:
    explicit EmOrdem(std::size_t n) : n_(n), prontas_(n), falhas_(n) {}

    template <class F> void trabalha(F& tarefa) {
        for (std::size_t p; !parar_.load(std::memory_order_relaxed) && (p = proxima_.fetch_add(1)) < n_;)
            faz(p, tarefa);
    }

    // Returns once part p is done; throws what doing it threw.
    template <class F> void espera(std::size_t p, F& tarefa) {
        for (;;) {
            {
                std::unique_lock trava(m_);
                if (prontas_[p]) break;
            }
            const std::size_t q = proxima_.fetch_add(1);
            if (q < n_) {
                faz(q, tarefa);
                continue;
            }
            // Taken by a thread that is doing it: a wait that sleeps, not one that spins.
            std::unique_lock trava(m_);
            feita_.wait(trava, [&] { return prontas_[p] != 0; });
            break;
        }
        if (falhas_[p]) std::rethrow_exception(falhas_[p]);
    }

    // The reader's end: whether it went to the end. esperaFim returns it once it is said.
    void termina(bool inteiro) {
        parar_.store(!inteiro, std::memory_order_relaxed);
        {
            std::lock_guard trava(m_);
            fim_ = inteiro ? 1 : 2;
        }
        feita_.notify_all();
    }
    bool esperaFim() {
        std::unique_lock trava(m_);
        feita_.wait(trava, [&] { return fim_ != 0; });
        return fim_ == 1;
    }

private:
    template <class F> void faz(std::size_t p, F& tarefa) {
        std::exception_ptr falha;
        try {
            tarefa(p);
        } catch (...) {
            falha = std::current_exception();
        }
        {
            std::lock_guard trava(m_);
            falhas_[p] = falha;
            prontas_[p] = 1;
        }
        feita_.notify_all();
    }

    const std::size_t n_;
    std::atomic<std::size_t> proxima_{0};
    std::atomic<bool> parar_{false};
    std::mutex m_;
    std::condition_variable feita_;
    std::vector<uint8_t> prontas_;  // under m_, as falhas_ and fim_
    std::vector<std::exception_ptr> falhas_;
    int fim_ = 0;
};

// One error per line that holds a character outside Windows-1252 before its comment (a comment may
// hold anything), naming the first such character: the '?' that stands for it would otherwise
// assemble as if the student had typed it.
void reportaForaDe1252(Diagnosticos& d, const Linhas& linhas, std::span<const ForaDe1252NaLinha> fora) {
    int32_t ultimaReportada = -1;
    for (const ForaDe1252NaLinha& c : fora) {
        if (c.indiceLinha == ultimaReportada || c.indiceLinha < 0 ||
            static_cast<std::size_t>(c.indiceLinha) >= linhas.size())
            continue;
        if (c.coluna >= semComentario(linhas[static_cast<std::size_t>(c.indiceLinha)]).size()) continue;
        char codigo[16];
        std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(c.codigo));
        erro(d, CodigoMensagem::caractereForaDe1252, c.indiceLinha + 1,
             {"Caractere não representável em 8 bits: "_w, codigo});
        ultimaReportada = c.indiceLinha;
    }
}
}  // namespace

int32_t executaPassos(Estado& estado, const DescricaoMaquina& maquina, const Linhas& linhas,
                      std::span<const ForaDe1252NaLinha> foraDe1252) {
    carregaTabelaInstrucoes(estado.tabInstrucoes, maquina.chave);
    estado.diagnosticos.numErros = 0;
    reportaForaDe1252(estado.diagnosticos, linhas, foraDe1252);
    // Pass 2 stores through the emitter, which feeds the image and, when asked for, the record.
    GravacaoLinhas* const gravacao = estado.gravaListagem ? &estado.gravacao : nullptr;
    if (gravacao) gravacao->comeca(maquina.tamanhoMemoria, linhas.size());
    Emissor emissor(estado.memoria, gravacao);
    ContextoMontagem ctx{maquina, emissor, estado.tabSimbolos, estado.tabInstrucoes, estado.diagnosticos};
    const std::size_t numLinhas = linhas.size();
    Repartidor* const repartidor = estado.repartidor;
    const std::size_t numPartes = partesPara(repartidor, numLinhas, linhasPorParte, partesPorVia);
    std::vector<CortesLinhas> partes(numPartes);
    auto prepara = [&](std::size_t p) {
        preparaParte(maquina, estado.tabInstrucoes, linhas, numLinhas * p / numPartes, numLinhas * (p + 1) / numPartes,
                     partes[p]);
    };
    if (numPartes == 1) {
        // Pass 2 reads pass 1's cuts of the lines instead of splitting them again. One call of
        // each pass, so that they stay inlined.
        primeiroPasso(ctx, linhas, partes[0]);
        segundoPasso(ctx, linhas, partes);
        return estado.diagnosticos.numErros;
    }
    // Spread over the edge's threads: the others fill the parts in turn while this one runs pass
    // 1 over each part as it is ready; once pass 1 is over they look up the parts' symbols, and
    // pass 2 follows them likewise. Every message comes from the two passes, in order.
    // With the record, the threads first give its memory ahead of pass 2, which would otherwise
    // meet a page fault every 340 lines.
    EmOrdem preparadas(numPartes), povoadas(gravacao ? numPartes : 0), buscadas(numPartes);
    // The values' room is given for the settled lines' bytes, the least pass 2 stores, once pass 1
    // has counted them; its place is taken on this thread before pass 2 may move it.
    GravacaoLinhas::AGravar aGravar;
    auto povoa = [&](std::size_t p) { GravacaoLinhas::povoa(aGravar, p, numPartes); };
    auto busca = [&](std::size_t p) { partes[p].buscaSimbolos(linhas, estado.tabSimbolos); };
    // What the edge makes of the record meanwhile follows pass 2 part by part, on the threads done
    // with the rest.
    AcompanhaSegundoPasso* const acompanha = gravacao ? estado.acompanha : nullptr;
    repartidor->executa(repartidor->vias(), [&](std::size_t via) {
        if (via > 0) {
            preparadas.trabalha(prepara);
            if (preparadas.esperaFim()) {
                povoadas.trabalha(povoa);
                buscadas.trabalha(busca);
                if (acompanha) acompanha->trabalha();
            }
            return;
        }
        try {
            primeiroPasso(ctx, linhas, partes, [&](std::size_t p) { preparadas.espera(p, prepara); });
        } catch (...) {
            preparadas.termina(false);
            throw;
        }
        if (gravacao) {
            std::size_t bytes = 0;
            for (const CortesLinhas& parte : partes) bytes += parte.bytesAssentados();
            aGravar = gravacao->aGravar(numLinhas, bytes);
        }
        preparadas.termina(true);
        try {
            segundoPasso(ctx, linhas, partes, [&](std::size_t p) {
                buscadas.espera(p, busca);
                // Pass 2 is done with the part before: its memory goes now, not with the others at
                // the end, which keeps the peak down while the listing is made meanwhile.
                if (p > 0) partes[p - 1].libera();
                if (acompanha) acompanha->prontas(partes[p].de());
            });
        } catch (...) {
            if (acompanha) acompanha->termina(false);
            throw;
        }
        if (acompanha) acompanha->termina(true);
    });
    return estado.diagnosticos.numErros;
}

void montar(Estado& estado, const Linhas& linhas, int indiceSeletor, std::span<const ForaDe1252NaLinha> foraDe1252) {
    inicializaMontagem(estado);
    const DescricaoMaquina* maquina = maquinaPorIndice(indiceSeletor);
    if (maquina == nullptr) return;
    if (executaPassos(estado, *maquina, linhas, foraDe1252) == 0)
        nota(estado.diagnosticos, CodigoMensagem::codigoGerado, linhaSucesso());
}

}  // namespace brivox
