// Files replaced through a LiberadorSubstituidos: the same names, bytes and modes as without it, from
// several threads at once, and every old file handed over and let go by the time it goes. It is
// told to hold every folder: by default it holds none on tmpfs, where the tests may run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../apoio/apoio.hpp"
#include "arquivos/escrita.hpp"
#include "cli/liberador.hpp"

namespace fs = std::filesystem;
using namespace brivox;
using cli::LiberadorSubstituidos;

namespace {

int descritoresAbertos() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

struct Estado {
    std::string bytes;
    mode_t modo;
};

// Every name of the folder with its bytes and mode (not following links).
std::map<std::string, Estado> retrato(const std::string& pasta) {
    std::map<std::string, Estado> r;
    for (const auto& e : fs::directory_iterator(pasta)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        r[e.path().filename().string()] = {S_ISREG(st.st_mode) ? apoio::leArquivo(e.path().string()) : "", st.st_mode};
    }
    return r;
}

// Old files of other modes and sizes, a link to a file, and names not there yet.
void preparaPasta(const apoio::PastaTemporaria& p) {
    for (int i = 0; i < 120; ++i) {
        const std::string nome = p / ("f" + std::to_string(i) + ".mem");
        if (i % 3 == 0) continue;
        apoio::gravaArquivo(nome, std::string(i % 2 == 0 ? 70000 : 300, 'v'));
        fs::permissions(nome, i % 2 == 0 ? fs::perms(0640) : fs::perms(0604));
    }
    apoio::gravaArquivo(p / "alvo.bin", "alvo");
    fs::permissions(p / "alvo.bin", fs::perms(0600));
    fs::create_symlink("alvo.bin", p / "ligacao.mem");
}

std::string conteudo(int i) {
    return std::string(static_cast<std::size_t>(100 + 997 * (i % 7)), static_cast<char>('a' + i % 26));
}

// Replaces the 80 old files, writes 40 new ones, replaces all 120, then the link: 201 replaced.
void escreveTudo(const apoio::PastaTemporaria& p, int tarefas, RecebeSubstituidos* substituidos) {
    std::vector<std::jthread> t;
    for (int k = 0; k < tarefas; ++k)
        t.emplace_back([&, k] {
            for (int rodada = 0; rodada < 2; ++rodada)
                for (int i = k; i < 120; i += tarefas)
                    escreveArquivoInteiro(p / ("f" + std::to_string(i) + ".mem"), conteudo(i + rodada), substituidos);
        });
    t.clear();
    escreveArquivoInteiro(p / "ligacao.mem", "no lugar da ligação", substituidos);
}

bool todas(const std::string&) { return true; }

}  // namespace

TEST(LiberadorSubstituidos, SubstituiComoSemEleENaoGuardaDescritores) {
    apoio::PastaTemporaria sem, com;
    preparaPasta(sem);
    preparaPasta(com);
    escreveTudo(sem, 1, nullptr);

    const int antes = descritoresAbertos();
    {
        LiberadorSubstituidos liberador(8, todas);
        escreveTudo(com, 4, &liberador);
        EXPECT_EQ(liberador.recebidos(), 201u);
    }
    EXPECT_EQ(descritoresAbertos(), antes) << "um arquivo substituído ficou aberto";

    const auto esperado = retrato(sem.caminho()), visto = retrato(com.caminho());
    ASSERT_EQ(visto.size(), esperado.size()) << "sobrou ou faltou um arquivo";
    for (const auto& [nome, e] : esperado) {
        const auto v = visto.find(nome);
        ASSERT_NE(v, visto.end()) << nome;
        EXPECT_EQ(v->second.bytes, e.bytes) << nome;
        EXPECT_EQ(v->second.modo, e.modo) << nome;
    }
    EXPECT_EQ(visto.at("ligacao.mem").modo, S_IFREG | 0600);  // the link's target gave its mode
    EXPECT_EQ(visto.at("f1.mem").modo, S_IFREG | 0604);
}

// Fewer replaced files than wake a thread: the destructor still lets every one of them go.
TEST(LiberadorSubstituidos, PoucosSubstituidosSaoSoltosAoFim) {
    apoio::PastaTemporaria p;
    for (int i = 0; i < 3; ++i) apoio::gravaArquivo(p / ("f" + std::to_string(i) + ".mem"), "antigo");
    const int antes = descritoresAbertos();
    {
        LiberadorSubstituidos liberador(8, todas);
        for (int i = 0; i < 3; ++i)
            escreveArquivoInteiro(p / ("f" + std::to_string(i) + ".mem"), conteudo(i), &liberador);
        EXPECT_EQ(liberador.recebidos(), 3u);
    }
    EXPECT_EQ(descritoresAbertos(), antes) << "um arquivo substituído ficou aberto";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(apoio::leArquivo(p / ("f" + std::to_string(i) + ".mem")), conteudo(i));
}

// By default only local disk file systems are held; what the criterion says is asked once per folder.
TEST(LiberadorSubstituidos, CriterioPorPasta) {
    EXPECT_FALSE(LiberadorSubstituidos::pastaEmDiscoLocal("/proc"));
    EXPECT_FALSE(LiberadorSubstituidos::pastaEmDiscoLocal("/pasta/que/nao/existe"));
    int perguntas = 0;
    LiberadorSubstituidos liberador(1, [&](const std::string& pasta) {
        ++perguntas;
        return pasta == "/a";
    });
    EXPECT_TRUE(liberador.seguraEm("/a"));
    EXPECT_FALSE(liberador.seguraEm("/b"));
    EXPECT_TRUE(liberador.seguraEm("/a"));
    EXPECT_EQ(perguntas, 2);
}
