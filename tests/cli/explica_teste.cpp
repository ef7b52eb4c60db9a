// brivox-asm --explica: one kind of message explained, or the list of every code; and the manual
// page that lists them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "execucao.hpp"
#include "montagem/explicacoes.hpp"

namespace {

using apoio::PastaTemporaria;
using execucao::Execucao;
using execucao::roda;

std::string minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

}  // namespace

// Every code, in either letter case, prints the engine's explanation of it and nothing else.
TEST(Explica, CadaCodigo) {
    PastaTemporaria p;
    for (const brivox::DescricaoCodigo& d : brivox::codigosMensagem()) {
        const std::string pedido =
            d.codigo == brivox::CodigoMensagem::usoSimboloIncorreto ? minusculas(d.texto) : std::string(d.texto);
        const Execucao e = roda({"--explica", pedido}, p.caminho());
        EXPECT_EQ(e.status, 0) << pedido << e.erros;
        EXPECT_EQ(e.erros, "") << pedido;
        EXPECT_EQ(e.saida, brivox::textoExplicacao(*brivox::explicacao(d.codigo))) << pedido;
    }
    // What a student reads: the message, then its wrong program and the fix, for each machine.
    const Execucao e = roda({"--explica=E013"}, p.caminho());
    EXPECT_EQ(e.saida.rfind("E013 (erro): Registrador Inválido: X\n", 0), 0u) << e.saida;
    EXPECT_NE(e.saida.find("  KOSTIL:\n    Errado:\n              ldr r1, total\n"), std::string::npos) << e.saida;
    EXPECT_NE(e.saida.find("    Corrigido:\n              ldr a, total\n"), std::string::npos) << e.saida;
}

TEST(Explica, ListaDosCodigos) {
    PastaTemporaria p;
    const Execucao e = roda({"--explica"}, p.caminho());
    EXPECT_EQ(e.status, 0) << e.erros;
    std::istringstream linhas(e.saida);
    std::string linha;
    for (const brivox::DescricaoCodigo& d : brivox::codigosMensagem()) {
        ASSERT_TRUE(std::getline(linhas, linha)) << d.texto;
        EXPECT_EQ(linha.rfind(std::string(d.texto) + "  ", 0), 0u) << linha;
        EXPECT_NE(linha.find(" " + std::string(brivox::nomeTipo(d.tipo)) + " "), std::string::npos) << linha;
        EXPECT_EQ(linha.substr(linha.size() - d.modelo.size()), d.modelo) << linha;
    }
    EXPECT_FALSE(std::getline(linhas, linha)) << linha;
}

TEST(Explica, PedidosErrados) {
    const struct {
        std::vector<std::string> args;
        const char* erro;
    } casos[] = {
        {{"--explica", "E999"}, "brivox-asm: código desconhecido: E999 (brivox-asm --explica lista os códigos)\n"},
        {{"--explica", "uso"}, "brivox-asm: código desconhecido: uso"},
        {{"--explica", "E007", "a.vid"}, "brivox-asm: --explica não se usa com fontes\n"},
        {{"a.vid", "--explica"}, "brivox-asm: --explica não se usa com fontes\n"},
        {{}, "brivox-asm: falta FONTE\n"},
    };
    for (const auto& c : casos) {
        PastaTemporaria p;
        apoio::gravaArquivo(p / "a.vid", "DB 1\n");
        const Execucao e = roda(c.args, p.caminho());
        EXPECT_EQ(e.status, 2) << c.erro;
        EXPECT_EQ(e.saida, "") << c.erro;
        EXPECT_EQ(e.erros.rfind(c.erro, 0), 0u) << e.erros;
        EXPECT_FALSE(std::filesystem::exists(p / "a.mem")) << c.erro;  // nothing assembled
    }
}

// The manual page's CÓDIGOS section names every code with its message, as --explica lists them.
TEST(Explica, PaginaDoManualListaOsCodigos) {
    const std::string pagina = apoio::leArquivo(std::string(BRIVOX_EXEMPLOS) + "/../distribuicao/man/brivox-asm.1");
    const auto secao = pagina.find("\n.SH CÓDIGOS\n");
    ASSERT_NE(secao, std::string::npos);
    for (const brivox::DescricaoCodigo& d : brivox::codigosMensagem())
        EXPECT_NE(pagina.find("\n.B " + std::string(d.texto) + "\n" + std::string(d.modelo) + "\n", secao),
                  std::string::npos)
            << d.texto;
}
