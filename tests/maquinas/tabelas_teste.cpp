#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "maquinas/registro.hpp"
#include "maquinas/tabelas.hpp"

using namespace brivox;

// Each machine's rows, in table order, and the lookup in any letter case.
TEST(Tabelas, CarregaCadaMaquinaEConsulta) {
    const struct {
        const DescricaoMaquina* maquina;
        std::size_t linhas;
        const char* ultima;
        std::vector<std::pair<const char*, int32_t>> operandos;  // mnemonic (any case), operand count
        std::vector<const char*> ausentes;
    } casos[] = {
        {&maquinaTorvik, 11, "HLT", {{"lda", 1}, {"NOT", 0}}, {"SUB", "LDR", " LDA", "LDA ", ""}},
        {&maquinaPelvo, 24, "HLT", {{"SUB", 1}, {"jnb", 1}}, {"LDR", "MOV"}},
        {&maquinaKostil, 16, "HLT", {{"ldr", 3}, {"JSR", 2}, {"NOP", 0}}, {"LDA", "MOV"}},
        {&maquinaVirlo, 41, "OR", {{"CCC", 4}, {"MoV", 4}, {"rts", 1}}, {"LDA", "MOVE"}},
    };
    TabelaInstrucoes t;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.maquina->chave);
        // Loading another machine leaves none of the previous rows behind.
        carregaTabelaInstrucoes(t, c.maquina->chave);
        ASSERT_EQ(t.maquina(), c.maquina);
        ASSERT_EQ(t.maquina()->instrucoes.size(), c.linhas);
        EXPECT_EQ(t.maquina()->instrucoes.back().mnemonico, c.ultima);
        EXPECT_EQ(t.busca(c.ultima), &t.maquina()->instrucoes.back());
        for (const auto& [mnemonico, n] : c.operandos) {
            ASSERT_TRUE(ehInstrucao(t, mnemonico)) << mnemonico;
            EXPECT_EQ(t.busca(mnemonico)->numOperandos, n) << mnemonico;
        }
        for (const char* a : c.ausentes) EXPECT_FALSE(ehInstrucao(t, a)) << a;
    }
}

TEST(Tabelas, ChaveDesconhecidaDeixaTudoLivre) {
    TabelaInstrucoes t;
    carregaTabelaInstrucoes(t, "VIRLO");
    carregaTabelaInstrucoes(t, "virlo");
    EXPECT_EQ(t.maquina(), nullptr);
    EXPECT_FALSE(ehInstrucao(t, "MOV"));
}

TEST(Tabelas, Diretivas) {
    for (const char* d : {"org", "DB", "Dw", "DAB", "daw"}) EXPECT_TRUE(ehDiretiva(d)) << d;
    for (const char* d : {"", "ORG ", "DD", "EQU"}) EXPECT_FALSE(ehDiretiva(d)) << d;
}

// The mnemonic index finds every name of a machine of its full capacity and ends every search for
// a name that is none; a machine of more instructions is refused at load instead of hanging.
TEST(Tabelas, CapacidadeDoIndice) {
    for (const std::size_t n :
         {TabelaInstrucoes::capacidade, TabelaInstrucoes::capacidade + 1, TabelaInstrucoes::capacidade + 2}) {
        std::vector<std::string> nomes;
        for (std::size_t k = 0; k < n; ++k) nomes.push_back("I" + std::to_string(k));
        std::vector<LinhaInstrucao> linhas;
        for (const auto& nome : nomes) linhas.push_back({nome, 1, 0});
        DescricaoMaquina m{};
        m.chave = "TESTE";
        m.instrucoes = linhas;
        TabelaInstrucoes t;
        if (n > TabelaInstrucoes::capacidade) {
            EXPECT_THROW(carregaTabelaInstrucoes(t, m), std::length_error) << n;
            EXPECT_EQ(t.maquina(), nullptr);
            continue;
        }
        carregaTabelaInstrucoes(t, m);
        for (std::size_t k = 0; k < n; ++k) EXPECT_EQ(t.busca(nomes[k]), &linhas[k]) << nomes[k];
        for (const char* falta : {"I127", "J12", "X", "i0 "}) EXPECT_EQ(t.busca(falta), nullptr) << falta;
    }
}
