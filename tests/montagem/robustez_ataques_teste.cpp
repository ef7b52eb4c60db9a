// Inputs that attack the engine: a million labels, lines of 10 MB, runs of apostrophes, every
// byte value in every position of a line, VIRLO operands inside thousands of parentheses. None
// may crash or hang; each must still be assembled by the rules. (That the time stays linear is
// shown by the benchmarks in bench/, not here.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/falha.hpp"
#include "montagem/montador.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "maquinas/tamanhos.hpp"
#include "maquinas/operandos.hpp"
#include "maquinas/tamanhos.hpp"
#include "tests/montagem/fontes_ataque.hpp"

namespace brivox::ataque {
void PrintTo(Linha l, std::ostream* os) { *os << nome(l); }
}  // namespace brivox::ataque

using namespace brivox;

namespace {

struct Montagem {
    Estado estado;
    bool falhou = false;  // FalhaMontagem: a literal that cannot be converted
};

void monta(Montagem& m, const DescricaoMaquina& maquina, const Linhas& linhas) {
    inicializaMontagem(m.estado);
    m.falhou = false;
    try {
        executaPassos(m.estado, maquina, linhas);
    } catch (const FalhaMontagem&) {
        m.falhou = true;
    }
}

bool temMensagem(const Estado& e, std::string_view m) {
    const auto linhas = linhasMensagens(e.diagnosticos);
    return std::any_of(linhas.begin(), linhas.end(), [&](const std::string& l) { return l == m; });
}

}  // namespace

TEST(RobustezAtaques, MilhaoDeRotulosGuardaOsMilPrimeiros) {
    const std::string texto = ataque::rotulos(1'000'000);
    const auto linhas = divideLinhas(texto);
    Montagem m;
    monta(m, maquinaVirlo, linhas);
    const auto& simbolos = m.estado.tabSimbolos.linhas();
    ASSERT_EQ(simbolos.size(), 1000u);
    EXPECT_EQ(simbolos.front().nome, "L0");
    EXPECT_EQ(simbolos.back().nome, "L999");
    // The last label was dropped, so the line that names it names nothing.
    EXPECT_TRUE(temMensagem(m.estado, "1000001 (ERRO) - Uso de símbolo incorreto: L999999"_w));
    EXPECT_EQ(m.estado.diagnosticos.mensagens.size(), 999'000u + 2u);
}

class LinhasDe10MB : public ::testing::TestWithParam<ataque::Linha> {};

// 10 MB on VIRLO, whose operand syntax does the most with a token; 1 MB on the other machines.
// Under the sanitizers, where each byte costs many times more, VIRLO's line is 1 MB too: that is
// still far past every 16-bit offset of the line cuts.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t linhaVirlo = 1u << 20;
#else
constexpr std::size_t linhaVirlo = 10u << 20;
#endif

TEST_P(LinhasDe10MB, MontaSemQuebrar) {
    const ataque::Linha forma = GetParam();
    Montagem m;
    for (const auto* maquina : maquinas()) {
        SCOPED_TRACE(std::string(maquina->chave));
        const std::size_t tamanho = maquina == &maquinaVirlo ? linhaVirlo : 1u << 20;
        const std::string linha = ataque::linha(forma, tamanho);
        const std::vector<std::string_view> linhas{linha};
        monta(m, *maquina, linhas);
        ASSERT_FALSE(m.falhou);
        const Estado& e = m.estado;
        for (const auto& msg : linhasMensagens(e.diagnosticos))
            ASSERT_TRUE(msg.starts_with("1 (")) << msg.substr(0, 80);
        switch (forma) {
        case ataque::Linha::operandos: {  // the array ends far past any memory
            const std::size_t itens = std::count(linha.begin(), linha.end(), ',') + 1;
            const std::string m1(
                "1 (ERRO) - DAB: Não é possível reservar array fora do espaço de memória (endereço "_w);
            EXPECT_TRUE(temMensagem(e, m1 + std::to_string(itens - 1) + ")"));
            break;
        }
        case ataque::Linha::token:
            EXPECT_TRUE(
                temMensagem(e, std::string("1 (ERRO) - Uso de símbolo incorreto: "_w) + std::string(tamanho, 'A')));
            break;
        case ataque::Linha::apostrofos:  // ''' is one item: DB gets thousands of them
            EXPECT_TRUE(temMensagem(e, "1 (ERRO) - Número incorreto de parâmetros"_w));
            break;
        case ataque::Linha::rotulo:
            ASSERT_EQ(e.tabSimbolos.linhas().size(), 1u);
            EXPECT_EQ(e.tabSimbolos.linhas()[0].nome.size(), tamanho);
            EXPECT_EQ(e.diagnosticos.numErros, 0);
            break;
        case ataque::Linha::comentario: EXPECT_TRUE(e.diagnosticos.mensagens.empty()); break;
        default: EXPECT_GT(e.diagnosticos.numErros, 0); break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formas, LinhasDe10MB, ::testing::ValuesIn(ataque::todasLinhas),
                         [](const auto& info) { return std::string(ataque::nome(info.param)); });

// Each byte value 0 to 255 put in place of each character of a few typical lines: the messages
// keep their form, name line 1, and the error count matches them.
TEST(RobustezAtaques, TodoByteEmTodaPosicao) {
    struct Modelo {
        const DescricaoMaquina* maquina;
        std::string_view linha;
    };
    const Modelo modelos[] = {
        {&maquinaVirlo, "LOOP: MOV 10(R1), #'A' ; c"},
        {&maquinaVirlo, "X: DAB 'x;y', [3], H1F"},
        {&maquinaVirlo, "SOB R1, X-2(R7)"},
        {&maquinaKostil, "LDR B, #'z', X"},
        {&maquinaPelvo, "JNZ L+1 ;'"},
        {&maquinaTorvik, "DW -5"},
    };
    Montagem m;
    int montagens = 0, falhas = 0;
    for (const auto& modelo : modelos) {
        for (std::size_t p = 0; p < modelo.linha.size(); ++p) {
            for (int b = 0; b < 256; ++b) {
                std::string linha(modelo.linha);
                linha[p] = static_cast<char>(b);
                const std::string_view v = linha;
                monta(m, *modelo.maquina, std::span(&v, 1));
                ++montagens;
                falhas += m.falhou;
                int erros = 0;
                for (const auto& msg : linhasMensagens(m.estado.diagnosticos)) {
                    const bool ehErro = msg.starts_with("1 (ERRO) - ");
                    ASSERT_TRUE(ehErro || msg.starts_with("1 (WARNING) - ")) << linha << " -> " << msg;
                    erros += ehErro;
                }
                if (!m.falhou) {
                    ASSERT_EQ(erros, m.estado.diagnosticos.numErros) << linha;
                }
            }
        }
    }
    // Most variants still assemble; only a literal that cannot be converted ends the assembly.
    EXPECT_LT(falhas, montagens / 10);
}

// VIRLO operands wrapped in thousands of parentheses are never register forms: the size routine
// counts them as operands with an extra word, and pass 2 reports them.
TEST(RobustezAtaques, MilharesDeParentesesNaVirlo) {
    const std::string abre(5000, '('), fecha(5000, ')');
    const std::string operandos[] = {
        abre + "R1" + fecha, abre + "R1)+" + fecha, "-" + abre + "R2" + fecha,     abre + "10(R7" + fecha,
        abre + abre,         fecha + "R3" + abre,   "(" + abre + "(R1)+)" + fecha,
    };
    for (const auto& op : operandos) {
        SCOPED_TRACE(op.substr(0, 12) + "...");
        for (const char* formato : {"MOV %s, R1", "CLR %s", "JMP %s", "JSR R5, %s", "BR %s", "SOB R1, %s", "RTS %s"}) {
            std::string linha(formato);
            linha.replace(linha.find("%s"), 2, op);
            const std::string_view v = linha;
            Montagem m;
            monta(m, maquinaVirlo, std::span(&v, 1));
            ASSERT_FALSE(m.falhou);
            EXPECT_GT(m.estado.diagnosticos.numErros, 0) << formato;
        }
        Diagnosticos d;
        TabelaSimbolos simbolos;
        EXPECT_EQ(leOperando(op).tipo, TipoOperando::outro);
        const std::string_view ops[] = {op, "R1"};
        TabelaInstrucoes tabela;
        carregaTabelaInstrucoes(tabela, "VIRLO");
        EXPECT_EQ(tamanhoLinha(maquinaVirlo, *tabela.busca("MOV"), ops, 0, simbolos, d), 4);
        EXPECT_EQ(tamanhoLinha(maquinaVirlo, *tabela.busca("CLR"), std::span(ops, 1), 0, simbolos, d), 4);
    }
}
