#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../apoio/apoio.hpp"
#include "montagem/montador.hpp"
#include "montagem/passos.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"

using apoio::Montagem;
using Msgs = std::vector<std::string>;

TEST(PrimeiroPasso, RotulosRecebemOContador) {
    Montagem m("a: DB 1\nb:\nc: DW 2\n  5\nd: foo\ne: DB 3", apoio::virlo);
    const auto& s = m.estado->tabSimbolos;
    EXPECT_EQ(s.valorSimbolo("A"), 0);
    EXPECT_EQ(s.valorSimbolo("B"), 1);  // a label alone labels the next line's address
    EXPECT_EQ(s.valorSimbolo("C"), 1);
    EXPECT_EQ(s.valorSimbolo("D"), 5);  // a bare number takes 2 bytes on VIRLO
    EXPECT_EQ(s.valorSimbolo("E"), 5);  // an unknown operation takes no space
    EXPECT_EQ(m.mensagens,
              (Msgs{"5 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha "}));
    EXPECT_EQ(s.linhas().front().nome, "A");
}

TEST(PrimeiroPasso, ValorSoltoOcupaUmByteNasMaquinasDeOitoBits) {
    for (int maquina : {apoio::torvik, apoio::pelvo, apoio::kostil}) {
        Montagem m("1000\nX:", maquina);
        EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("X"), 1) << maquina;
    }
}

TEST(PrimeiroPasso, MensagensDeRotulo) {
    Montagem m("x: DB 1\nX: DB 2\n1X: DB 3\nmov: DB 4\n1y: bar\ny:", apoio::virlo);
    EXPECT_EQ(m.mensagens, (Msgs{
                               "2 (ERRO) - Símbolo Redefinido: X. Não será gerado código para esta linha ",
                               "3 (ERRO) - Símbolo mal formado: 1X",
                               "4 (WARNING) - Símbolo definido é mnemônico de instrução: MOV",
                               "5 (ERRO) - Símbolo mal formado: 1Y",
                               "5 (ERRO) - Operação não identificada: BAR. Não será gerado código para esta linha ",
                           }));
    // The first definition keeps its value; the lines still count.
    EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("X"), 0);
    EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("MOV"), 3);
    EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("Y"), 4);
    // The same label is no mnemonic of PELVO.
    Montagem p("mov: DB 4", apoio::pelvo);
    EXPECT_EQ(p.mensagens, (Msgs{" Código gerado sem erros "}));
}

TEST(PrimeiroPasso, TabelaCheiaAvisa) {
    std::string fonte;
    for (int i = 0; i < 1002; ++i) fonte += "L" + std::to_string(i) + ": DB " + std::to_string(i % 200) + "\n";
    fonte += "L1001: DB 0\n";
    Montagem m(fonte, apoio::virlo);
    EXPECT_EQ(m.estado->tabSimbolos.linhas().size(), 1000u);
    EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("L999"), 999);
    EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("L1000"), -1);
    EXPECT_EQ(m.mensagens, (Msgs{
                               "1001 (WARNING) - Tabela de símbolos cheia, símbolo ignorado: L1000",
                               "1002 (WARNING) - Tabela de símbolos cheia, símbolo ignorado: L1001",
                               "1003 (WARNING) - Tabela de símbolos cheia, símbolo ignorado: L1001",
                               " Código gerado sem erros ",
                           }));
}

TEST(SegundoPasso, UsoDeSimbolos) {
    Montagem m("DB fwd\nDB nada\nfoo beta, 3\nfwd: DB A\nDB N\nDB R1\nDB (R2)+", apoio::kostil);
    EXPECT_EQ(m.mensagens, (Msgs{
                               "3 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha ",
                               "2 (ERRO) - Uso de símbolo incorreto: nada",
                               "2 (ERRO) - Especificação incorreta",
                               "3 (ERRO) - Uso de símbolo incorreto: beta",
                               "4 (ERRO) - Especificação incorreta",
                               "5 (ERRO) - Uso de símbolo incorreto: N",
                               "5 (ERRO) - Especificação incorreta",
                               "6 (ERRO) - Especificação incorreta",
                               "7 (ERRO) - Número inválido: ",  // the empty number after the '+'
                               "7 (ERRO) - Especificação incorreta",
                           }));
    EXPECT_EQ(m.byte(0), 2);  // forward reference
}

// The check's messages, in the order of its reads: an R7 displacement with a bad number after an
// undefined symbol is read as a form, as an expression and as a form again before the fault.
TEST(SegundoPasso, UsoDeSimboloEMensagensDasLeituras) {
    struct Caso {
        const char* operando;
        Msgs mensagens;
    };
    const Caso casos[] = {
        {"LOOP", {}},
        {"loop+2", {}},
        {"FWD", {"Uso de símbolo incorreto: FWD"}},
        {"fwd", {"Uso de símbolo incorreto: fwd"}},
        {"R8", {"Uso de símbolo incorreto: R8"}},
        {"r7", {}},
        {"(R3)+", {}},
        {"10(R1)", {}},
        {"loop(r7)", {}},
        {"FWD(R7)", {"Uso de símbolo incorreto: FWD(R7)"}},
        {"LOOP(R1)", {"Uso de símbolo incorreto: LOOP(R1)"}},
        {"#FWD", {}},
        {"LOOP+X(R7)", {"Número inválido: X"}},
        {"fwd+x(r7)",
         {"Número inválido: X", "Número inválido: X(R7)", "Número inválido: X", "Uso de símbolo incorreto: fwd+x(r7)"}},
        {"FWD+X", {"Número inválido: X", "Uso de símbolo incorreto: FWD+X"}},
    };
    for (const auto& c : casos) {
        // An unknown operation: pass 2 checks its operands and encodes nothing.
        Montagem m(std::string("LOOP: NOP\nZZZ ") + c.operando, apoio::virlo);
        Msgs segundaLinha;
        for (const auto& t : m.mensagens)
            if (t.starts_with("2 (ERRO) - ") && t.find("ZZZ") == std::string::npos)
                segundaLinha.push_back(t.substr(std::strlen("2 (ERRO) - ")));
        EXPECT_EQ(segundaLinha, c.mensagens) << c.operando;
    }
}

TEST(SegundoPasso, NomesReservadosPorMaquina) {
    Montagem v("DB N\nDB A", apoio::virlo);
    EXPECT_EQ(v.mensagens[0], "1 (ERRO) - Especificação incorreta");
    EXPECT_EQ(v.mensagens[1], "2 (ERRO) - Uso de símbolo incorreto: A");
    Montagem t("DB X", apoio::torvik);
    EXPECT_EQ(t.mensagens[0], "1 (ERRO) - Uso de símbolo incorreto: X");
}

TEST(SegundoPasso, OperandosDemaisNaoAvancamOContador) {
    Montagem m("NOP 5\nDB 7\nX: DB 8", apoio::torvik);
    EXPECT_EQ(m.mensagens, (Msgs{"1 (ERRO) - Número ou tipo de operando inválido!!!"}));
    EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("X"), 2);
    EXPECT_EQ(m.bytes(0, 3), (std::vector<int>{7, 8, 0}));  // shifted down by the rejected line
}

TEST(SegundoPasso, ValoresSoltos) {
    Montagem p("300\n-1\n255\n-128", apoio::pelvo);
    EXPECT_EQ(p.mensagens,
              (Msgs{"1 (WARNING) - Valor 300 (decimal) não é possível de ser representado em máquina de 8 bits",
                    " Código gerado sem erros "}));
    EXPECT_EQ(p.bytes(0, 4), (std::vector<int>{0, 255, 255, 128}));
    Montagem v("65535\n-32768\n65536\nh1234\n-32769", apoio::virlo);
    EXPECT_EQ(v.mensagens,
              (Msgs{"3 (WARNING) - Valor 65536 (decimal) não é possível de ser representado em máquina de 16 bits",
                    "5 (WARNING) - Valor -32769 (decimal) não é possível de ser representado em máquina de 16 bits",
                    " Código gerado sem erros "}));
    EXPECT_EQ(v.bytes(0, 8), (std::vector<int>{255, 255, 128, 0, 0, 0, 0x12, 0x34}));
}

TEST(SegundoPasso, ValorSoltoForaDaMemoria) {
    // At 65535 the address passes, but the second byte would fall outside: one error.
    Montagem v("ORG 65535\nH1234", apoio::virlo);
    EXPECT_EQ(v.mensagens, (Msgs{"2 (ERRO) - Código ultrapassa o limite de memória da máquina"}));
    EXPECT_EQ(v.byte(65535), 0x12);
    // Past the address limit: the address error only.
    Montagem p("ORG 255\n1\n2\n3", apoio::pelvo);
    EXPECT_EQ(p.mensagens, (Msgs{"3 (ERRO) - Valor não pode ser colocado fora do limite de memória",
                                 "4 (ERRO) - Valor não pode ser colocado fora do limite de memória"}));
    EXPECT_EQ(p.bytes(255, 3), (std::vector<int>{1, 2, 3}));  // kept in the image, never in the file
}

TEST(SegundoPasso, InstrucaoQuePassaDoFimDaMemoria) {
    Montagem t("ORG 254\nLDA 5\nNOP", apoio::torvik);
    EXPECT_EQ(t.mensagens, (Msgs{"3 (ERRO) - Código ultrapassa o limite de memória da máquina"}));
    Montagem v("ORG 65534\nMOV R1, R2\nMOV R1, R2", apoio::virlo);
    EXPECT_EQ(v.mensagens, (Msgs{"3 (ERRO) - Código ultrapassa o limite de memória da máquina"}));
}

TEST(SegundoPasso, ContagemDeOperandosDaVirloNosDoisPassos) {
    Montagem v("MOV R1\nCLR R1, R2, R3", apoio::virlo);
    EXPECT_EQ(v.mensagens[0], "1 (ERRO) - Instrução com número inválido de operandos");
    EXPECT_EQ(v.mensagens[1], "2 (ERRO) - Instrução com número inválido de operandos");
    // Pass 2 hands MOV to the encoder, then asks its size; it rejects CLR for its operand count
    // before either.
    EXPECT_EQ(v.mensagens[2], "1 (ERRO) - Numero incorreto de operandos para instrução MOV");
    EXPECT_EQ(v.mensagens[3], "1 (ERRO) - Instrução com número inválido de operandos");
    EXPECT_EQ(std::count(v.mensagens.begin(), v.mensagens.end(), "2 (ERRO) - Número ou tipo de operando inválido!!!"),
              1);
}

namespace {
// Both passes over the source with pass 1's cuts and settled lines, and again splitting every line
// anew and taking the general route for all: messages, image and symbols must agree. The record is
// made in one part, in two, and in a part per line, whose edges fall on every kind of line. False
// when the source said nothing on some machine, which would make the comparison hollow.
bool rotaGeralConcorda(const std::string& fonte) {
    const auto linhas = brivox::divideLinhas(fonte);
    bool disseAlgo = true;
    for (const std::size_t numPartes : {std::size_t{1}, std::size_t{2}, linhas.size()})
        for (const auto* maquina : brivox::maquinas()) {
            brivox::Estado a, b;
            for (auto* e : {&a, &b}) {
                brivox::inicializaMontagem(*e);
                brivox::carregaTabelaInstrucoes(e->tabInstrucoes, maquina->chave);
            }
            brivox::Emissor ea(a.memoria), eb(b.memoria);
            brivox::ContextoMontagem ca{*maquina, ea, a.tabSimbolos, a.tabInstrucoes, a.diagnosticos};
            brivox::ContextoMontagem cb{*maquina, eb, b.tabSimbolos, b.tabInstrucoes, b.diagnosticos};
            std::vector<brivox::CortesLinhas> partes(numPartes);
            for (std::size_t p = 0; p < numPartes; ++p)
                brivox::preparaParte(*maquina, a.tabInstrucoes, linhas, linhas.size() * p / numPartes,
                                     linhas.size() * (p + 1) / numPartes, partes[p]);
            brivox::primeiroPasso(ca, linhas, partes);
            brivox::segundoPasso(ca, linhas, partes);
            brivox::primeiroPasso(cb, linhas);
            brivox::segundoPasso(cb, linhas);
            EXPECT_EQ(a.diagnosticos.mensagens, b.diagnosticos.mensagens)
                << maquina->chave << ", " << numPartes << " partes\n"
                << fonte;
            EXPECT_EQ(0, std::memcmp(a.memoria.dados(), b.memoria.dados(), brivox::Memoria::tamanho))
                << maquina->chave << "\n"
                << fonte;
            disseAlgo = disseAlgo && !a.diagnosticos.mensagens.empty();
        }
    return disseAlgo;
}
}  // namespace

// Pass 2 reads pass 1's cuts of each line; lines too long for them are split again. Both ways must
// give what splitting every line twice gives.
TEST(SegundoPasso, CortesDoPrimeiroPassoValemComoNovaDivisao) {
    std::string longa = "DAB 1";
    for (int k = 0; k < 300; ++k) longa += ", 2";  // more operands than a line's cuts hold
    const std::string larga = "LDA" + std::string(70000, ' ') + "X ; an operand past 64 KB";
    // VIRLO sizes: one said nothing in pass 1 and is kept, one reported a bad number and is worked
    // out (and reported) again.
    const std::string virlo = "MOV #1, 2(R3)\nMOV R1, X+Z(R7)\nMOV (x(R7)), -(R2)\n";
    const std::string fonte =
        "X: NOP\n" + longa + "\n" + larga + "\n\nfoo 1\n  7 ; c\nORG 3\nDB 'a', 2\nJMP x, 9\n" + virlo + longa;
    EXPECT_TRUE(rotaGeralConcorda(fonte));
}

// Instructions of plain operands are settled by pass 1; pass 2 only puts in their symbols, and goes
// the general way when a symbol is missing, a value is out of range or the code runs past memory.
TEST(SegundoPasso, LinhasAssentadasValemComoARotaGeral) {
    const char* fontes[] = {
        // symbols found, backward and forward, with numbers after them; numbers with and without '#'
        "a: LDA b\nb: ADD a+1\nJMP fim-H2\nLDA #5\nsta h7F\nfim: hlt\nLDR A, a\nJMP b, I\nLDR b, #3\nNOT X",
        // missing symbol, value past a byte, negative value, register names as labels
        "LDA nada\nJMP x+300\nx: ADD x-5\nR1: LDA R1\nLDA r1+1\nLDR A, R1, X\nLDR A, nada, I",
        // numbers the general route reports or refuses: too large, signed, bad modes and registers
        "LDA 256\nLDA +5\nLDA -1\nLDA H100\nJMP #5\nJN 5, #\nLDR Q, 5\nLDR A, 5, Q\nSTR B, 5, 6, 7\nNOT",
        // operand counts, names of other shapes, and code that runs past the memory
        "NOP 1\nLDA\nLDA 1, 2\nLDA (x)\nLDA x*2\nLDA 'a'\nORG 255\nLDA 5\nx: ORG 254\nJMP x\nHLT",
        // names in any letter case, H and digits that are a number, a label named like a number
        "Abc: lDa aBC\nHAB: Add HAB\nh1: JMP H1\nLDA _x\n_x: NOT A\nLDA A\nA: NOP",
        // VIRLO: every group, register forms, numbers of eight hexadecimal digits, H10 as a label
        "l: MOV R1, (R2)+\nADD #5, -(R3)\nMOV H10, R1\nH10: SUB 3(R4), (7(R5))\nCMP l+2, fim\nCLR ((R1)+)\n"
        "JMP fim\nJMP R1\nJSR R7, (R2)\nJSR R1, #3\nSOB R2, l\nRTS r3\nCCC N, z\nSCC Q\nBR l\nBNE fim-1\n"
        "MOV #HFFFFFFFF, R1\nMOV #H7FFFFFFF, R1\nMOV #HF0000000, R1\nCLR HF0000000\nBR HFFFFFFFF\nBR HFFFFFF00\nBR 200\nINC x(R7)\nNOT x\nNEG N\nfim: HLT\n"
        "ORG 65532\nMOV 1, 2\n",
        // VIRLO: d(R7) with a symbol (found or not, with a number after it), signed displacements and
        // numbers, immediate characters, H and digits with and without a label of that name
        "ORG 300\nl: MOV l(R7), R1\nADD (l+2(R7)), -(R2)\nCLR (l(R7))\nJMP fim-1(R7)\nJSR R5, l(R7)\n"
        "MOV nada(R7), R1\nMOV -2(R0), +3(R1)\nMOV #'p', R1\nCLR #'p'\nJSR R1, #'p'\nMOV #-5, -5\nBR -5\n"
        "SOB R1, +3\nMOV H20, HFF\nHFF: CLR H20\nfim: HLT\n",
        // signs and quoted characters on the 8-bit machines
        "LDA +5\nLDA -5\nLDA #-1\nLDR A, +5\nADD A, #'p'\nADD B, #'p', I\nJMP #'p'\nLDR X, #-3\nJN -1, I\n",
        // VIRLO: branches out of reach, symbols missing or past memory, counts the size routine reports
        "ORG 1000\nl: BR far\nSOB R1, far\nORG 3000\nfar: BEQ l\nMOV nada, R1\nMOV far+H10000, R1\nMOV R1\nCLR R1, R2",
    };
    for (const char* fonte : fontes) EXPECT_TRUE(rotaGeralConcorda(fonte)) << fonte;
}
