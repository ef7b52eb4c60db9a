#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../apoio/apoio.hpp"
#include "base/falha.hpp"
#include "base/separador.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "montagem/montador.hpp"

using namespace brivox;

namespace {
struct Programa {
    const DescricaoMaquina* maquina;
    std::string caminho;
};

std::vector<Programa> programasDeExemplo() {
    std::vector<Programa> r;
    for (const char* pasta : {BRIVOX_DADOS_TESTE, BRIVOX_DADOS_TESTE "/nucleo", BRIVOX_EXEMPLOS}) {
        for (const auto& f : std::filesystem::directory_iterator(pasta)) {
            const std::string caminho = f.path().string();
            const DescricaoMaquina* m = maquinaPorExtensao(caminho);
            if (f.path().extension() == ".txt") m = &maquinaTorvik;
            if (m != nullptr) r.push_back({m, caminho});
        }
    }
    return r;
}
}  // namespace

// With the record on, an assembly gives the same messages and image as without it; the bytes of
// the record, put back line after line into an empty memory, make the image again; and lines that
// store nothing own no bytes.
TEST(GravacaoMontagem, RefazAImagemSemMudarAMontagem) {
    const auto programas = programasDeExemplo();
    ASSERT_GE(programas.size(), 10u);
    for (const Programa& p : programas) {
        SCOPED_TRACE(p.caminho);
        const std::string texto = deUtf8Fonte(apoio::leArquivo(p.caminho));
        const auto linhas = divideLinhas(texto);
        Estado sem, com;
        com.gravaListagem = true;
        for (Estado* e : {&sem, &com}) {
            inicializaMontagem(*e);
            executaPassos(*e, *p.maquina, linhas);
        }
        EXPECT_EQ(sem.gravacao.numLinhas(), 0u);
        EXPECT_EQ(com.diagnosticos.mensagens, sem.diagnosticos.mensagens);
        EXPECT_EQ(std::vector<uint8_t>(com.memoria.dados(), com.memoria.dados() + Memoria::tamanho),
                  std::vector<uint8_t>(sem.memoria.dados(), sem.memoria.dados() + Memoria::tamanho));

        ASSERT_EQ(com.gravacao.numLinhas(), linhas.size());
        std::vector<uint8_t> refeita(static_cast<std::size_t>(p.maquina->tamanhoMemoria), 0);
        for (std::size_t k = 0; k < linhas.size(); ++k) {
            for (const ByteGravado& b : com.gravacao.bytesDaLinha(k)) refeita[b.endereco] = b.valor;
            const std::string_view semComent = semComentario(linhas[k]);
            if (semComent.find_first_not_of(" \t") == std::string_view::npos) {
                EXPECT_TRUE(com.gravacao.bytesDaLinha(k).empty()) << "linha " << k + 1;
            }
        }
        EXPECT_EQ(refeita, std::vector<uint8_t>(com.memoria.dados(), com.memoria.dados() + refeita.size()));
    }
}

// An assembly that fails in pass 2 keeps the record of the lines it reached, and the next one,
// without the record, starts from an empty one.
TEST(GravacaoMontagem, FalhaGuardaAsLinhasAlcancadas) {
    Estado estado;
    estado.gravaListagem = true;
    std::string fonte = "5\nH\nDB 1";
    EXPECT_THROW(executaPassos(estado, maquinaVirlo, divideLinhas(fonte)), FalhaMontagem);
    ASSERT_EQ(estado.gravacao.numLinhas(), 2u);
    EXPECT_EQ(estado.gravacao.bytesDaLinha(0).size(), 2u);

    estado.gravaListagem = false;
    inicializaMontagem(estado);
    executaPassos(estado, maquinaVirlo, divideLinhas(fonte = "5"));
    EXPECT_EQ(estado.gravacao.numLinhas(), 0u);
}
