// What the edges ask of the registry: the machine of a name, an index or a file, the selector and
// the dialogs' filters.
#include <gtest/gtest.h>

#include "maquinas/registro.hpp"

using namespace brivox;

// A key matches only in its exact spelling, while a name matches in any letter case but has to be
// whole: "Kostil" fails as a key and works as a name, and "virl" or a trailing space finds
// nothing.
TEST(Registro, PorChaveNomeEIndice) {
    EXPECT_EQ(maquinaPorIndice(0), &maquinaPelvo);
    EXPECT_EQ(maquinaPorIndice(1), &maquinaKostil);
    EXPECT_EQ(maquinaPorIndice(2), &maquinaVirlo);
    EXPECT_EQ(maquinaPorIndice(3), &maquinaTorvik);
    EXPECT_EQ(maquinaPorIndice(4), nullptr);
    EXPECT_EQ(maquinaPorIndice(-1), nullptr);
    EXPECT_EQ(maquinaPorChave("KOSTIL"), &maquinaKostil);
    EXPECT_EQ(maquinaPorChave("Kostil"), nullptr);
    EXPECT_EQ(maquinaPorNome("Kostil"), &maquinaKostil);
    EXPECT_EQ(maquinaPorNome("torvik"), &maquinaTorvik);
    for (const char* n : {"", "virl", "virlo ", "R7"}) EXPECT_EQ(maquinaPorNome(n), nullptr) << n;
    // Every machine answers to its own key and index.
    for (const auto* m : maquinas()) {
        EXPECT_EQ(maquinaPorChave(m->chave), m);
        EXPECT_EQ(maquinaPorIndice(m->indiceSeletor), m);
    }
}

// Only what follows the last dot of the file name counts, in any letter case. So "prog.ped.bak"
// and "dir.kod/prog" have no machine, while ".ped", with nothing before the dot, still gives
// Pelvo.
TEST(Registro, PorExtensao) {
    const struct {
        const char* caminho;
        const DescricaoMaquina* maquina;
    } casos[] = {
        {"prog.ped", &maquinaPelvo},
        {"/a/b/X.KOD", &maquinaKostil},
        {"soma.Vid", &maquinaVirlo},
        {".ped", &maquinaPelvo},
        {"prog.txt", nullptr},
        {"ped", nullptr},
        {"progped", nullptr},
        {"prog.ped.bak", nullptr},
        {"-", nullptr},
        {"", nullptr},
        {"dir.kod/prog", nullptr},
        {"prog.pedx", nullptr},
    };
    for (const auto& c : casos) EXPECT_EQ(maquinaPorExtensao(c.caminho), c.maquina) << c.caminho;
    EXPECT_EQ(&maquinaPadrao(), &maquinaVirlo);
}

TEST(Registro, SeletorEDialogos) {
    std::vector<std::string_view> rotulos;
    for (const auto* m : maquinasDoSeletor()) {
        EXPECT_EQ(m->indiceSeletor, static_cast<int>(rotulos.size())) << m->chave;
        rotulos.push_back(m->rotuloSeletor);
    }
    EXPECT_EQ(rotulos, (std::vector<std::string_view>{"Pelvo", "Kostil", "Virlo", "Torvik"}));
    // The window starts on it, so it has a button.
    EXPECT_FALSE(maquinaPadrao().rotuloSeletor.empty());
    // Torvik has no extension of its own, so no filter of its own.
    EXPECT_EQ(filtroDialogo(Dialogo::abrir),
              "Arquivos Fonte para Pelvo (*.ped);;Arquivos Fonte para Kostil (*.kod);;"
              "Arquivos Fonte para Virlo (*.vid);;Arquivos Texto (*.txt);;Todos os Arquivos (*)");
    EXPECT_EQ(filtroDialogo(Dialogo::salvar),
              "Arquivos fonte para Pelvo (*.ped);;Arquivos fonte para Kostil (*.kod);;"
              "Arquivos fonte para Virlo (*.vid);;Arquivos de texto (*.txt);;Todos os Arquivos (*)");
    EXPECT_EQ(nomesMaquinas(), "torvik, pelvo, kostil ou virlo");
    EXPECT_EQ(nomesMaquinas(FormaNome::chave, "e"), "TORVIK, PELVO, KOSTIL e VIRLO");
    EXPECT_EQ(nomesMaquinas(FormaNome::exibicao, "e"), "Torvik, Pelvo, Kostil e Virlo");
}
