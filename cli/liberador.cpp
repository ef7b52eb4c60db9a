#include "cli/liberador.hpp"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <system_error>
#include <utility>

namespace brivox::cli {

LiberadorSubstituidos::LiberadorSubstituidos(unsigned tarefas, Criterio seguraNaPasta)
    : maxTarefas_(tarefas == 0 ? 1 : tarefas), criterio_(std::move(seguraNaPasta)) {}

LiberadorSubstituidos::~LiberadorSubstituidos() {
    {
        std::lock_guard trava(m_);
        fim_ = true;
    }
    haTrabalho_.notify_all();
    tarefas_.clear();  // joins them once the pending files are let go
}

bool LiberadorSubstituidos::pastaEmDiscoLocal(const std::string& pasta) {
    struct statfs fs {};
    if (::statfs(pasta.c_str(), &fs) != 0) return false;
    const auto tipo = static_cast<unsigned long>(fs.f_type);
    return tipo == EXT4_SUPER_MAGIC || tipo == XFS_SUPER_MAGIC || tipo == BTRFS_SUPER_MAGIC ||
           tipo == F2FS_SUPER_MAGIC || tipo == OVERLAYFS_SUPER_MAGIC;
}

bool LiberadorSubstituidos::seguraEm(const std::string& pasta) {
    {
        std::lock_guard trava(m_);
        if (const auto p = pastas_.find(pasta); p != pastas_.end()) return p->second;
    }
    const bool segura = criterio_ && criterio_(pasta);
    std::lock_guard trava(m_);
    pastas_.emplace(pasta, segura);
    return segura;
}

// Waits while many are pending, so that descriptors never run short. A thread is woken a batch at a
// time (the destructor wakes them for the last): one woken for every file takes the processor from
// the thread that replaces them, thousands of times in a batch.
void LiberadorSubstituidos::recebe(Descritor antigo) {
    std::unique_lock trava(m_);
    ++recebidos_;
    if (ociosas_ <= pendentes_.size() && tarefas_.size() < maxTarefas_) {
        try {
            tarefas_.emplace_back([this] { trabalha(); });
        } catch (const std::system_error&) {
            // The threads already there carry on; with none, it is let go here.
        }
    }
    if (tarefas_.empty()) return;
    haVaga_.wait(trava, [&] { return pendentes_.size() < maxPendentes; });
    pendentes_.push_back(std::move(antigo));
    const bool acorda = pendentes_.size() >= loteParaAcordar;
    trava.unlock();
    if (acorda) haTrabalho_.notify_one();
}

std::size_t LiberadorSubstituidos::recebidos() const {
    std::lock_guard trava(m_);
    return recebidos_;
}

void LiberadorSubstituidos::trabalha() {
    for (;;) {
        Descritor antigo;
        {
            std::unique_lock trava(m_);
            ++ociosas_;
            haTrabalho_.wait(trava, [&] { return fim_ || !pendentes_.empty(); });
            --ociosas_;
            if (pendentes_.empty()) return;
            antigo = std::move(pendentes_.back());
            pendentes_.pop_back();
        }
        haVaga_.notify_one();
        // The last reference to the replaced file: the kernel frees its blocks here.
        antigo.fecha();
    }
}

}  // namespace brivox::cli
