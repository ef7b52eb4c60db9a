// A batch whose writing fails halfway through one source's image: that source is reported with the
// file it could not write, its old outputs stay whole, no temporary is left, and the others are
// written. The batch replaces the outputs of an earlier run, as a grader's second run does.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "execucao.hpp"

namespace {

namespace fs = std::filesystem;
using apoio::PastaTemporaria;
using execucao::Execucao;
using execucao::roda;

std::map<std::string, std::string> conteudos(const std::string& pasta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::directory_iterator(pasta))
        r[e.path().filename().string()] = apoio::leArquivo(e.path().string());
    return r;
}

// brivox-asm under a file-size limit (a write past it fails with EFBIG instead of a signal).
Execucao rodaComLimite(const std::vector<std::string>& args, const std::string& pasta, rlim_t bytes) {
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    rlimit limite = antes;
    limite.rlim_cur = bytes;
    const auto sinal = ::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limite);
    Execucao e = roda(args, pasta);
    setrlimit(RLIMIT_FSIZE, &antes);
    ::signal(SIGXFSZ, sinal);
    return e;
}

}  // namespace

TEST(LoteEscrita, FalhaNoMeioDeUmaImagemNaoDeixaTemporario) {
    for (const char* j : {"1", "2"}) {
        PastaTemporaria p;
        // The VIRLO image (65540 bytes) outgrows the limit; the 8-bit ones (516 bytes) fit.
        apoio::gravaArquivo(p / "a.ped", "DB 1\n");
        apoio::gravaArquivo(p / "b.vid", "X: DW 1\n");
        apoio::gravaArquivo(p / "c.kod", "DB 3\n");
        ASSERT_EQ(roda({"a.ped", "b.vid", "c.kod"}, p.caminho()).status, 0);
        const auto antes = conteudos(p.caminho());

        apoio::gravaArquivo(p / "a.ped", "DB 11\n");
        apoio::gravaArquivo(p / "b.vid", "Y: DW 2\n");
        apoio::gravaArquivo(p / "c.kod", "DB 33\n");
        const Execucao e = rodaComLimite({"-j", j, "a.ped", "b.vid", "c.kod"}, p.caminho(), 4096);
        EXPECT_EQ(e.status, 2) << "-j " << j;
        EXPECT_EQ(e.saida,
                  "a.ped:\n Código gerado sem erros \n"
                  "b.vid:\nNão foi possível gravar o arquivo b.mem: limite de tamanho de arquivo\n"
                  "c.kod:\n Código gerado sem erros \n"
                  "3 fontes: 2 sem erros, 0 com erros, 1 falha\n")
            << "-j " << j;
        EXPECT_EQ(e.erros, "brivox-asm: b.vid: Não foi possível gravar o arquivo b.mem: limite de tamanho de arquivo\n")
            << "-j " << j;

        const auto depois = conteudos(p.caminho());
        std::set<std::string> nomesAntes, nomesDepois;
        for (const auto& [n, c] : antes) nomesAntes.insert(n);
        for (const auto& [n, c] : depois) nomesDepois.insert(n);
        EXPECT_EQ(nomesDepois, nomesAntes) << "restou um arquivo temporário; -j " << j;
        EXPECT_EQ(depois.at("b.mem"), antes.at("b.mem")) << "-j " << j;
        EXPECT_EQ(depois.at("b.map"), antes.at("b.map")) << "-j " << j;
        // The sources around it were written anew.
        EXPECT_NE(depois.at("a.mem"), antes.at("a.mem")) << "-j " << j;
        EXPECT_NE(depois.at("c.mem"), antes.at("c.mem")) << "-j " << j;
    }
}
