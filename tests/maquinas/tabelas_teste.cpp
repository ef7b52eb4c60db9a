#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "maquinas/registro.hpp"
#include "maquinas/tabelas.hpp"

using namespace brivox;

TEST(Tabelas, CarregaCadaMaquina) {
    struct Caso {
        const char* chave;
        std::size_t linhas;
        const char* ultima;
    };
    const Caso casos[] = {{"TORVIK", 11, "HLT"}, {"PELVO", 24, "HLT"}, {"KOSTIL", 16, "HLT"}, {"VIRLO", 41, "OR"}};
    TabelaInstrucoes t;
    for (const auto& c : casos) {
        carregaTabelaInstrucoes(t, c.chave);
        EXPECT_EQ(t.linha(c.linhas - 1).mnemonico, c.ultima) << c.chave;
        EXPECT_EQ(t.linha(c.linhas - 1).codigo, static_cast<int32_t>(c.linhas)) << c.chave;
        EXPECT_TRUE(t.linha(c.linhas).mnemonico.empty()) << c.chave;
        EXPECT_EQ(t.linha(c.linhas).codigo, -1) << c.chave;
        EXPECT_EQ(t.linha(999).tamanho, -1) << c.chave;
    }
}

TEST(Tabelas, Consultas) {
    TabelaInstrucoes t;
    carregaTabelaInstrucoes(t, "TORVIK");
    EXPECT_TRUE(ehInstrucao(t, "lda"));
    EXPECT_FALSE(ehInstrucao(t, "SUB"));
    EXPECT_FALSE(ehInstrucao(t, " LDA"));
    EXPECT_FALSE(ehInstrucao(t, ""));
    EXPECT_EQ(numOperandosInstrucao(t, ""), 0);
    EXPECT_EQ(numOperandosInstrucao(t, "LDR"), 0);
    carregaTabelaInstrucoes(t, "PELVO");
    EXPECT_TRUE(ehInstrucao(t, "SUB"));
    carregaTabelaInstrucoes(t, "KOSTIL");
    EXPECT_EQ(numOperandosInstrucao(t, "ldr"), 3);
    EXPECT_EQ(numOperandosInstrucao(t, "JSR"), 2);
    EXPECT_EQ(numOperandosInstrucao(t, "NOP"), 0);
    carregaTabelaInstrucoes(t, "VIRLO");
    EXPECT_EQ(numOperandosInstrucao(t, "CCC"), 4);
    EXPECT_EQ(numOperandosInstrucao(t, "MOV"), 4);
    // Loading another machine leaves none of the previous rows behind.
    carregaTabelaInstrucoes(t, "KOSTIL");
    EXPECT_TRUE(t.linha(16).mnemonico.empty());
    EXPECT_FALSE(ehInstrucao(t, "MOV"));
}

TEST(Tabelas, ChaveDesconhecidaDeixaTudoLivre) {
    TabelaInstrucoes t;
    carregaTabelaInstrucoes(t, "VIRLO");
    carregaTabelaInstrucoes(t, "virlo");
    EXPECT_EQ(t.maquina(), nullptr);
    EXPECT_TRUE(t.linha(0).mnemonico.empty());
    EXPECT_FALSE(ehInstrucao(t, "MOV"));
}

TEST(Tabelas, Diretivas) {
    for (const char* d : {"org", "DB", "Dw", "DAB", "daw"}) EXPECT_TRUE(ehDiretiva(d)) << d;
    for (const char* d : {"", "ORG ", "DD", "EQU"}) EXPECT_FALSE(ehDiretiva(d)) << d;
}

// The mnemonic index finds every name of a machine of its full capacity and ends every search for
// a name that is none; a machine of more instructions is refused at load instead of hanging.
TEST(Tabelas, CapacidadeDoIndice) {
    for (const std::size_t n : {TabelaInstrucoes::capacidade, TabelaInstrucoes::capacidade + 1,
                                TabelaInstrucoes::capacidade + 2}) {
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
