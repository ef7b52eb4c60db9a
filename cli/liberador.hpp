// The old files a batch replaces, let go by threads of their own.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "arquivos/escrita.hpp"

namespace brivox::cli {

// Handed to the writes of a run (escreveArquivoInteiro), it lets go the old files they replace on
// threads of its own, after the rename instead of inside it: a run that replaces thousands of files
// overlaps the device's waits with its own work and with each other. The new files are in place
// when each write returns, as without it.
class LiberadorSubstituidos final : public RecebeSubstituidos {
public:
    // Which folders' old files are held: by default those on local disk file systems. A network or
    // FUSE one keeps a file that is still open under a hidden name of its own until it is let go,
    // and tmpfs frees at once anyway.
    using Criterio = std::function<bool(const std::string& pasta)>;

    explicit LiberadorSubstituidos(unsigned tarefas = 8, Criterio seguraNaPasta = pastaEmDiscoLocal);
    // Returns when every old file handed over has been let go. The writes that were given this one
    // must all have returned.
    ~LiberadorSubstituidos();
    LiberadorSubstituidos(const LiberadorSubstituidos&) = delete;
    LiberadorSubstituidos& operator=(const LiberadorSubstituidos&) = delete;

    bool seguraEm(const std::string& pasta) override;
    void recebe(Descritor antigo) override;

    // How many old files were handed over so far.
    std::size_t recebidos() const;

    static bool pastaEmDiscoLocal(const std::string& pasta);

private:
    void trabalha();

    static constexpr std::size_t maxPendentes = 64, loteParaAcordar = 16;
    const unsigned maxTarefas_;
    const Criterio criterio_;
    mutable std::mutex m_;
    std::condition_variable haTrabalho_, haVaga_;
    std::vector<Descritor> pendentes_;
    std::size_t ociosas_ = 0, recebidos_ = 0;
    bool fim_ = false;
    std::map<std::string, bool> pastas_;  // the answer of the criterion, per folder
    // Last: they are joined before anything above goes.
    std::vector<std::jthread> tarefas_;
};

}  // namespace brivox::cli
