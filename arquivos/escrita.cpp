#include "arquivos/escrita.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

}  // namespace

void escreveArquivoInteiro(const std::string& caminho, std::string_view conteudo, RecebeSubstituidos* substituidos) {
    escreveArquivoPorPartes(
        caminho, [&](const EscreveParte& escreve) { escreve(conteudo); }, substituidos);
}

void escreveArquivoPorPartes(const std::string& caminho, const std::function<void(const EscreveParte&)>& produz,
                             RecebeSubstituidos* substituidos) {
    if (caminho.empty()) falhaArquivo(caminho, ENOENT);
    const std::string pasta = pastaDe(caminho);
    const bool segura = substituidos != nullptr && substituidos->seguraEm(pasta);
    std::string modelo = pasta + "/." + nomeDe(caminho) + ".XXXXXX";
    Descritor fd(::mkstemp(modelo.data()));
    if (!fd.aberto()) falhaArquivo(caminho, errno);
    Temporario temporario{std::move(modelo)};

    produz([&](std::string_view parte) {
        const char* p = parte.data();
        std::size_t falta = parte.size();
        while (falta > 0) {
            const ssize_t n = ::write(fd.fd(), p, falta);
            if (n < 0) {
                if (errno == EINTR) continue;
                falhaArquivo(caminho, errno);
            }
            p += n;
            falta -= static_cast<std::size_t>(n);
        }
    });
    Descritor antigo;
    const mode_t modo = modoDoSubstituido(caminho, segura, antigo);
    if (::fchmod(fd.fd(), modo) != 0) falhaArquivo(caminho, errno);
    if (fd.fecha() != 0) falhaArquivo(caminho, errno);
    if (::rename(temporario.caminho.c_str(), caminho.c_str()) != 0) falhaArquivo(caminho, errno);
    temporario.renomeado = true;
    if (antigo.aberto()) substituidos->recebe(std::move(antigo));
}

}  // namespace brivox
