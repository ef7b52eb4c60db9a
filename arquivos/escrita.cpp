#include "arquivos/escrita.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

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

// What the new file takes from the one it replaces: its mode (a new file's where there is none),
// and whether it is a regular file (through a link), which an exchange may replace.
struct Substituido {
    mode_t modo;
    bool regular;
};

Substituido deStat(const struct stat& st) { return {static_cast<mode_t>(st.st_mode & 07777), S_ISREG(st.st_mode)}; }

Substituido substituidoEm(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) == 0) return deStat(st);
    return {static_cast<mode_t>(0666 & ~mascaraCriacao), false};
}

// The file at caminho as stat gives it. With segura the file is held open in antigo, as a path
// only (no access needed, and a FIFO does not block), so that its last reference can go after the
// new file takes its place.
Substituido substituidoEm(const std::string& caminho, bool segura, Descritor& antigo) {
    if (!segura) return substituidoEm(caminho);
    antigo = Descritor(::open(caminho.c_str(), O_PATH | O_CLOEXEC));
    if (antigo.aberto()) {
        struct stat st {};
        if (::fstat(antigo.fd(), &st) == 0) return deStat(st);
    } else if (errno == ENOENT) {
        return {static_cast<mode_t>(0666 & ~mascaraCriacao), false};
    }
    return substituidoEm(caminho);
}

// The temporary file beside the target, removed unless it was renamed onto the target.
struct Temporario {
    std::string caminho;
    bool renomeado = false;
    ~Temporario() {
        if (!renomeado) ::unlink(caminho.c_str());
    }
};

// All of the bytes, or errno.
int escreveTudo(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t falta = bytes.size();
    while (falta > 0) {
        const ssize_t n = ::write(fd, p, falta);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        falta -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes a file's parts on a thread of its own while the next part is made. Each part's buffer is
// exchanged with the one waiting slot's (the maker gets back one the writer is done with, or
// none); the maker waits only when the writer is still a whole part behind.
// Nothing is sent to the disk here: the file takes its place by an exchange (poeNoLugar), which
// does not write it out, and a listing replaced soon after (a run repeated) is dropped from memory
// cheaply only while it is not under write-out.
class EscritorParalelo {
public:
    explicit EscritorParalelo(int fd) : fd_(fd), fio_([this] { escreve(); }) {}
    ~EscritorParalelo() { termina(); }

    void entrega(ParteTexto& parte) {
        std::unique_lock trava(mutex_);
        livre_.wait(trava, [&] { return !cheio_; });
        std::swap(proximo_, parte);
        cheio_ = true;
        pronto_.notify_one();
    }
    // Waits for every part to be written; errno of the first failed write, or 0.
    int termina() {
        {
            std::lock_guard trava(mutex_);
            fim_ = true;
        }
        pronto_.notify_one();
        if (fio_.joinable()) fio_.join();
        return erro_;
    }

private:
    void escreve() {
        ParteTexto escrevendo;
        for (;;) {
            {
                std::unique_lock trava(mutex_);
                pronto_.wait(trava, [&] { return cheio_ || fim_; });
                if (!cheio_) return;
                std::swap(escrevendo, proximo_);
                cheio_ = false;
            }
            livre_.notify_one();
            if (erro_ != 0) continue;
            erro_ = escreveTudo(fd_, escrevendo.texto());
        }
    }

    const int fd_;
    std::mutex mutex_;
    std::condition_variable pronto_, livre_;
    ParteTexto proximo_;
    bool cheio_ = false, fim_ = false;
    int erro_ = 0;  // written by the writer only, read after the join
    std::thread fio_;
};

// Puts the whole temporary file in caminho's place. With trocaComAntigo, the old regular file is
// exchanged with it (renameat2 RENAME_EXCHANGE) and its name, now the temporary one, removed: ext4
// writes the whole new file out inside a rename that replaces a file, not inside an exchange (see
// Substituicao). A reader sees the old file or the new one, never neither. Otherwise, or where the
// file system cannot exchange, a plain rename.
void poeNoLugar(Temporario& temporario, const std::string& caminho, bool trocaComAntigo) {
    if (trocaComAntigo &&
        ::renameat2(AT_FDCWD, temporario.caminho.c_str(), AT_FDCWD, caminho.c_str(), RENAME_EXCHANGE) == 0) {
        temporario.renomeado = true;
        if (::unlink(temporario.caminho.c_str()) == 0 || errno == ENOENT) return;
        // Something else than the file looked at took its name meanwhile (a folder): put it back.
        const int codigo = errno;
        ::renameat2(AT_FDCWD, temporario.caminho.c_str(), AT_FDCWD, caminho.c_str(), RENAME_EXCHANGE);
        temporario.renomeado = false;
        falhaArquivo(caminho, codigo);
    }
    if (::rename(temporario.caminho.c_str(), caminho.c_str()) != 0) falhaArquivo(caminho, errno);
    temporario.renomeado = true;
}

// The temporary file beside caminho, filled by escreveConteudo(fd), put in caminho's place.
void escreveEmTemporario(const std::string& caminho, RecebeSubstituidos* substituidos, Substituicao substituicao,
                         const std::function<void(int)>& escreveConteudo);

}  // namespace

void escreveArquivoInteiro(const std::string& caminho, std::string_view conteudo, RecebeSubstituidos* substituidos,
                           Substituicao substituicao) {
    escreveEmTemporario(caminho, substituidos, substituicao, [&](int fd) {
        if (const int erro = escreveTudo(fd, conteudo)) falhaArquivo(caminho, erro);
    });
}

void escreveArquivoPorPartes(const std::string& caminho, const std::function<void(const EscreveParte&)>& produz,
                             RecebeSubstituidos* substituidos, Substituicao substituicao) {
    escreveEmTemporario(caminho, substituidos, substituicao, [&](int fd) {
        // A failure of produz ends the writer (its destructor) before the temporary file goes.
        EscritorParalelo escritor(fd);
        produz([&](ParteTexto& parte) { escritor.entrega(parte); });
        if (const int erro = escritor.termina()) falhaArquivo(caminho, erro);
    });
}

namespace {
void escreveEmTemporario(const std::string& caminho, RecebeSubstituidos* substituidos, Substituicao substituicao,
                         const std::function<void(int)>& escreveConteudo) {
    if (caminho.empty()) falhaArquivo(caminho, ENOENT);
    const std::string pasta = pastaDe(caminho);
    const bool segura = substituidos != nullptr && substituidos->seguraEm(pasta);
    std::string modelo = pasta + "/." + nomeDe(caminho) + ".XXXXXX";
    Descritor fd(::mkstemp(modelo.data()));
    if (!fd.aberto()) falhaArquivo(caminho, errno);
    Temporario temporario{std::move(modelo)};

    escreveConteudo(fd.fd());
    Descritor antigo;
    const Substituido velho = substituidoEm(caminho, segura, antigo);
    if (::fchmod(fd.fd(), velho.modo) != 0) falhaArquivo(caminho, errno);
    if (fd.fecha() != 0) falhaArquivo(caminho, errno);
    poeNoLugar(temporario, caminho, substituicao == Substituicao::troca && velho.regular);
    if (antigo.aberto()) substituidos->recebe(std::move(antigo));
}
}  // namespace

}  // namespace brivox
