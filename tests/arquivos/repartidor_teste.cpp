// The threads lent to an assembly, and a large source's assembly spread over them: the same
// messages, image and symbols as on one thread, whatever the machine and wherever the parts fall.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "arquivos/repartidor.hpp"
#include "base/falha.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "montagem/montador.hpp"
#include "saidas/listagem_montagem.hpp"

namespace {

TEST(RepartidorEmThreads, CadaTarefaUmaVezEAPrimeiraFalhaChegaDepoisDeTodas) {
    brivox::RepartidorEmThreads repartidor(4);
    for (const std::size_t n : {0u, 1u, 3u, 20u}) {
        std::vector<std::atomic<int>> feitas(n);
        repartidor.executa(n, [&](std::size_t i) { ++feitas[i]; });
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(feitas[i], 1) << i << " de " << n;
    }
    std::atomic<int> feitas{0};
    try {
        repartidor.executa(6, [&](std::size_t i) {
            ++feitas;
            if (i == 2 || i == 4) throw std::runtime_error("tarefa " + std::to_string(i));
        });
        ADD_FAILURE() << "a falha de uma tarefa deveria chegar a quem chamou";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "tarefa 2");
    }
    EXPECT_EQ(feitas, 6);
}

// About 130,000 lines (a few parts): labels defined in one part and used in others, before and
// after, redefined, badly formed and named like mnemonics; directives, bare numbers, blank and
// comment lines, unknown operations and bad operands, and code past the memory's end at the last.
std::string fonteGrande() {
    std::string f;
    for (int bloco = 0; bloco < 2000; ++bloco) {
        const std::string b = std::to_string(bloco);
        const std::string proximo = std::to_string((bloco * 7 + 13) % 2000);
        f += "L" + b + ": MOV R1, L" + proximo + "\n";
        f += "\tADD #3, L" + proximo + "+2\n\tLDA L" + b + "\n\tJMP L" + proximo + "\n";
        f += "\tBR L" + b + "\n\tSOB R2, L" + b + "\n\tCLR (R3)+ ; comment\n\n; only a comment\n";
        f += "\tDB 1, 'ab', 3\n\tDW L" + proximo + "\n\t7\n\tSTA x" + b + "\n\tNOP\n\tHLT\n";
        if (bloco % 97 == 0) f += "L" + b + ": NOP\n\tFOO 1\n9x: NOP\nADD: NOP\n\tMOV R9, R1\n";
        if (bloco % 250 == 0) f += "\tORG " + std::to_string(bloco * 30) + "\n";
        for (int k = 0; k < 50; ++k) f += "\tINC R" + std::to_string(k % 8) + "\n";
    }
    return f + "\tORG 65533\n\tMOV L1, L2\n";
}

struct Resultado {
    std::vector<std::string> mensagens;
    std::vector<uint8_t> imagem;
    std::vector<std::pair<std::string, int32_t>> simbolos;
    std::string falha;
};

Resultado monta(const brivox::Linhas& linhas, int maquina, brivox::Repartidor* repartidor) {
    brivox::Estado estado;
    estado.repartidor = repartidor;
    Resultado r;
    try {
        brivox::montar(estado, linhas, maquina);
    } catch (const brivox::FalhaMontagem& f) {
        r.falha = f.what();
    }
    for (const auto& m : estado.diagnosticos.mensagens) r.mensagens.push_back(brivox::linhaMensagem(m));
    r.imagem.assign(estado.memoria.dados(), estado.memoria.dados() + brivox::Memoria::tamanho);
    for (const auto& s : estado.tabSimbolos.linhas()) r.simbolos.emplace_back(s.nome, s.valor);
    return r;
}

// Lends three ways but does the jobs one after the other, as RepartidorEmThreads does with the jobs
// whose threads the system refused: the pass that follows the parts must take them all itself.
class EmSequencia final : public brivox::Repartidor {
public:
    unsigned vias() const override { return 3; }
    void executa(std::size_t n, const std::function<void(std::size_t)>& tarefa) override {
        for (std::size_t i = 0; i < n; ++i) tarefa(i);
    }
};

void confereComoNumaThread(const std::string& fonte, const std::string& caso, bool falha) {
    const auto linhas = brivox::divideLinhas(fonte);
    brivox::RepartidorEmThreads quatro(4);
    EmSequencia uma;
    for (const auto* maquina : brivox::maquinas()) {
        const Resultado esperado = monta(linhas, maquina->indiceSeletor, nullptr);
        ASSERT_GT(esperado.mensagens.size(), 10u) << maquina->chave;  // the source says much on every machine
        ASSERT_EQ(!esperado.falha.empty(), falha) << maquina->chave;
        for (brivox::Repartidor* r :
             {static_cast<brivox::Repartidor*>(&quatro), static_cast<brivox::Repartidor*>(&uma)}) {
            const Resultado obtido = monta(linhas, maquina->indiceSeletor, r);
            const std::string onde =
                caso + ", " + std::string(maquina->chave) + (r == &uma ? ", em sequência" : ", 4 vias");
            EXPECT_EQ(obtido.falha, esperado.falha) << onde;
            EXPECT_EQ(obtido.mensagens, esperado.mensagens) << onde;
            EXPECT_EQ(obtido.imagem, esperado.imagem) << onde;
            EXPECT_EQ(obtido.simbolos, esperado.simbolos) << onde;
        }
    }
}

TEST(MontagemRepartida, ComoNumaThreadEmCadaMaquina) { confereComoNumaThread(fonteGrande(), "fonte grande", false); }

// A literal that cannot be converted, far into the source, ends the assembly on the thread that
// follows the parts: the failure and the messages before it are those of one thread.
TEST(MontagemRepartida, FalhaNumaParteDistanteChegaComAsMensagensAnteriores) {
    std::string fonte = fonteGrande();
    fonte.insert(fonte.size() * 3 / 4, "\tFOO\nH\n");
    confereComoNumaThread(fonte, "falha de conversão", true);
}

// The listing's rows made at once on several threads come in the order of one thread, and a
// failure of the receiver, while others wait for their turn, reaches the caller.
TEST(MontagemRepartida, ListagemComoNumaThreadEFalhaDoReceptorChega) {
    std::string fonte = fonteGrande();
    fonte.insert(fonte.size() / 3, "\tMOV R1, 'é'\n");  // a character to convert, in the middle
    const auto linhas = brivox::divideLinhas(fonte);
    const int indiceVirlo = brivox::maquinaVirlo.indiceSeletor;
    brivox::RepartidorEmThreads quatro(4);
    brivox::Estado estado;
    estado.gravaListagem = true;
    estado.repartidor = &quatro;
    brivox::montar(estado, linhas, indiceVirlo);
    const auto& maquina = *brivox::maquinaPorIndice(indiceVirlo);
    const std::string esperado =
        brivox::textoListagemMontagem(maquina, linhas, estado.gravacao, estado.diagnosticos, estado.tabSimbolos);
    std::string obtido;
    std::size_t partes = 0;
    brivox::produzListagemMontagem(
        maquina, linhas, estado.gravacao, estado.diagnosticos, estado.tabSimbolos, {},
        [&](brivox::ParteTexto& p) {
            obtido += p.texto();
            ++partes;
        },
        &quatro);
    EXPECT_GT(partes, 4u);
    EXPECT_TRUE(obtido == esperado) << obtido.size() << " bytes de " << esperado.size();
    EXPECT_THROW(brivox::produzListagemMontagem(
                     maquina, linhas, estado.gravacao, estado.diagnosticos, estado.tabSimbolos, {},
                     [&, n = 0](brivox::ParteTexto&) mutable {
                         if (++n == 3) throw std::runtime_error("disco cheio");
                     },
                     &quatro),
                 std::runtime_error);
}

// The listing made while pass 2 runs, on the threads the assembly lends: on every machine (the
// accumulator machines report much in pass 2, which moves the messages while the rows are made),
// with threads and with the jobs done in turn, the text of one thread's listing made afterwards.
// A failure of the receiver reaches conclui and leaves the assembly whole; an assembly that fails
// in pass 2 stops it, and what was handed over is the start of that assembly's listing.
TEST(MontagemRepartida, ListagemEmCursoComoDepoisDaMontagem) {
    std::string fonte = fonteGrande();
    const auto linhas = brivox::divideLinhas(fonte);
    brivox::RepartidorEmThreads quatro(4);
    EmSequencia uma;
    struct Feita {
        std::string texto;
        std::size_t partesDuranteAMontagem = 0;
    };
    // An assembly with the listing in progress; recebe's failure, if any, is left to the caller.
    // montando, when given, is cleared once the assembly has returned, before conclui.
    auto montaComListagem = [&](brivox::Estado& estado, int maquina, const brivox::RecebeParte& recebe,
                                bool* montando = nullptr) {
        estado.gravaListagem = true;
        brivox::ListagemEmCurso emCurso(*brivox::maquinaPorIndice(maquina), linhas, estado.gravacao,
                                        estado.diagnosticos, estado.tabSimbolos, {}, recebe);
        estado.acompanha = &emCurso;
        try {
            brivox::montar(estado, linhas, maquina);
        } catch (...) {
            estado.acompanha = nullptr;
            throw;
        }
        estado.acompanha = nullptr;
        if (montando) *montando = false;
        emCurso.conclui(estado.repartidor);
    };
    for (const auto* maquina : brivox::maquinas()) {
        brivox::Estado umaThread;
        umaThread.gravaListagem = true;
        brivox::montar(umaThread, linhas, maquina->indiceSeletor);
        const std::string esperado = brivox::textoListagemMontagem(*maquina, linhas, umaThread.gravacao,
                                                                   umaThread.diagnosticos, umaThread.tabSimbolos);
        for (brivox::Repartidor* r :
             {static_cast<brivox::Repartidor*>(&quatro), static_cast<brivox::Repartidor*>(&uma)}) {
            const std::string onde = std::string(maquina->chave) + (r == &uma ? ", em sequência" : ", 4 vias");
            brivox::Estado estado;
            estado.repartidor = r;
            Feita feita;
            bool montando = true;
            montaComListagem(
                estado, maquina->indiceSeletor,
                [&](brivox::ParteTexto& p) {
                    feita.texto += p.texto();
                    feita.partesDuranteAMontagem += montando;
                },
                &montando);
            EXPECT_GT(feita.partesDuranteAMontagem, 4u) << onde;  // made during the assembly
            EXPECT_TRUE(feita.texto == esperado)
                << onde << ": " << feita.texto.size() << " bytes de " << esperado.size();
            EXPECT_EQ(estado.diagnosticos.mensagens, umaThread.diagnosticos.mensagens) << onde;
        }
    }

    const int indiceVirlo = brivox::maquinaVirlo.indiceSeletor;
    brivox::Estado esperado;
    brivox::montar(esperado, linhas, indiceVirlo);
    brivox::Estado estado;
    estado.repartidor = &quatro;
    EXPECT_THROW(montaComListagem(estado, indiceVirlo,
                                  [n = 0](brivox::ParteTexto&) mutable {
                                      if (++n == 3) throw std::runtime_error("disco cheio");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(estado.diagnosticos.mensagens, esperado.diagnosticos.mensagens);

    fonte.insert(fonte.size() * 3 / 4, "\tFOO\nH\n");
    const auto comFalha = brivox::divideLinhas(fonte);
    brivox::Estado falhou;
    falhou.repartidor = &quatro;
    falhou.gravaListagem = true;
    std::string entregue;
    {
        brivox::ListagemEmCurso emCurso(brivox::maquinaVirlo, comFalha, falhou.gravacao, falhou.diagnosticos,
                                        falhou.tabSimbolos, {}, [&](brivox::ParteTexto& p) { entregue += p.texto(); });
        falhou.acompanha = &emCurso;
        EXPECT_THROW(brivox::montar(falhou, comFalha, indiceVirlo), brivox::FalhaMontagem);
        falhou.acompanha = nullptr;
    }
    const std::string daFalha = brivox::textoListagemMontagem(brivox::maquinaVirlo, comFalha, falhou.gravacao,
                                                              falhou.diagnosticos, falhou.tabSimbolos);
    EXPECT_GT(entregue.size(), 0u);
    EXPECT_EQ(daFalha.compare(0, entregue.size(), entregue), 0) << entregue.size() << " bytes entregues";
}

}  // namespace
