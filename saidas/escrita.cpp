#include "saidas/escrita.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/descritor.hpp"
#include "base/erros_sistema.hpp"
#include "base/falha.hpp"
#include "base/texto.hpp"

namespace brivox {

namespace {
[[noreturn]] void falhaArquivo(const std::string& caminho, int codigo) {
    std::string s{"Não foi possível gravar o arquivo "_w};
    s += deUtf8Fonte(caminho);
    s += ": ";
    s += deUtf8Fonte(textoErroSistema(codigo));
    throw FalhaMontagem(CodigoMensagem::gravacaoArquivo, s);
}

std::string pastaDe(const std::string& caminho) {
    const auto k = caminho.rfind('/');
    if (k == std::string::npos) return ".";
    if (k == 0) return "/";
    return caminho.substr(0, k);
}

std::string nomeDe(const std::string& caminho) {
    const auto k = caminho.rfind('/');
    return k == std::string::npos ? caminho : caminho.substr(k + 1);
}

// The process's file creation mask, read once at start: reading it means setting it, and two
// assemblies on threads would otherwise see each other's 0.
const mode_t mascaraCriacao = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}();

mode_t modoNovoArquivo(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) == 0) return st.st_mode & 07777;
    return 0666 & ~mascaraCriacao;
}

// The mode of the file at caminho as stat gives it, or a new file's when there is none. With segura
// the file is held open in antigo, as a path only (no access needed, and a FIFO does not block),
// so that its last reference can go after the rename.
mode_t modoDoSubstituido(const std::string& caminho, bool segura, Descritor& antigo) {
    if (!segura) return modoNovoArquivo(caminho);
    antigo = Descritor(::open(caminho.c_str(), O_PATH | O_CLOEXEC));
    if (antigo.aberto()) {
        struct stat st {};
        if (::fstat(antigo.fd(), &st) == 0) return st.st_mode & 07777;
    } else if (errno == ENOENT) {
        return 0666 & ~mascaraCriacao;
    }
    return modoNovoArquivo(caminho);
}

// The temporary file beside the target, removed unless it was renamed onto the target.
struct Temporario {
    std::string caminho;
    bool renomeado = false;
    ~Temporario() {
        if (!renomeado) ::unlink(caminho.c_str());
    }
};

std::atomic<LiberadorSubstituidos::Fila*> liberadorAtivo{nullptr};
}  // namespace

struct LiberadorSubstituidos::Fila {
    explicit Fila(unsigned maxTarefas) : maxTarefas(maxTarefas) {}

    // Whether the old files of the folder may be held past the rename. Only on local disk file
    // systems: a network or FUSE one keeps a file that is still open under a hidden name of its
    // own until it is let go, and tmpfs frees at once anyway.
    bool seguraEm(const std::string& pasta) {
        {
            std::lock_guard trava(m);
            if (const auto p = pastas.find(pasta); p != pastas.end()) return p->second;
        }
        struct statfs fs {};
        bool local = false;
        if (::statfs(pasta.c_str(), &fs) == 0) {
            const auto tipo = static_cast<unsigned long>(fs.f_type);
            local = tipo == EXT4_SUPER_MAGIC || tipo == XFS_SUPER_MAGIC || tipo == BTRFS_SUPER_MAGIC ||
                    tipo == F2FS_SUPER_MAGIC || tipo == OVERLAYFS_SUPER_MAGIC;
        }
        std::lock_guard trava(m);
        pastas.emplace(pasta, local);
        return local;
    }

    // Takes the old file's descriptor, unless no thread could be started: the caller then lets it
    // go itself. Waits while many are pending, so that descriptors never run short. A thread is
    // woken a batch at a time (the destructor wakes them for the last): one woken for every file
    // takes the processor from the thread that replaces them, thousands of times in a batch.
    void entrega(Descritor& antigo) {
        std::unique_lock trava(m);
        if (ociosas <= pendentes.size() && tarefas.size() < maxTarefas) {
            try {
                tarefas.emplace_back([this] { trabalha(); });
            } catch (const std::system_error&) {
                // The threads already there carry on; with none the caller closes it.
            }
        }
        if (tarefas.empty()) return;
        haVaga.wait(trava, [&] { return pendentes.size() < maxPendentes; });
        pendentes.push_back(std::move(antigo));
        const bool acorda = pendentes.size() >= loteParaAcordar;
        trava.unlock();
        if (acorda) haTrabalho.notify_one();
    }

    void trabalha() {
        for (;;) {
            Descritor antigo;
            {
                std::unique_lock trava(m);
                ++ociosas;
                haTrabalho.wait(trava, [&] { return fim || !pendentes.empty(); });
                --ociosas;
                if (pendentes.empty()) return;
                antigo = std::move(pendentes.back());
                pendentes.pop_back();
            }
            haVaga.notify_one();
            // The last reference to the replaced file: the kernel frees its blocks here.
            antigo.fecha();
        }
    }

    static constexpr std::size_t maxPendentes = 64, loteParaAcordar = 16;
    const unsigned maxTarefas;
    std::mutex m;
    std::condition_variable haTrabalho, haVaga;
    std::vector<Descritor> pendentes;
    std::vector<std::jthread> tarefas;
    std::size_t ociosas = 0;
    bool fim = false;
    std::map<std::string, bool> pastas;
};

LiberadorSubstituidos::LiberadorSubstituidos(unsigned tarefas)
    : fila_(std::make_unique<Fila>(tarefas == 0 ? 1 : tarefas)) {
    Fila* nenhum = nullptr;
    liberadorAtivo.compare_exchange_strong(nenhum, fila_.get());
}

LiberadorSubstituidos::~LiberadorSubstituidos() {
    Fila* este = fila_.get();
    liberadorAtivo.compare_exchange_strong(este, nullptr);
    {
        std::lock_guard trava(fila_->m);
        fila_->fim = true;
    }
    fila_->haTrabalho.notify_all();
    fila_->tarefas.clear();  // joins them once the pending files are let go
}

void escreveArquivoInteiro(const std::string& caminho, std::string_view conteudo) {
    if (caminho.empty()) falhaArquivo(caminho, ENOENT);
    const std::string pasta = pastaDe(caminho);
    LiberadorSubstituidos::Fila* liberador = liberadorAtivo.load(std::memory_order_acquire);
    if (liberador != nullptr && !liberador->seguraEm(pasta)) liberador = nullptr;
    std::string modelo = pasta + "/." + nomeDe(caminho) + ".XXXXXX";
    Descritor fd(::mkstemp(modelo.data()));
    if (!fd.aberto()) falhaArquivo(caminho, errno);
    Temporario temporario{std::move(modelo)};

    const char* p = conteudo.data();
    std::size_t falta = conteudo.size();
    while (falta > 0) {
        const ssize_t n = ::write(fd.fd(), p, falta);
        if (n < 0) {
            if (errno == EINTR) continue;
            falhaArquivo(caminho, errno);
        }
        p += n;
        falta -= static_cast<std::size_t>(n);
    }
    Descritor antigo;
    const mode_t modo = modoDoSubstituido(caminho, liberador != nullptr, antigo);
    if (::fchmod(fd.fd(), modo) != 0) falhaArquivo(caminho, errno);
    // ext4 starts writing the new file out inside a rename that replaces one, holding the folder
    // (and the other tasks of a batch writing there) the while: started here, outside it, the
    // rename finds it done. Only a start, as ext4's own: it neither waits nor changes what a
    // crash can leave.
    if (liberador != nullptr) ::sync_file_range(fd.fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
    if (fd.fecha() != 0) falhaArquivo(caminho, errno);
    if (::rename(temporario.caminho.c_str(), caminho.c_str()) != 0) falhaArquivo(caminho, errno);
    temporario.renomeado = true;
    if (antigo.aberto()) liberador->entrega(antigo);
}

}  // namespace brivox
