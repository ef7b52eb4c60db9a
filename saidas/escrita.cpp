#include "saidas/escrita.hpp"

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
    throw FalhaMontagem(s);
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

mode_t modoNovoArquivo(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}
}  // namespace

void escreveArquivoInteiro(const std::string& caminho, std::string_view conteudo) {
    if (caminho.empty()) falhaArquivo(caminho, ENOENT);
    std::string temporario = pastaDe(caminho) + "/." + nomeDe(caminho) + ".XXXXXX";
    const int fd = ::mkstemp(temporario.data());
    if (fd < 0) falhaArquivo(caminho, errno);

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
    if (::fchmod(fd, modoNovoArquivo(caminho)) != 0) desiste(errno);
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
