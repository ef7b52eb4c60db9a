// The browser edition's engine side against brivox-asm: what the page shows and downloads is what
// the command line prints and writes, for sources that assemble, have errors, fail, or are not UTF-8.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../apoio/apoio.hpp"
#include "../cli/execucao.hpp"
#include "maquinas/registro.hpp"
#include "web/montagem_web.hpp"

namespace {

using apoio::PastaTemporaria;
using brivox::TipoMensagem;
using brivox::web::ResultadoWeb;

std::string linhasExibidas(const ResultadoWeb& r) {
    std::string s;
    for (const auto& m : r.mensagens) s += m.exibida + "\n";
    return s;
}

TEST(MontagemWeb, IgualAoBrivoxAsm) {
    struct Caso {
        const char* nome;
        std::string fonte;  // bytes as a file holds them
        const char* maquina;
        int status;
    };
    const std::vector<Caso> casos = {
        {"limpo", apoio::leArquivo(std::string(BRIVOX_EXEMPLOS) + "/virlo_soma.vid"), "virlo", 0},
        {"erros", apoio::leArquivo(execucao::dados("erros.vid")), "virlo", 1},
        {"avisos", apoio::leArquivo(execucao::dados("avisos.kod")), "kostil", 0},
        // Windows-1252 bytes (é, ç) in a label's comment and a quoted character; CR LF line ends.
        {"1252", "; pr\xE9via\r\nA: DB 'x'\r\nDB '\xE7'\r\n", "pelvo", 0},
        // A character Windows-1252 lacks, outside and inside a comment.
        {"fora", "DB '\xE2\x86\x92'\nDB 1 ; \xE2\x86\x92\nMOV R1, R\xCE\xB1\n", "virlo", 1},
        {"falha", "foo\nDB 1\nH\nDB 2\n", "torvik", 2},
    };
    brivox::Estado estado;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria p;
        apoio::gravaArquivo(p / "fonte.txt", c.fonte);
        const execucao::Execucao e = execucao::roda({"-m", c.maquina, "--listing", "fonte.txt"}, p.caminho());
        ASSERT_EQ(e.status, c.status) << e.erros;

        ResultadoWeb r;
        brivox::web::monta(estado, c.fonte, brivox::maquinaPorNome(c.maquina)->indiceSeletor, true, r);
        EXPECT_EQ(r.status, c.status);
        // brivox-asm gives a failure on standard output too, under the messages before it.
        EXPECT_EQ(linhasExibidas(r) + (r.status == 2 ? r.falha + "\n" : ""), e.saida);
        EXPECT_EQ(r.arquivoMem, apoio::leArquivo(p / "fonte.mem"));
        EXPECT_EQ(r.arquivoMap, apoio::leArquivo(p / "fonte.map"));
        EXPECT_EQ(r.listagem, apoio::leArquivo(p / "fonte.lst"));
        EXPECT_EQ(r.status == 2 ? "brivox-asm: " + r.falha + "\n" : "", e.erros);
        EXPECT_EQ(r.codigoFalha.empty(), r.status != 2);
        EXPECT_EQ(r.status == 0, !r.arquivoMem.empty());

        // Checking as one types: the same messages and status, nothing else.
        ResultadoWeb leve;
        brivox::web::monta(estado, c.fonte, brivox::maquinaPorNome(c.maquina)->indiceSeletor, false, leve);
        EXPECT_EQ(linhasExibidas(leve) + (leve.status == 2 ? leve.falha + "\n" : ""), e.saida);
        EXPECT_EQ(leve.status, c.status);
        EXPECT_TRUE(leve.memoria.empty() && leve.listagem.empty() && leve.enderecoLinha.empty());
    }
}

TEST(MontagemWeb, CamposDasMensagens) {
    brivox::Estado estado;
    ResultadoWeb r;
    brivox::web::monta(estado, "FOO\nDB 300\n", 0, false, r);
    ASSERT_EQ(r.mensagens.size(), 2u);
    EXPECT_EQ(r.mensagens[0].linha, 1);
    EXPECT_EQ(r.mensagens[0].tipo, TipoMensagem::erro);
    EXPECT_EQ(r.mensagens[0].codigo, brivox::textoCodigo(brivox::CodigoMensagem::operacaoNaoIdentificada));
    EXPECT_EQ(r.mensagens[0].texto, "Operação não identificada: FOO. Não será gerado código para esta linha");
    EXPECT_EQ(r.mensagens[1].linha, 2);
    EXPECT_EQ(r.numErros, 2);

    brivox::web::monta(estado, "DB 1\n", 0, false, r);
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(r.mensagens[0].tipo, TipoMensagem::nota);
    EXPECT_EQ(r.mensagens[0].linha, 0);
    EXPECT_EQ(r.mensagens[0].exibida, " Código gerado sem erros ");
}

// What the listing column and the map read: each line's address and bytes, and which bytes the
// assembly stored (zeros too).
TEST(MontagemWeb, RegistroDasLinhas) {
    brivox::Estado estado;
    ResultadoWeb r;
    brivox::web::monta(estado, "; dados\nORG 10\nA: DW 7\nDB 0\nB:\n", 0, true, r);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.enderecoLinha.size(), 5u);
    EXPECT_TRUE(std::isnan(r.enderecoLinha[0]));
    EXPECT_EQ(r.enderecoLinha[1], 10);  // ORG shows its new address without bytes
    EXPECT_EQ(r.enderecoLinha[2], 10);
    EXPECT_EQ(r.enderecoLinha[3], 12);
    EXPECT_TRUE(std::isnan(r.enderecoLinha[4]));
    EXPECT_EQ(r.inicioBytes, (std::vector<uint32_t>{0, 0, 0, 2, 3, 3}));
    EXPECT_EQ(r.enderecos, (std::vector<uint16_t>{10, 11, 12}));
    EXPECT_EQ(r.valores, std::string("\x00\x07\x00", 3));
    ASSERT_EQ(r.memoria.size(), 256u);
    ASSERT_EQ(r.gravados.size(), 256u);
    // The zeros stored are told from the reset's.
    for (std::size_t a = 0; a < 256; ++a) EXPECT_EQ(r.gravados[a], a >= 10 && a < 13 ? 1 : 0) << a;
}

TEST(MontagemWeb, NomesDasSaidas) {
    struct Caso {
        const char* fonte;
        int maquina;
        const char* nomes;
    };
    const Caso casos[] = {
        {"prog.vid", 2, "prog.mem\nprog.map\nprog.lst"},         {"", 0, "pelvo.mem\ntabSimb.txt\npelvo.lst"},
        {"", 3, "torvik.mem\ntabSimb.txt\ntorvik.lst"},          {"prog", 1, "prog.mem\nprog.map\nprog.lst"},
        {"a.fonte", 2, "a.fonte.mem\na.fonte.map\na.fonte.lst"}, {"ação.ped", 0, "ação.mem\nação.map\nação.lst"},
    };
    for (const Caso& c : casos) EXPECT_EQ(brivox::web::nomesSaidas(c.fonte, c.maquina), c.nomes) << c.fonte;
    EXPECT_EQ(brivox::web::maquinaDoNome("X.KOD"), 1);
    EXPECT_EQ(brivox::web::maquinaDoNome("x.txt"), -1);
}

}  // namespace
