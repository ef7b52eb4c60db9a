// Whole VIRLO programs through both passes: the image file's bytes against the ones worked out by
// hand, and the messages of pass 2 and the encoder together.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../apoio/apoio.hpp"
#include "../apoio/imagem_esperada.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "montagem/montador.hpp"
#include "saidas/saida.hpp"

using namespace brivox;
namespace fs = std::filesystem;

namespace {

class VirloProgramas : public ::testing::Test {
protected:
    void monta(std::string_view fonte) {
        texto = deUtf8Fonte(fonte);
        const auto linhas = divideLinhas(texto);
        montar(estado, linhas, apoio::virlo);
    }
    std::vector<std::string> mensagens() const {
        std::vector<std::string> r;
        for (const auto& m : linhasMensagens(estado.diagnosticos)) r.push_back(paraUtf8(m));
        return r;
    }

    Estado estado;
    std::string texto;
};

}  // namespace

TEST_F(VirloProgramas, ImagensCalculadasAMao) {
    for (const char* nome : {"virlo_multiplica", "virlo_soma_sob", "virlo_subrotina", "virlo_tabela"}) {
        SCOPED_TRACE(nome);
        const std::string fonte = apoio::leArquivo(fs::path(BRIVOX_DADOS_TESTE) / (std::string(nome) + ".vid"));
        monta(fonte);
        ASSERT_EQ(estado.diagnosticos.numErros, 0) << ::testing::PrintToString(mensagens());
        EXPECT_TRUE(apoio::imagemConfere(maquinaVirlo, fonte, conteudoArquivoMem(maquinaVirlo, estado.memoria)));
    }
}

// The example programs shipped for VIRLO assemble without a message.
TEST_F(VirloProgramas, ExemplosMontamSemErros) {
    const fs::path exemplos = fs::path(BRIVOX_DADOS_TESTE).parent_path().parent_path() / "examples";
    ASSERT_TRUE(fs::exists(exemplos / "virlo_modos.vid"));
    for (const auto& arquivo : fs::directory_iterator(exemplos)) {
        if (arquivo.path().extension() != ".vid") continue;
        SCOPED_TRACE(arquivo.path().filename().string());
        monta(apoio::leArquivo(arquivo.path()));
        EXPECT_EQ(mensagens(), std::vector<std::string>{paraUtf8(linhaSucesso())});
    }
}

// Byte 1 of a two-operand instruction replaces what an earlier line put there.
TEST_F(VirloProgramas, OrgSobreCodigoAnterior) {
    monta("        MOV #-1, R1\n        ORG 2\n        MOV R2, R3\n");
    EXPECT_EQ(estado.diagnosticos.numErros, 0);
    const uint8_t esperado[] = {0x93, 0xC1, 0x90, 0x83};
    for (int a = 0; a < 4; ++a) EXPECT_EQ(estado.memoria.le(a), esperado[a]) << a;
}

// Code running past 65535 loses the bytes beyond it, never wraps to address 0, and draws one
// message, from pass 2.
TEST_F(VirloProgramas, CodigoAlemDaMemoria) {
    monta("        ORG 65534\n        MOV #1, R2\n");
    EXPECT_EQ(mensagens(), std::vector<std::string>{"2 (ERRO) - Código ultrapassa o limite de memória da máquina"});
    EXPECT_EQ(estado.memoria.le(65534), 0x93);
    EXPECT_EQ(estado.memoria.le(65535), 0xC2);
    for (int a = 0; a < 4; ++a) EXPECT_EQ(estado.memoria.le(a), 0) << a;
}

// The encoder reports an operand only when pass 2's symbol check has not reported it already,
// except for the register of SOB, which it always reports.
TEST_F(VirloProgramas, MensagensDePasso2EDoCodificador) {
    struct Caso {
        const char* fonte;
        std::vector<std::string> mensagens;
    };
    const std::vector<Caso> casos = {
        {"  BR 'a'", {"1 (ERRO) - Operando mal formado: 'A'"}},
        {"  BR R1", {"1 (ERRO) - Operando mal formado: R1"}},
        {"  BR x", {"1 (ERRO) - Uso de símbolo incorreto: x"}},
        {"  SOB R1, R2", {"1 (ERRO) - Operando mal formado: R2"}},
        {"  SOB x, 3",
         {"1 (ERRO) - Uso de símbolo incorreto: x", "1 (ERRO) - Especificação de registrador incorreta: X"}},
        {"  SOB (R1), 3", {"1 (ERRO) - Especificação de registrador incorreta: (R1)"}},
        {"  CCC 5, N", {"1 (ERRO) - Operando mal formado: 5"}},
        {"  SCC y", {"1 (ERRO) - Uso de símbolo incorreto: y"}},
        {"A:  CCC a", {"1 (ERRO) - Operando mal formado: A"}},
        {"  MOV x, R1", {"1 (ERRO) - Uso de símbolo incorreto: x", "1 (ERRO) - Operando mal formado: X"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fonte);
        monta(c.fonte);
        EXPECT_EQ(mensagens(), c.mensagens);
    }
}
