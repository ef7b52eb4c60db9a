// An assembly with its output files: where they go, what is refused before anything is assembled,
// and what a failed write leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../apoio/apoio.hpp"
#include "arquivos/saidas_montagem.hpp"
#include "base/falha.hpp"

using namespace brivox;
using Msgs = std::vector<std::string>;

namespace {

void monta(Estado& estado, std::string fonte, int indice, const DestinoSaidas& destino,
           RecebeSubstituidos* substituidos = nullptr) {
    montaEGrava(estado, divideLinhas(fonte), indice, {}, destino, substituidos);
}

DestinoSaidas imagemEm(const std::string& caminho) {
    DestinoSaidas d;
    d.nomeArquivoMem = caminho;
    return d;
}

struct ContaSubstituidos final : RecebeSubstituidos {
    int recebidos = 0;
    bool seguraEm(const std::string&) override { return true; }
    void recebe(Descritor) override { ++recebidos; }
};

}  // namespace

TEST(SaidasMontagem, MesmoArquivo) {
    apoio::PastaTemporaria p;
    apoio::gravaArquivo(p / "a.vid", "x");
    std::filesystem::create_symlink(p / "a.vid", p / "ligacao.mem");
    EXPECT_TRUE(mesmoArquivo(p / "ligacao.mem", p / "a.vid"));
    EXPECT_TRUE(mesmoArquivo(p / "./a.vid", p / "a.vid"));
    EXPECT_FALSE(mesmoArquivo(p / "a.mem", p / "a.vid"));
    EXPECT_TRUE(mesmoArquivo(p / "novo.mem", p / "sub/../novo.mem"));
}

// The image in the machine's layout and the symbol listing beside it, each old file handed to the
// receiver; an index that names no machine writes nothing and leaves the state reset.
TEST(SaidasMontagem, GravaAImagemDaMaquinaEAListagem) {
    apoio::PastaTemporaria p;
    apoio::gravaArquivo(p / "p.mem", "antiga");
    apoio::gravaArquivo(p / "p.map", "antiga");
    Estado estado;
    ContaSubstituidos substituidos;
    monta(estado, "X: DB 9", apoio::torvik, imagemEm(p / "p.mem"), &substituidos);
    EXPECT_EQ(apoio::leArquivo(p / "p.mem").substr(0, 6), std::string("\x03TRV\x09\x00", 6));
    EXPECT_NE(apoio::leArquivo(p / "p.map").find("\nX" + std::string(23, ' ') + "0"), std::string::npos);
    EXPECT_EQ(substituidos.recebidos, 2);

    std::filesystem::remove(p / "p.mem");
    std::filesystem::remove(p / "p.map");
    monta(estado, "X: DB 9", 4, imagemEm(p / "p.mem"));
    EXPECT_TRUE(std::filesystem::is_empty(p.caminho()));
    EXPECT_TRUE(estado.diagnosticos.mensagens.empty());
    EXPECT_EQ(estado.tabSimbolos.valorSimbolo("X"), -1);
}

// The image stays when the symbol listing then fails; the messages are the assembly's, without the
// line that says the code was generated.
TEST(SaidasMontagem, ImagemFicaQuandoAListagemFalha) {
    apoio::PastaTemporaria p;
    std::filesystem::create_directory(p / "prog.map");  // the listing cannot be written
    Estado estado;
    try {
        monta(estado, "ADD: DB 1", apoio::virlo, imagemEm(p / "prog.mem"));
        ADD_FAILURE() << "a listagem não poderia ser gravada";
    } catch (const FalhaMontagem& f) {
        EXPECT_EQ(f.codigo(), CodigoMensagem::gravacaoArquivo);
    }
    EXPECT_EQ(apoio::leArquivo(p / "prog.mem").size(), 65540u);
    EXPECT_EQ(apoio::mensagensUtf8(estado.diagnosticos),
              (Msgs{"1 (WARNING) - Símbolo definido é mnemônico de instrução: ADD"}));
}

// An output that would replace the source, or a listing over another output, is refused before
// anything is assembled: no file written, the source untouched, and nothing of the assembly before
// left in the state.
TEST(SaidasMontagem, RecusaAntesDeMontar) {
    apoio::PastaTemporaria pasta;
    struct Caso {
        const char* fonte;     // the source's file name
        const char* listagem;  // the assembly listing's, or empty
        CodigoMensagem codigo;
        const char* mensagem;  // the start of the failure
    };
    const auto sobreFonte = CodigoMensagem::saidaSobreFonte;
    const Caso casos[] = {
        {"x.mem", "", sobreFonte, "O arquivo de saída seria o próprio arquivo fonte: "},
        {"x.map", "", sobreFonte, "O arquivo de saída seria o próprio arquivo fonte: "},
        {"x.vid", "x.vid", sobreFonte, "O arquivo de saída seria o próprio arquivo fonte: "},
        {"x.vid", "x.map", CodigoMensagem::listagemSobreSaida, "A listagem seria gravada sobre outra saída: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fonte) + " " + c.listagem);
        const std::string fonte = pasta / c.fonte;
        apoio::gravaArquivo(fonte, "DB 1\n");
        Estado estado;
        std::string anterior = "X: DB 5\nfoo";  // an earlier assembly, with an error
        montar(estado, divideLinhas(anterior), apoio::virlo);
        DestinoSaidas destino = imagemEm(pasta / "x.mem");
        destino.nomeArquivoFonte = fonte;
        if (*c.listagem) destino.nomeArquivoListagem = pasta / c.listagem;
        try {
            monta(estado, "DB 1", apoio::virlo, destino);
            ADD_FAILURE() << "deveria recusar";
        } catch (const FalhaMontagem& f) {
            EXPECT_EQ(f.codigo(), c.codigo);
            EXPECT_EQ(paraUtf8(f.what()).rfind(c.mensagem, 0), 0u) << f.what();
        }
        EXPECT_TRUE(estado.diagnosticos.mensagens.empty());
        EXPECT_EQ(estado.diagnosticos.numErros, 0);
        EXPECT_EQ(estado.tabSimbolos.valorSimbolo("X"), -1);
        EXPECT_EQ(apoio::leArquivo(fonte), "DB 1\n");
        std::filesystem::remove(fonte);
        EXPECT_TRUE(std::filesystem::is_empty(pasta.caminho()));
    }
}
