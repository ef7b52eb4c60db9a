#include "cli/lote.hpp"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "arquivos/repartidor.hpp"
#include "base/erros_sistema.hpp"
#include "base/falha.hpp"
#include "cli/entregas.hpp"
#include "cli/liberador.hpp"
#include "cli/relatorio.hpp"
#include "cli/relato.hpp"

namespace brivox::cli {

namespace {

namespace fs = std::filesystem;

Relato falhaSemMontagem(const std::string& fonte, const Opcoes& opcoes, const std::exception& e) {
    Relato r;
    r.fonte = fonte;
    r.maquina = &maquinaDaFonte(opcoes, fonte);
    r.status = statusFalha;
    r.codigoFalha = codigoDaFalha(e);
    r.falha = textoExcecao(e);
    return r;
}

// The report of the source: refused, or assembled with the state (made on first use).
// A large source's assembly spreads over the threads of repartidor, when given.
Relato relataFonte(std::size_t i, const Opcoes& opcoes, const std::vector<Recusa>& recusas,
                   std::unique_ptr<Estado>& estado, RecebeSubstituidos* substituidos,
                   Repartidor* repartidor = nullptr) {
    const std::string& fonte = opcoes.fontes[i];
    if (!recusas[i].texto.empty()) return relatoRecusado(fonte, opcoes, recusas[i]);
    try {
        if (!estado) {
            estado = std::make_unique<Estado>();
            estado->repartidor = repartidor;
        }
        return montaFonte(fonte, opcoes, *estado, substituidos);
    } catch (const std::exception& e) {
        return falhaSemMontagem(fonte, opcoes, e);
    }
}

// N workers take the sources in order; the main thread reports each one as soon as it and all
// before it are done. A worker never runs more than a few sources ahead of the report, so the
// reports held at once stay few however many sources there are.
class Paralelo {
public:
    Paralelo(const Opcoes& opcoes, const std::vector<Recusa>& recusas, Relatorio& relatorio,
             RecebeSubstituidos* substituidos)
        : opcoes_(opcoes),
          recusas_(recusas),
          relatorio_(relatorio),
          substituidos_(substituidos),
          relatos_(opcoes.fontes.size()) {}

    // Returns once every worker has ended, failures included.
    void executa(unsigned tarefas) {
        janela_ = 4 * static_cast<std::size_t>(tarefas);
        std::vector<std::jthread> trabalhadores;
        try {
            for (unsigned k = 0; k < tarefas; ++k) trabalhadores.emplace_back([this] { trabalha(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for still finish the run; none at all, and the caller's
            // handler reports it.
            if (trabalhadores.empty()) throw;
        }
        try {
            for (std::size_t i = 0; i < relatos_.size(); ++i) {
                Relato r;
                {
                    std::unique_lock trava(m_);
                    prontos_.wait(trava, [&] { return relatos_[i].has_value(); });
                    r = std::move(*relatos_[i]);
                    relatos_[i].reset();
                    relatados_ = i + 1;
                }
                livres_.notify_all();
                relatorio_.arquivo(r);
            }
        } catch (...) {
            {
                std::lock_guard trava(m_);
                parar_ = true;
            }
            livres_.notify_all();
            throw;
        }
    }

private:
    void trabalha() {
        std::unique_ptr<Estado> estado;
        for (;;) {
            std::size_t i;
            {
                std::unique_lock trava(m_);
                livres_.wait(trava,
                             [&] { return parar_ || proximo_ >= relatos_.size() || proximo_ < relatados_ + janela_; });
                if (parar_ || proximo_ >= relatos_.size()) return;
                i = proximo_++;
            }
            Relato r = relataFonte(i, opcoes_, recusas_, estado, substituidos_);
            {
                std::lock_guard trava(m_);
                relatos_[i] = std::move(r);
            }
            prontos_.notify_one();
        }
    }

    const Opcoes& opcoes_;
    const std::vector<Recusa>& recusas_;
    Relatorio& relatorio_;
    RecebeSubstituidos* const substituidos_;
    std::mutex m_;
    std::condition_variable prontos_, livres_;
    std::vector<std::optional<Relato>> relatos_;
    std::size_t proximo_ = 0, relatados_ = 0, janela_ = 0;
    bool parar_ = false;
};

// Every source, one after another or N at a time; every write is over when it returns.
void montaTodas(const Opcoes& opcoes, const std::vector<Recusa>& recusas, Relatorio& relatorio,
                RecebeSubstituidos* substituidos) {
    const auto tarefas = static_cast<unsigned>(std::min<std::size_t>(opcoes.tarefas, opcoes.fontes.size()));
    if (tarefas <= 1) {
        // One source at a time: the processors the sources do not take serve each one's assembly.
        RepartidorEmThreads repartidor;
        std::unique_ptr<Estado> estado;
        for (std::size_t i = 0; i < opcoes.fontes.size(); ++i)
            relatorio.arquivo(relataFonte(i, opcoes, recusas, estado, substituidos, &repartidor));
    } else {
        Paralelo(opcoes, recusas, relatorio, substituidos).executa(tarefas);
    }
}

}  // namespace

int executaLote(const Opcoes& opcoes) {
    if (!opcoes.pastaSaidas.empty() && !opcoes.semArquivos) {
        std::error_code ec;
        fs::create_directories(opcoes.pastaSaidas, ec);
        if (ec) {
            falha("não foi possível criar a pasta " + opcoes.pastaSaidas + ": " + textoErroSistema(ec.value()));
            return statusFalha;
        }
    }
    const std::vector<Recusa> recusas = recusasDoLote(opcoes);
    Relatorio relatorio(opcoes);
    try {
        if (opcoes.varias() && !opcoes.semArquivos) {
            // A grader's batch replaces the outputs of its last run, thousands of files at a time.
            LiberadorSubstituidos liberador;
            montaTodas(opcoes, recusas, relatorio, &liberador);
        } else {
            montaTodas(opcoes, recusas, relatorio, nullptr);
        }
    } catch (const std::exception& e) {
        // The run stops, but what was reported is ended as a whole document.
        relatorio.interrompe(textoExcecao(e));
    }
    return relatorio.fim();
}

}  // namespace brivox::cli
