// A source's bytes: mapped under a read lease from BytesFonte::menorMapeado bytes on, read below
// that or where the lease cannot be had; the same bytes either way, and never the file changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "../apoio/apoio.hpp"
#include "arquivos/descritor.hpp"
#include "arquivos/leitura.hpp"
#include "base/texto.hpp"

using namespace brivox;

namespace {

// Lines of a source, n bytes, the last without a line break.
std::string fonteDe(std::size_t n) {
    std::string t;
    while (t.size() < n) t += "\tMOV R1, R2 ; x\n";
    t.resize(n);
    if (n > 0) t.back() = 'X';
    return t;
}

std::string_view vista(const BytesFonte& b) { return {b.bytes().data(), b.bytes().size()}; }

Descritor abre(const std::string& caminho, int modo = O_RDONLY) {
    Descritor fd(::open(caminho.c_str(), modo | O_CLOEXEC));
    EXPECT_TRUE(fd.aberto()) << caminho;
    return fd;
}

// Whether the file system of the file gives read leases (a network one, or a file of another
// user, may not): where it does not, every size is read and the mapping is not tried.
bool daArrendamento(const std::string& caminho) {
    const Descritor fd(::open(caminho.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.aberto() || ::fcntl(fd.fd(), F_SETLEASE, F_RDLCK) != 0) return false;
    ::fcntl(fd.fd(), F_SETLEASE, F_UNLCK);
    return true;
}

}  // namespace

// Sizes around the one mapped from, and files that end at a page's end without a line break: the
// lines are split without reading past the text (a byte past a mapping may be no memory at all).
TEST(LeituraFonte, MesmosBytesMapeadosOuLidos) {
    apoio::PastaTemporaria pasta;
    const std::size_t m = BytesFonte::menorMapeado;
    struct Caso {
        std::size_t tamanho;
        bool mapeado;
    };
    for (const Caso c : {Caso{0, false}, {1, false}, {m - 1, false}, {m, true}, {m + 1, true}, {m + 4096, true}}) {
        const std::string caminho = pasta / ("f" + std::to_string(c.tamanho));
        const std::string t = fonteDe(c.tamanho);
        apoio::gravaArquivo(caminho, t);
        const Descritor fd = abre(caminho);
        BytesFonte b;
        ASSERT_TRUE(b.le(fd.fd())) << c.tamanho;
        EXPECT_EQ(b.mapeado(), c.mapeado && daArrendamento(caminho)) << c.tamanho;
        ASSERT_TRUE(vista(b) == t) << c.tamanho;
        if (c.tamanho > 0) {
            EXPECT_EQ(divideLinhas(vista(b)).back(), std::string_view(t).substr(t.rfind('\n') + 1)) << c.tamanho;
        }
    }
}

// The conversion in place writes into the process's own pages, not into the file.
TEST(LeituraFonte, ConversaoNoLugarNaoMudaOArquivo) {
    apoio::PastaTemporaria pasta;
    const std::string caminho = pasta / "f.vid";
    const std::string t = "; \xC3\xA9\n" + fonteDe(BytesFonte::menorMapeado);
    apoio::gravaArquivo(caminho, t);
    const Descritor fd = abre(caminho);
    BytesFonte b;
    ASSERT_TRUE(b.le(fd.fd()));
    if (!b.mapeado()) GTEST_SKIP() << "a pasta temporária não dá arrendamentos";
    EXPECT_EQ(deUtf8FonteNoLugar(b.bytes()), t.size() - 1);
    EXPECT_EQ(vista(b).substr(0, 4), "; \xE9\n");
    EXPECT_TRUE(apoio::leArquivo(caminho) == t);
}

// While the bytes are held, another process that cuts the file short waits; it goes on once they
// are let go.
TEST(LeituraFonte, ArrendamentoSeguraQuemCortaOArquivo) {
    apoio::PastaTemporaria pasta;
    const std::string caminho = pasta / "f.vid";
    const std::string t = fonteDe(BytesFonte::menorMapeado + 100);
    apoio::gravaArquivo(caminho, t);
    const Descritor fd = abre(caminho);
    std::optional<BytesFonte> b(std::in_place);
    ASSERT_TRUE(b->le(fd.fd()));
    if (!b->mapeado()) GTEST_SKIP() << "a pasta temporária não dá arrendamentos";
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) ::_exit(::truncate(caminho.c_str(), 0) == 0 ? 0 : 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    EXPECT_EQ(::waitpid(filho, &status, WNOHANG), 0);
    EXPECT_TRUE(vista(*b) == t);
    b.reset();
    ASSERT_EQ(::waitpid(filho, &status, 0), filho);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(std::filesystem::file_size(caminho), 0u);
}

// A file another descriptor has open for writing can change under a mapping: it is read.
TEST(LeituraFonte, ArquivoAbertoParaEscritaELido) {
    apoio::PastaTemporaria pasta;
    const std::string caminho = pasta / "f.vid";
    const std::string t = fonteDe(BytesFonte::menorMapeado);
    apoio::gravaArquivo(caminho, t);
    const Descritor escritor = abre(caminho, O_WRONLY);
    const Descritor fd = abre(caminho);
    BytesFonte b;
    ASSERT_TRUE(b.le(fd.fd()));
    EXPECT_FALSE(b.mapeado());
    EXPECT_TRUE(vista(b) == t);
}

// A descriptor read into before (a standard input another program read part of) goes on from
// where it stands, whatever the file's size: the same bytes as a read from there.
TEST(LeituraFonte, DescritorJaLidoSegueDeOndeEsta) {
    apoio::PastaTemporaria pasta;
    const std::string caminho = pasta / "f.vid";
    const std::string t = fonteDe(BytesFonte::menorMapeado + 100);
    apoio::gravaArquivo(caminho, t);
    const Descritor fd = abre(caminho);
    ASSERT_EQ(::lseek(fd.fd(), 10, SEEK_SET), 10);
    BytesFonte b;
    ASSERT_TRUE(b.le(fd.fd()));
    EXPECT_FALSE(b.mapeado());
    EXPECT_TRUE(vista(b) == std::string_view(t).substr(10));
}
