#include "cli/lote.hpp"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "base/erros_sistema.hpp"
#include "base/falha.hpp"
#include "cli/liberador.hpp"
#include "cli/relatorio.hpp"
#include "cli/relato.hpp"
#include "saidas/listagem_montagem.hpp"
#include "saidas/saida.hpp"

namespace brivox::cli {

namespace {

namespace fs = std::filesystem;

// The same file under two spellings ("a.vid", "./a.vid", through a linked folder) gives the same
// key. Each folder is resolved once: a grader's thousand sources sit in a few folders.
class ChavesArquivo {
public:
    std::string chave(const std::string& caminho) {
        const fs::path p(caminho);
        const auto [pasta, nova] = pastas_.try_emplace(p.parent_path().string());
        if (nova) {
            std::error_code ec;
            const fs::path absoluta = fs::absolute(pasta->first.empty() ? fs::path(".") : fs::path(pasta->first), ec);
            fs::path canonica = fs::weakly_canonical(absoluta, ec);
            if (ec) canonica = absoluta.lexically_normal();
            pasta->second = canonica.string();
        }
        return pasta->second + "/" + p.filename().string();
    }

private:
    std::map<std::string, std::string> pastas_;
};

// With several sources, no file may be written twice in one run, nor over another source before it
// is read: such a run is refused before anything is assembled.
bool saidasSeparadas(const Opcoes& opcoes) {
    if (!opcoes.varias() || opcoes.semArquivos) return true;
    ChavesArquivo chaves;
    std::map<std::string, std::size_t> fontes, saidas;
    for (std::size_t i = 0; i < opcoes.fontes.size(); ++i) fontes.emplace(chaves.chave(opcoes.fontes[i]), i);
    for (std::size_t i = 0; i < opcoes.fontes.size(); ++i) {
        const std::string& fonte = opcoes.fontes[i];
        const std::string imagem = derivaNomeArquivoMem(fonte);
        std::vector<std::string> saidasDaFonte{imagem, nomeListagem(imagem)};
        if (opcoes.listagem) saidasDaFonte.push_back(nomeListagemMontagem(imagem));
        for (const std::string& saida : saidasDaFonte) {
            const std::string chave = chaves.chave(saida);
            if (const auto f = fontes.find(chave); f != fontes.end() && f->second != i) {
                falha(fonte + " gravaria " + saida + " sobre o fonte " + opcoes.fontes[f->second]);
                return false;
            }
            if (const auto [s, nova] = saidas.emplace(chave, i); !nova) {
                falha(opcoes.fontes[s->second] + " e " + fonte + " gravariam o mesmo arquivo " + saida);
                return false;
            }
        }
    }
    return true;
}

Relato falhaSemMontagem(const std::string& fonte, const Opcoes& opcoes, const std::exception& e) {
    Relato r;
    r.fonte = fonte;
    r.maquina = &maquinaDaFonte(opcoes, fonte);
    r.status = statusFalha;
    r.codigoFalha = codigoDaFalha(e);
    r.falha = textoExcecao(e);
    return r;
}

// N workers take the sources in order; the main thread reports each one as soon as it and all
// before it are done. A worker never runs more than a few sources ahead of the report, so the
// reports held at once stay few however many sources there are.
class Paralelo {
public:
    Paralelo(const Opcoes& opcoes, Relatorio& relatorio, RecebeSubstituidos* substituidos)
        : opcoes_(opcoes), relatorio_(relatorio), substituidos_(substituidos), relatos_(opcoes.fontes.size()) {}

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
            const std::string& fonte = opcoes_.fontes[i];
            Relato r;
            try {
                if (!estado) estado = std::make_unique<Estado>();
                r = montaFonte(fonte, opcoes_, *estado, substituidos_);
            } catch (const std::exception& e) {
                r = falhaSemMontagem(fonte, opcoes_, e);
            }
            {
                std::lock_guard trava(m_);
                relatos_[i] = std::move(r);
            }
            prontos_.notify_one();
        }
    }

    const Opcoes& opcoes_;
    Relatorio& relatorio_;
    RecebeSubstituidos* const substituidos_;
    std::mutex m_;
    std::condition_variable prontos_, livres_;
    std::vector<std::optional<Relato>> relatos_;
    std::size_t proximo_ = 0, relatados_ = 0, janela_ = 0;
    bool parar_ = false;
};

// Every source, one after another or N at a time; every write is over when it returns.
void montaTodas(const Opcoes& opcoes, Relatorio& relatorio, RecebeSubstituidos* substituidos) {
    const auto tarefas = static_cast<unsigned>(std::min<std::size_t>(opcoes.tarefas, opcoes.fontes.size()));
    if (tarefas <= 1) {
        const auto estado = std::make_unique<Estado>();
        for (const auto& fonte : opcoes.fontes) relatorio.arquivo(montaFonte(fonte, opcoes, *estado, substituidos));
    } else {
        Paralelo(opcoes, relatorio, substituidos).executa(tarefas);
    }
}

}  // namespace

int executaLote(const Opcoes& opcoes) {
    if (!saidasSeparadas(opcoes)) return statusFalha;
    Relatorio relatorio(opcoes);
    if (opcoes.varias() && !opcoes.semArquivos) {
        // A grader's batch replaces the outputs of its last run, thousands of files at a time.
        LiberadorSubstituidos liberador;
        montaTodas(opcoes, relatorio, &liberador);
    } else {
        montaTodas(opcoes, relatorio, nullptr);
    }
    return relatorio.fim();
}

}  // namespace brivox::cli
