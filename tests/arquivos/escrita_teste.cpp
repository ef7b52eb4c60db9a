// A file written whole: the new bytes in place or the old file untouched, and the replaced file
// handed to whoever asked for it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../apoio/apoio.hpp"
#include "arquivos/escrita.hpp"
#include "base/falha.hpp"

using namespace brivox;

namespace {

int arquivosEm(const std::string& pasta) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(pasta)) ++n;
    return n;
}

// Holds the old files of every folder it is asked about, or of none, whatever file system the
// folder is on, and keeps what it is handed.
struct Recebedor final : RecebeSubstituidos {
    bool segura = true;
    std::vector<std::string> pastas;
    std::vector<Descritor> recebidos;
    bool seguraEm(const std::string& pasta) override {
        pastas.push_back(pasta);
        return segura;
    }
    void recebe(Descritor antigo) override { recebidos.push_back(std::move(antigo)); }
};

// A part holding t, in a buffer of its own.
ParteTexto parteDe(std::string_view t) {
    ParteTexto p(std::make_unique<char[]>(t.size() + 1), t.size(), t.size() + 1);
    std::copy(t.begin(), t.end(), p.bytes.get());
    return p;
}

}  // namespace

// Renamed over the old file or exchanged with it, the same result: the new bytes under the name,
// the old file's mode, no temporary file; a link is replaced by the file, as a rename does.
TEST(Escrita, SubstituiInteiroENaoDeixaTemporario) {
    for (const Substituicao modo : {Substituicao::renomeia, Substituicao::troca}) {
        apoio::PastaTemporaria p;
        escreveArquivoInteiro(p / "f.mem", "primeiro conteúdo, mais longo", nullptr, modo);
        std::filesystem::permissions(p / "f.mem", std::filesystem::perms(0640));
        escreveArquivoInteiro(p / "f.mem", "novo", nullptr, modo);
        EXPECT_EQ(apoio::leArquivo(p / "f.mem"), "novo");
        EXPECT_EQ(std::filesystem::status(p / "f.mem").permissions(), std::filesystem::perms(0640));
        std::filesystem::create_symlink("f.mem", p / "elo.mem");
        escreveArquivoInteiro(p / "elo.mem", "pelo elo", nullptr, modo);
        EXPECT_FALSE(std::filesystem::is_symlink(p / "elo.mem"));
        EXPECT_EQ(apoio::leArquivo(p / "elo.mem"), "pelo elo");
        EXPECT_EQ(apoio::leArquivo(p / "f.mem"), "novo");
        EXPECT_EQ(arquivosEm(p.caminho()), 2);
    }
}

TEST(Escrita, FalhaNomeiaOCaminhoEGuardaOArquivoAnterior) {
    apoio::PastaTemporaria p;
    apoio::gravaArquivo(p / "arquivo", "sou um arquivo");
    try {
        escreveArquivoInteiro(p / "arquivo/dentro.mem", "x");
        ADD_FAILURE() << "deveria falhar";
    } catch (const FalhaMontagem& f) {
        EXPECT_NE(std::string(f.what()).find(p / "arquivo/dentro.mem"), std::string::npos) << f.what();
    }
    // A folder where the file should be: the rename fails and leaves nothing behind.
    std::filesystem::create_directory(p / "pasta.mem");
    Recebedor r;
    EXPECT_THROW(escreveArquivoInteiro(p / "pasta.mem", "x", &r), FalhaMontagem);
    EXPECT_TRUE(std::filesystem::is_directory(p / "pasta.mem"));
    EXPECT_TRUE(r.recebidos.empty());
    EXPECT_EQ(arquivosEm(p.caminho()), 2);
}

// A file made in parts is the parts in order, each buffer taken as it is handed over (the maker
// reuses what it gets back); a producer that fails midway leaves the old file and no temporary
// one, as a failed write does.
TEST(Escrita, PorPartesEmOrdemOuNada) {
    apoio::PastaTemporaria p;
    escreveArquivoPorPartes(p / "f.lst", [](const EscreveParte& escreve) {
        ParteTexto parte = parteDe("um ");
        escreve(parte);
        for (const std::string_view t : {"", "dois", " tres"}) {
            if (parte.sala < t.size()) parte = parteDe(t);
            std::copy(t.begin(), t.end(), parte.bytes.get());
            parte.tamanho = t.size();
            escreve(parte);
        }
    });
    EXPECT_EQ(apoio::leArquivo(p / "f.lst"), "um dois tres");
    EXPECT_THROW(escreveArquivoPorPartes(p / "f.lst",
                                         [](const EscreveParte& escreve) {
                                             ParteTexto parte = parteDe("meio ");
                                             escreve(parte);
                                             throw FalhaMontagem(CodigoMensagem::gravacaoArquivo, "parou");
                                         }),
                 FalhaMontagem);
    EXPECT_EQ(apoio::leArquivo(p / "f.lst"), "um dois tres");
    EXPECT_EQ(arquivosEm(p.caminho()), 1);
}

// The replaced file itself reaches the receiver that holds the folder, nameless by then, so that
// letting it go is the receiver's; its mode passes to the new file. A new name replaces nothing,
// and a receiver that does not hold the folder gets nothing.
TEST(Escrita, SubstituidoVaiAQuemOSegura) {
    apoio::PastaTemporaria p;
    apoio::gravaArquivo(p / "velho.mem", "antigo");
    std::filesystem::permissions(p / "velho.mem", std::filesystem::perms(0604));
    struct stat antes {};
    ASSERT_EQ(::stat((p / "velho.mem").c_str(), &antes), 0);

    Recebedor r;
    escreveArquivoInteiro(p / "velho.mem", "novo", &r);
    escreveArquivoInteiro(p / "novo.mem", "x", &r);
    EXPECT_EQ(r.pastas, (std::vector<std::string>{p.caminho(), p.caminho()}));
    ASSERT_EQ(r.recebidos.size(), 1u);
    struct stat st {};
    ASSERT_EQ(::fstat(r.recebidos[0].fd(), &st), 0);
    EXPECT_EQ(st.st_ino, antes.st_ino);
    EXPECT_EQ(st.st_nlink, 0u);
    EXPECT_EQ(apoio::leArquivo(p / "velho.mem"), "novo");
    ASSERT_EQ(::stat((p / "velho.mem").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(arquivosEm(p.caminho()), 2);

    Recebedor recusa;
    recusa.segura = false;
    escreveArquivoInteiro(p / "velho.mem", "de novo", &recusa);
    EXPECT_EQ(recusa.pastas.size(), 1u);
    EXPECT_TRUE(recusa.recebidos.empty());
    EXPECT_EQ(apoio::leArquivo(p / "velho.mem"), "de novo");
}
