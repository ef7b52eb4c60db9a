// Output files whose writing fails halfway or at once: the failure is reported, nothing partial
// is left beside the files, and the files of the previous assembly stay whole. CI runs as root,
// where permission bits alone stop nothing, so a child process with a file-size limit or without
// its privileges makes the writes fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "arquivos/saidas_montagem.hpp"
#include "base/falha.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "tests/apoio/apoio.hpp"

namespace fs = std::filesystem;
using namespace brivox;

namespace {

std::set<std::string> nomesEm(const std::string& pasta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.insert(e.path().filename().string());
    return r;
}

// A program without errors, with a few symbols so that the listing has rows.
const std::vector<std::string_view> programa = {"        ORG 16", "inicio: DW H1234", "texto:  DAB 'Ola, mundo'",
                                                "fim:    DB 1"};

struct Resultado {
    bool falhou = false;   // the assembly threw FalhaMontagem
    std::string texto;     // its text
    bool sucesso = false;  // the success line was appended
};

Resultado monta(const std::string& nomeArquivoMem, const DescricaoMaquina& maquina) {
    Estado estado;
    DestinoSaidas destino;
    destino.nomeArquivoMem = nomeArquivoMem;
    Resultado r;
    try {
        montaEGrava(estado, programa, maquina.indiceSeletor, {}, destino);
    } catch (const FalhaMontagem& e) {
        r.falhou = true;
        r.texto = e.what();
    }
    r.sucesso = !estado.diagnosticos.mensagens.empty() && linhasMensagens(estado.diagnosticos).back() == linhaSucesso();
    return r;
}

// Assembles in a child process prepared by `prepara` (limits, identity) and tells the parent how it
// ended: 0 the failure named the folder and the cause, and the success line was not shown; 1 no
// failure; 2 another text, or the success line; 3 the preparation failed.
int montaNoFilho(const std::string& nomeArquivoMem, const DescricaoMaquina& maquina,
                 const std::function<bool()>& prepara, std::string_view causa) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!prepara()) ::_exit(3);
        const Resultado r = monta(nomeArquivoMem, maquina);
        if (!r.falhou) ::_exit(1);
        const std::string pasta = fs::path(nomeArquivoMem).parent_path().string();
        const bool dizOnde = r.texto.find(pasta) != std::string::npos;
        const bool dizPorque = r.texto.find(deUtf8Fonte(causa)) != std::string::npos;
        ::_exit(dizOnde && dizPorque && !r.sucesso ? 0 : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

bool limitaTamanhoDeArquivo(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing the process
    const rlimit r{bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &r) == 0;
}

bool perdePrivilegios() {
    if (::geteuid() != 0) return true;  // the folder was made read-only for us instead
    return ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

}  // namespace

// A write that fails in a child process prepared for it; the parent then looks at the folder.
struct CasoFalha {
    const char* nome;
    const DescricaoMaquina* maquina;
    std::function<bool()> prepara;  // in the child, before the assembly
    bool pastaSomenteLeitura;       // without root the parent takes the write permission away
    const char* causa;              // what the failure says went wrong
};

void PrintTo(const CasoFalha& c, std::ostream* os) { *os << c.nome; }

class FalhasNoFilho : public ::testing::TestWithParam<CasoFalha> {};

TEST_P(FalhasNoFilho, FalhaRelatadaSemArquivoParcialEAnterioresInteiros) {
    const CasoFalha& c = GetParam();
    apoio::PastaTemporaria t;
    const std::string imagem = t / "x.mem";
    const std::string listagem = t / "x.map";
    // Previous files of other sizes than the new ones, so that a partial write would show.
    const std::string imagemAntiga(300, '\x5A');
    const std::string listagemAntiga = "listagem anterior\r\n";
    apoio::gravaArquivo(imagem, imagemAntiga);
    apoio::gravaArquivo(listagem, listagemAntiga);
    using fs::perms;
    if (::geteuid() == 0)  // the child, as nobody, must reach the folder to try the write at all
        fs::permissions(t.caminho(), perms::owner_all | perms::group_exec | perms::others_exec);
    else if (c.pastaSomenteLeitura)
        fs::permissions(t.caminho(), perms::owner_read | perms::owner_exec);

    const int fim = montaNoFilho(imagem, *c.maquina, c.prepara, c.causa);
    fs::permissions(t.caminho(), perms::owner_all, fs::perm_options::add);
    ASSERT_NE(fim, 3) << "o filho não pôde se preparar";
    EXPECT_EQ(fim, 0) << "0: falha com o caminho; 1: sem falha; 2: outro texto";

    EXPECT_EQ(nomesEm(t.caminho()), (std::set<std::string>{"x.mem", "x.map"})) << "restou um arquivo temporário";
    EXPECT_EQ(apoio::leArquivo(imagem), imagemAntiga);
    EXPECT_EQ(apoio::leArquivo(listagem), listagemAntiga);
}

INSTANTIATE_TEST_SUITE_P(Casos, FalhasNoFilho,
                         ::testing::Values(
                             // The VIRLO image (65540 bytes) outgrows the limit halfway through the write.
                             CasoFalha{"ImagemAlemDoLimite", &maquinaVirlo, [] { return limitaTamanhoDeArquivo(4096); },
                                       false, "limite de tamanho de arquivo"},
                             // Not even the first byte may be written.
                             CasoFalha{"LimiteZero", &maquinaTorvik, [] { return limitaTamanhoDeArquivo(0); }, false,
                                       "limite de tamanho de arquivo"},
                             // A folder the process may not write to.
                             CasoFalha{"PastaSemPermissao", &maquinaKostil, perdePrivilegios, true,
                                       "permissão negada"}),
                         [](const auto& info) { return std::string(info.param.nome); });
