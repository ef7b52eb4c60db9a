// The VIRLO encoder, one line at a time: bytes written, bytes left alone and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/diagnosticos.hpp"
#include "base/memoria.hpp"
#include "base/separador.hpp"
#include "base/simbolos.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "maquinas/tabelas.hpp"
#include "maquinas/tamanhos.hpp"
#include "maquinas/virlo_codificador.hpp"

using namespace brivox;

namespace {

// Labels shared by the cases below.
TabelaSimbolos simbolosDosCasos() {
    // Some labels sit at chosen distances: from the end of a 2-byte branch at 0100h, ANTES is
    // 00F0h - 0102h = -18 and LONGE is 0182h - 0102h = 128, one past the largest signed byte. LOOP
    // has two different bytes, so a swapped word would show.
    TabelaSimbolos t;
    t.insereSimbolo("LOOP", 0x1234);
    t.insereSimbolo("ALVO", 0x0300);  // program-counter-relative cases at 0200
    t.insereSimbolo("CINCO", 5);
    t.insereSimbolo("HEAD", 0x0010);   // a label that also reads as the number EAD
    t.insereSimbolo("ANTES", 0x00F0);  // branches at 0100
    t.insereSimbolo("LONGE", 0x0182);
    t.insereSimbolo("INICIO", 0x0100);  // SOB at 0110
    return t;
}

// A gap is shown only when a written byte follows it, so "93 C1" also says that the rest of the
// eight addresses looked at was left alone.
struct Resultado {
    std::string bytes;                   // from the counter on: "93 C1 .. .. 00 05", ".." not written
    std::vector<std::string> mensagens;  // UTF-8
};

// Encodes the line twice, over an image of 00h and over one of FFh: a byte that differs between
// the two runs was not written. Only the image's own addresses are looked at.
Resultado codifica(std::string_view linha, int64_t posicao, const TabelaSimbolos& simbolos) {
    TabelaInstrucoes tabela;
    carregaTabelaInstrucoes(tabela, "VIRLO");
    elemLinha e;
    separaLinha(linha, e);
    Memoria imagens[2];
    Diagnosticos diags[2];
    for (int k = 0; k < 2; ++k) {
        // The FFh fill reaches from two bytes before the counter to nine after it, which covers
        // the byte checked before the counter and the eight compared below. Near either end of
        // memory it relies on armazena ignoring addresses outside the image.
        if (k == 1)
            for (int64_t a = posicao - 2; a < posicao + 10; ++a) imagens[k].armazena(a, 0xFF);
        Emissor emissor(imagens[k]);
        ContextoCodificacao cc{emissor, simbolos, tabela, diags[k]};
        // The row is dereferenced unchecked, so a case needs a mnemonic that Virlo has. Line index
        // 0 is what makes the messages start with 1.
        montaVirlo(cc, *tabela.busca(e.operacao), e.operandos, posicao, 0);
    }
    // Messages must not depend on what memory held before the line.
    EXPECT_EQ(diags[0].mensagens, diags[1].mensagens);
    if (posicao > 0) {
        EXPECT_EQ(imagens[1].le(posicao - 1), 0xFF) << "wrote before the counter: " << linha;
    }
    Resultado r;
    std::string pendente;
    for (int64_t a = posicao; a < posicao + 8 && a < Memoria::tamanho; ++a) {
        const uint8_t b = imagens[0].le(a);
        // A written byte is the same in both images, even when it is 00h or FFh; an untouched one
        // reads 00h in the first and FFh in the second.
        if (b != imagens[1].le(a)) {
            // The gap is held back and joins the text at the next written byte; one that reaches
            // the end of the window is dropped.
            pendente += pendente.empty() && r.bytes.empty() ? ".." : " ..";
            continue;
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", b);
        r.bytes += pendente + (r.bytes.empty() && pendente.empty() ? "" : " ") + hex;
        pendente.clear();
    }
    for (const auto& m : linhasMensagens(diags[0])) r.mensagens.push_back(paraUtf8(m));
    return r;
}

std::vector<std::string> erros(std::initializer_list<std::string> textos) {
    std::vector<std::string> r;
    for (const auto& t : textos) r.push_back("1 (ERRO) - " + t);
    return r;
}

struct Caso {
    const char* linha;
    int64_t posicao;
    const char* bytes;
    std::vector<std::string> mensagens;
};

const std::string foraDaMemoria = " está fora da faixa permitida para tamanho de memória do Virlo (16 bits)";
const std::string foraDoDesvio = " está fora da faixa permitida para Desvio Condicional (8 bits)";
const std::string contagem = "Numero incorreto de operandos para instrução ";

void confere(const std::vector<Caso>& casos) {
    const TabelaSimbolos simbolos = simbolosDosCasos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        const Resultado r = codifica(c.linha, c.posicao, simbolos);
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_EQ(r.mensagens, c.mensagens);
    }
}

}  // namespace

// The first word holds the opcode in four bits, then source mode and register and destination mode
// and register in three bits each. MOV 10(R1), 20(R2) is 1001 011 001 011 010, or 96 5A, and the
// extra words follow, source first, high byte first.
TEST(VirloCodificador, DoisOperandos) {
    // A label wins over a number of the same spelling here, so HEAD gives 0010h. The number -5 is
    // stored as FFFBh, while CINCO-10, also -5, is refused. The refused 65536 leaves its word
    // unwritten, but 'a' writes 0000h beside its message.
    confere({
        {"MOV R1, R2", 0, "90 42", {}},
        {"MOV (R1), -(R2)", 0, "98 52", {}},
        {"MOV #5, R0", 0, "93 C0 00 05", {}},
        {"MOV LOOP, R1", 0, "9B C1 12 34", {}},
        {"MOV R1, LOOP", 0, "90 6F 12 34", {}},
        {"MOV 10(R1), 20(R2)", 0, "96 5A 00 0A 00 14", {}},
        {"ADD -1(R1), R3", 0, "A6 43 FF FF", {}},
        {"SUB #h1f, LOOP", 0, "B3 EF 00 1F 12 34", {}},
        {"CMP (10(R1)), R2", 0, "CE 42 00 0A", {}},
        {"AND (-(R5)), (R6)", 0, "DD 66", {}},
        {"OR (R7)+, ((R4)+)", 0, "E3 EC", {}},
        {"mov r1, r2", 0, "90 42", {}},
        {"MOV HEAD, R1", 0, "9B C1 00 10", {}},
        {"MOV -5, R1", 0, "9B C1 FF FB", {}},
        {"MOV #65535, R1", 0, "93 C1 FF FF", {}},
        {"MOV #-32768, R1", 0, "93 C1 80 00", {}},
        // A quoted character keeps the case it was typed in; a sign inside it is no operator.
        {"MOV #'a', R1", 0, "93 C1 00 61", {}},
        {"MOV R1, #'+'", 0, "90 4F 00 2B", {}},
        {"MOV #65536, R1", 0, "93 C1", erros({"O valor 65536" + foraDaMemoria})},
        {"MOV CINCO-10, R1", 0, "9B C1", erros({"O valor -5" + foraDaMemoria})},
        {"MOV #LOOP, R1", 0, "9B C1", erros({"Operando mal formado: #LOOP"})},
        {"MOV LOOP(R1), R2", 0, "9B C2", erros({"Operando mal formado: LOOP(R1)"})},
        {"mov r1, loop(r1)", 0, "90 6F", erros({"Operando mal formado: LOOP(R1)"})},
        {"MOV 'a', R1", 0, "9B C1 00 00", erros({"Número inválido: 'A'"})},
        // A fault in the source leaves the destination's word where the source's size puts it.
        {"MOV X, 7(R1)", 0, "9B D9 .. .. 00 07", erros({"Operando mal formado: X"})},
        {"MOV R1", 0, "", erros({contagem + "MOV"})},
    });
}

// In the MOV and CLR cases the symbol becomes a distance from the address after its own word. With
// ALVO at 0300h and the line at 0200h, MOV ALVO(R7), (ALVO(R7)) stores 0300h - 0204h = 00FCh and
// then 0300h - 0206h = 00FAh. From 0400h the target lies behind: 0300h - 0404h = FEFCh.
TEST(VirloCodificador, DeslocamentoSimbolicoDeR7) {
    // The outer parentheses change the mode for CLR and JSR, from 1F to 3F, while MOV gives 97 C1
    // for both forms. A number part that cannot be read adds nothing, so ALVO+X is stored as ALVO.
    confere({
        {"MOV ALVO(R7), R1", 0x200, "97 C1 00 FC", {}},
        {"MOV (ALVO(R7)), R1", 0x200, "97 C1 00 FC", {}},
        {"MOV ALVO+2(R7), R1", 0x200, "97 C1 00 FE", {}},
        {"MOV R1, ALVO(R7)", 0x200, "90 5F 00 FC", {}},
        {"MOV #1, ALVO(R7)", 0x200, "93 DF 00 01 00 FA", {}},
        {"MOV ALVO(R7), (ALVO(R7))", 0x200, "97 DF 00 FC 00 FA", {}},
        {"CLR ALVO(R7)", 0x200, "80 1F 00 FC", {}},
        {"CLR (ALVO(R7))", 0x200, "80 3F 00 FC", {}},
        {"JMP (ALVO(R7))", 0x200, "40 3F 00 FC", {}},
        {"JSR R4, ALVO(R7)", 0x200, "64 1F 00 FC", {}},
        {"JSR R4, (ALVO(R7))", 0x200, "64 3F 00 FC", {}},
        {"CLR ALVO(R7)", 0x400, "80 1F FE FC", {}},
        {"jsr r4, alvo+2(r7)", 0x200, "64 1F 00 FE", {}},
        // A bad number after the symbol is reported once, however often the operand is looked at.
        {"MOV R1, ALVO+X(R7)", 0x200, "90 5F 00 FC", erros({"Número inválido: X"})},
        {"CLR ALVO+X(R7)", 0x200, "80 1F 00 FC", erros({"Número inválido: X"})},
        {"mov r1, alvo+x(r7)", 0x200, "90 5F 00 FC", erros({"Número inválido: X"})},
        // The distance counts from the end of the line as sized, where a link register that is no
        // register takes a word.
        {"JSR X, ALVO(R7)", 0x200, "60 1F 00 FA", erros({"Especificação incorreta de registrador de ligação: X"})},
        {"JSR 5(R1), ALVO(R7)", 0x200, "60 1F 00 FA",
         erros({"Especificação incorreta de registrador de ligação: 5(R1)"})},
    });
}

// The second byte holds mode and register: ROL 8(R2) is 011 010, or 1A, with the displacement word
// after it. JMP R1 still writes its two bytes beside the message, whereas a wrong operand count
// writes nothing.
TEST(VirloCodificador, UmOperandoESalto) {
    confere({
        {"CLR (R1)+", 0, "80 09", {}},
        {"NOT R2", 0, "81 02", {}},
        {"INC -(R3)", 0, "82 13", {}},
        {"DEC ((R4)+)", 0, "83 2C", {}},
        {"NEG (-(R5))", 0, "84 35", {}},
        {"TST R0", 0, "85 00", {}},
        {"ROR (R6)", 0, "86 26", {}},
        {"ROL 8(R2)", 0, "87 1A 00 08", {}},
        {"ASR (8(R2))", 0, "88 3A 00 08", {}},
        {"ASL R7", 0, "89 07", {}},
        {"ADC #'z'", 0, "8A 0F 00 7A", {}},
        {"SBC #7", 0, "8B 0F 00 07", {}},
        {"JMP LOOP", 0, "40 2F 12 34", {}},
        {"JMP #5", 0, "40 0F 00 05", {}},
        {"JMP (R1)", 0, "40 21", {}},
        // A number comes before a label of the same spelling.
        {"CLR HEAD", 0, "80 2F 0E AD", {}},
        {"JMP HEAD", 0, "40 2F 0E AD", {}},
        {"JMP R1", 0, "40 01", erros({"O modo 0 não pode ser usado para instruções de desvio incondicional"})},
        {"JMP #70000", 0, "40 0F", erros({"O valor 70000" + foraDaMemoria})},
        {"CLR 'A'", 0, "80 2F 00 00", erros({"Número inválido: 'A'"})},
        {"INC (LOOP)", 0, "82 2F", erros({"Operando mal formado: (LOOP)"})},
        {"CLR R1, R2", 0, "", erros({contagem + "CLR"})},
        {"JMP", 0, "", erros({contagem + "JMP"})},
    });
}

// The link register goes into the low bits of the first byte: 60h + 7 = 67h for R7. One that is
// not a register leaves those bits at zero, and the destination is still encoded. Its message
// comes before the destination's. A quoted character is refused here even with #, unlike in ADC.
TEST(VirloCodificador, Subrotina) {
    confere({
        {"JSR R7, LOOP", 0, "67 2F 12 34", {}},
        {"JSR R5, (R1)+", 0, "65 09", {}},
        {"JSR R0, #5", 0, "60 0F 00 05", {}},
        {"JSR R7, HEAD", 0, "67 2F 0E AD", {}},
        {"JSR R5, R1", 0, "65 01", erros({"O modo 0 não pode ser usado para instruções de desvio para subrotina"})},
        {"JSR R7, #'A'", 0, "67 2F", erros({"Operando mal formado: #'A'"})},
        {"JSR R1, #'-'", 0, "61 2F", erros({"Operando mal formado: #'-'"})},
        {"JSR R1, '+'", 0, "61 2F", erros({"Operando mal formado: '+'"})},
        {"JSR X, LOOP", 0, "60 2F 12 34", erros({"Especificação incorreta de registrador de ligação: X"})},
        {"JSR (R1), R2", 0, "60 02",
         erros({"Especificação incorreta de registrador de ligação: (R1)",
                "O modo 0 não pode ser usado para instruções de desvio para subrotina"})},
        {"JSR R7", 0, "", erros({contagem + "JSR"})},
    });
}

// Flags fill the low four bits, N = 8, Z = 4, V = 2, C = 1: CCC N Z is 10h + 8 + 4 = 1Ch. A
// repeated flag counts once. A bad flag adds no bit and does not stop the ones after it, as in SCC
// LOOP, Z.
TEST(VirloCodificador, SemOperandoFlagsERetorno) {
    confere({
        {"NOP", 0, "00", {}},
        {"HLT", 0, "F0", {}},
        {"RTS R7", 0, "77", {}},
        {"rts r3", 0, "73", {}},
        {"CCC N Z", 0, "1C", {}},
        {"SCC C", 0, "21", {}},
        {"CCC", 0, "10", {}},
        {"CCC N N", 0, "18", {}},
        {"SCC N Z V C", 0, "2F", {}},
        {"ccc v", 0, "12", {}},
        {"RTS X", 0, "70", erros({"Especificação de registrador incorreta: X"})},
        {"RTS (R1)", 0, "70", erros({"Especificação de registrador incorreta: (R1)"})},
        {"RTS", 0, "", erros({contagem + "RTS"})},
        {"CCC 5", 0, "10", erros({"Operando mal formado: 5"})},
        {"SCC LOOP, Z", 0, "24", erros({"Operando mal formado: LOOP"})},
        {"CCC R1", 0, "10", erros({"Operando mal formado: R1"})},
        // An undefined symbol is pass 2's to report.
        {"CCC X, C", 0, "11", {}},
    });
}

// A number is the displacement itself, while a label becomes its distance from the address after
// the 2-byte line: BR ANTES+H91 at 0100h is 0181h - 0102h = 7Fh, the largest that fits. HEAD is
// read as the number 0EADh = 3757. Without a usable displacement the opcode is written and the
// second byte left alone.
TEST(VirloCodificador, Desvios) {
    confere({
        {"BR 0", 0, "30 00", {}},
        {"BNE 1", 0, "31 01", {}},
        {"BEQ 2", 0, "32 02", {}},
        {"BPL 3", 0, "33 03", {}},
        {"BMI 4", 0, "34 04", {}},
        {"BVC 5", 0, "35 05", {}},
        {"BVS 6", 0, "36 06", {}},
        {"BCC 7", 0, "37 07", {}},
        {"BCS 8", 0, "38 08", {}},
        {"BGE 9", 0, "39 09", {}},
        {"BLT 10", 0, "3A 0A", {}},
        {"BGT 11", 0, "3B 0B", {}},
        {"BLE 12", 0, "3C 0C", {}},
        {"BHI 13", 0, "3D 0D", {}},
        {"BLS 14", 0, "3E 0E", {}},
        {"BEQ ANTES", 0x100, "32 EE", {}},
        {"BR 5", 0x100, "30 05", {}},
        {"BR -2", 0x100, "30 FE", {}},
        {"BR #5", 0x100, "30 05", {}},
        {"BR 127", 0x100, "30 7F", {}},
        {"BR -128", 0x100, "30 80", {}},
        {"BR ANTES+H91", 0x100, "30 7F", {}},
        {"BR LONGE", 0x100, "30", erros({"O valor 128" + foraDoDesvio})},
        {"BR -129", 0x100, "30", erros({"O valor -129" + foraDoDesvio})},
        {"BR HEAD", 0x100, "30", erros({"O valor 3757" + foraDoDesvio})},
        {"BR X", 0x100, "30", {}},
        {"BR 'A'", 0x100, "30", erros({"Operando mal formado: 'A'"})},
        {"br 'a'", 0x100, "30", erros({"Operando mal formado: 'A'"})},
        {"BR R1", 0x100, "30", erros({"Operando mal formado: R1"})},
        {"BR #'A'", 0x100, "30", erros({"Operando mal formado: #'A'"})},
        // A sign inside quotes is no operator: the character is not read as a symbol expression.
        {"BR '-'", 0x100, "30", erros({"Operando mal formado: '-'"})},
        {"BNE '+'", 0x100, "31", erros({"Operando mal formado: '+'"})},
        {"BR", 0x100, "", erros({contagem + "BR"})},
    });
}

// The distance to a label is counted the other way round from BR, so a loop start behind the line
// is positive: 0112h - 0100h = 12h for INICIO. From 0180h it is 0182h - 0100h = 130, over the
// limit. A number is stored as given, so -5 becomes FB.
TEST(VirloCodificador, Laco) {
    confere({
        {"SOB R1, INICIO", 0x110, "51 12", {}},
        {"SOB R1, 3", 0x110, "51 03", {}},
        {"SOB R7, -5", 0x110, "57 FB", {}},
        {"SOB R2, INICIO", 0x180, "52", erros({"O valor 130" + foraDoDesvio})},
        {"SOB X, INICIO", 0x110, "50 12", erros({"Especificação de registrador incorreta: X"})},
        {"SOB 5(R1), INICIO", 0x110, "50 12", erros({"Especificação de registrador incorreta: 5(R1)"})},
        {"SOB R1, R2", 0x110, "51", erros({"Operando mal formado: R2"})},
        {"SOB R1, '+'", 0x110, "51", erros({"Operando mal formado: '+'"})},
        {"SOB R1, Y", 0x110, "51", {}},
        {"SOB R1", 0x110, "", erros({contagem + "SOB"})},
    });
}

// The image ends at 65535: bytes past it are dropped, never wrapped to address 0.
TEST(VirloCodificador, FimDaMemoria) {
    const TabelaSimbolos simbolos = simbolosDosCasos();
    TabelaInstrucoes tabela;
    carregaTabelaInstrucoes(tabela, "VIRLO");
    // These lines take 6, 6, 4 and 2 bytes and start on the last byte of the image, so each has
    // bytes to lose.
    for (const char* linha : {"MOV #1, LOOP", "MOV 10(R1), 20(R2)", "JSR R7, LOOP", "BR 5"}) {
        SCOPED_TRACE(linha);
        Memoria m;
        // AAh marks the addresses where a wrapped write would land.
        for (int64_t a = 0; a < 8; ++a) m.armazena(a, 0xAA);
        Diagnosticos d;
        elemLinha e;
        separaLinha(linha, e);
        Emissor emissor(m);
        ContextoCodificacao cc{emissor, simbolos, tabela, d};
        montaVirlo(cc, *tabela.busca(e.operacao), e.operandos, 0xFFFF, 0);
        EXPECT_TRUE(d.mensagens.empty());
        // None of these lines has an opcode byte of zero, so a nonzero value shows that the first
        // byte was stored.
        EXPECT_NE(m.le(0xFFFF), 0);
        for (int64_t a = 0; a < 8; ++a) EXPECT_EQ(m.le(a), 0xAA) << a;
    }
    // From FFFEh there is room for the two opcode bytes but not for the words 0001h and 1234h.
    const Resultado r = codifica("MOV #1, LOOP", 0xFFFE, simbolos);
    EXPECT_EQ(r.bytes, "93 EF");
    EXPECT_TRUE(r.mensagens.empty());
}

// On a line without errors the encoder writes exactly the bytes that pass 1 counted for it, so
// the labels after it stand where pass 1 put them.
TEST(VirloCodificador, BytesEscritosSaoOTamanhoDaLinha) {
    // Paired with itself below, this list gives two-operand lines of 2, 4 and 6 bytes.
    const std::vector<std::string> gerais = {"R3",      "(R3)+",   "-(R3)",    "12(R3)",   "(R3)",
                                             "((R3)+)", "(-(R3))", "(12(R3))", "ALVO(R7)", "(ALVO(R7))",
                                             "#5",      "#'a'",    "H40",      "ALVO",     "ALVO+2"};
    std::vector<std::string> registradores;
    for (char n = '0'; n <= '7'; ++n) registradores.push_back(std::string("R") + n);

    std::vector<std::vector<std::string>> linhas;  // mnemonic first, then the operands
    for (const char* m : {"MOV", "ADD", "SUB", "CMP", "AND", "OR"})
        for (const auto& f : gerais)
            for (const auto& d : gerais) linhas.push_back({m, f, d});
    // JMP with a plain register is left out because it is an error, and this test covers lines
    // without any.
    for (const char* m : {"CLR", "NOT", "INC", "DEC", "NEG", "TST", "ROR", "ROL", "ASR", "ASL", "ADC", "SBC", "JMP"})
        for (const auto& o : gerais)
            if (!(std::string_view(m) == "JMP" && o == "R3")) linhas.push_back({m, o});
    // JSR refuses a plain register and a quoted character as destination, so both are left out.
    for (const auto& r : registradores)
        for (const auto& o : gerais)
            if (o != "R3" && o != "#'a'") linhas.push_back({"JSR", r, o});
    // The displacements must fit in a signed byte: from 02F0h, ALVO is 0300h - 02F2h = 14.
    for (const char* m :
         {"BR", "BNE", "BEQ", "BPL", "BMI", "BVC", "BVS", "BCC", "BCS", "BGE", "BLT", "BGT", "BLE", "BHI", "BLS"})
        for (const char* o : {"5", "-2", "#5", "ALVO", "ALVO-4"}) linhas.push_back({m, o});
    for (const auto& r : registradores) {
        linhas.push_back({"SOB", r, "3"});
        linhas.push_back({"SOB", r, "ALVO"});
        linhas.push_back({"RTS", r});
    }
    for (const char* m : {"CCC", "SCC"}) {
        linhas.push_back({m});
        linhas.push_back({m, "N"});
        linhas.push_back({m, "n", "z", "V", "c"});
    }
    linhas.push_back({"NOP"});
    linhas.push_back({"HLT"});

    TabelaSimbolos simbolos;
    simbolos.insereSimbolo("ALVO", 0x0300);
    TabelaInstrucoes tabela;
    carregaTabelaInstrucoes(tabela, "VIRLO");
    const int64_t posicao = 0x02F0;  // near ALVO, so that every branch reaches it
    std::vector<std::string_view> vistos;
    for (const auto& l : linhas) {
        std::string texto = l[0];
        for (std::size_t k = 1; k < l.size(); ++k) texto += (k == 1 ? " " : ", ") + l[k];
        SCOPED_TRACE(texto);
        const Resultado r = codifica(texto, posicao, simbolos);
        EXPECT_TRUE(r.mensagens.empty());
        const std::vector<std::string_view> operandos(l.begin() + 1, l.end());
        Diagnosticos d;
        const int32_t tamanho = tamanhoLinha(maquinaVirlo, *tabela.busca(l[0]), operandos, 0, simbolos, d);
        EXPECT_EQ(r.bytes.find(".."), std::string::npos);
        // A text of n bytes has 3n - 1 characters: "90 42" has 5, and (5 + 1) / 3 = 2. A byte
        // missing at the end is not shown as a gap, so this count is what catches it.
        EXPECT_EQ(static_cast<int32_t>((r.bytes.size() + 1) / 3), tamanho);
        vistos.push_back(tabela.busca(l[0])->mnemonico);
    }
    // A row added to the Virlo table without a line above fails here, which keeps the list
    // complete.
    for (const auto& linha : maquinaVirlo.instrucoes)
        EXPECT_NE(std::find(vistos.begin(), vistos.end(), linha.mnemonico), vistos.end()) << linha.mnemonico;
}
