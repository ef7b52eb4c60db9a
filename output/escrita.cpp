/*
 * Replaces a file's whole content by writing a temporary file and renaming it over the target, so
 * whoever opens the path finds the old content or the new, not half of either. Failures reach the
 * caller as FalhaMontagem with the path and the system's error text. Once the temporary file
 * exists, each failure handled here removes it before throwing.
 */
#include "output/escrita.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/erros_sistema.hpp"
#include "engine/falha.hpp"
#include "engine/texto.hpp"

namespace brivox {

namespace {
[[noreturn]] void falhaArquivo(const std::string& caminho, int codigo) {
    std::string s{"Não foi possível gravar o arquivo "_w};
    s += deUtf8Fonte(caminho);
    s += ": ";
    s += deUtf8Fonte(textoErroSistema(codigo));
    throw FalhaMontagem(s);
}

// "a.mem" gives ".", "/a.mem" gives "/" and "x/a.mem" gives "x".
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

// Reading the process's file-creation mask means setting it and putting it back: done once, so two
// assemblies on two threads never see the mask at 0 in between.
mode_t mascaraCriacao() {
    static const mode_t mascara = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mascara;
}

mode_t modoNovoArquivo(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) == 0) return st.st_mode & 07777;
    return 0666 & ~mascaraCriacao();
}
}  // namespace

void escreveArquivoInteiro(const std::string& caminho, std::string_view conteudo) {
    if (caminho.empty()) falhaArquivo(caminho, ENOENT);
    // Beside the target because rename cannot cross file systems; mkstemp puts the real name over
    // the X's in place.
    std::string temporario = pastaDe(caminho) + "/." + nomeDe(caminho) + ".XXXXXX";
    const int fd = ::mkstemp(temporario.data());
    if (fd < 0) falhaArquivo(caminho, errno);

    // Takes the code by value: close and unlink may change errno.
    auto desiste = [&](int codigo) {
        ::close(fd);
        ::unlink(temporario.c_str());
        falhaArquivo(caminho, codigo);
    };
    const char* p = conteudo.data();
    std::size_t falta = conteudo.size();
    while (falta > 0) {
        const ssize_t n = ::write(fd, p, falta);
        if (n < 0) {
            if (errno == EINTR) continue;
            desiste(errno);
        }
        p += n;
        falta -= static_cast<std::size_t>(n);
    }
    // mkstemp creates the file as 0600. The target's mode must be read before the rename; a new
    // file under mask 022 gets 0644.
    if (::fchmod(fd, modoNovoArquivo(caminho)) != 0) desiste(errno);
    // A delayed write error can surface here; desiste would close fd twice.
    if (::close(fd) != 0) {
        const int codigo = errno;
        ::unlink(temporario.c_str());
        falhaArquivo(caminho, codigo);
    }
    if (::rename(temporario.c_str(), caminho.c_str()) != 0) {
        const int codigo = errno;
        ::unlink(temporario.c_str());
        falhaArquivo(caminho, codigo);
    }
}

}  // namespace brivox
