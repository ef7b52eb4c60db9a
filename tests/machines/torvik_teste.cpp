#include <gtest/gtest.h>

#include "oito_bits_bancada.hpp"

using namespace brivox;
using namespace brivox::teste;

namespace {

struct Caso {
    std::string_view linha;
    std::vector<uint8_t> bytes;  // addresses 0 and 1; the mark where nothing was written
    std::vector<std::string> mensagens = {};
};

// Every case sees a symbol X of value 10.
void codificaCaso(Bancada& b, const Caso& c) {
    b.simbolos.insereSimbolo("X", 10);
    b.codifica(c.linha);
}

TEST(Torvik, OpcodeDeCadaMnemonico) {
    const Caso casos[] = {
        {"nop", {0x00, marca}},       {"sta 7", {0x10, 0x07}}, {"lda 128", {0x20, 0x80}},
        {"add 0", {0x30, 0x00}},      {"or 255", {0x40, 0xFF}}, {"and h0f", {0x50, 0x0F}},
        {"not", {0x60, marca}},       {"jmp H1F", {0x80, 0x1F}}, {"jn x", {0x90, 0x0A}},
        {"jz #5", {0xA0, 0x05}},      {"hlt", {0xF0, marca}},   {"HLT", {0xF0, marca}},
        {"sta x+1", {0x10, 0x0B}},    {"LdA X-h0A", {0x20, 0x00}},
    };
    for (const auto& c : casos) {
        Bancada b(maquinaTorvik);
        codificaCaso(b, c);
        EXPECT_EQ(b.bytes(0, 2), c.bytes) << c.linha;
        EXPECT_TRUE(b.diag.linhas.empty()) << c.linha;
    }
}

TEST(Torvik, OperandoForaDaFaixaOuSemValor) {
    const std::string faixa = " está fora da faixa permitida para tamanho de memória do Torvik (8 bits)";
    const Caso casos[] = {
        {"sta 256", {0x10, marca}, {"1 (ERRO) - O valor 256" + faixa}},
        {"add -1", {0x30, marca}, {"1 (ERRO) - O valor -1" + faixa}},
        {"sta x-20", {0x10, marca}, {"1 (ERRO) - O valor -10" + faixa}},
        {"jmp hFFFFFFFF", {0x80, marca}, {"1 (ERRO) - O valor -1" + faixa}},
        // No value and no symbol use: nothing else would report it.
        {"lda 'a'", {0x20, marca}, {"1 (ERRO) - Operando mal formado: 'A'"}},
        {"lda #'a'", {0x20, marca}, {"1 (ERRO) - Operando mal formado: #'A'"}},
        {"lda r1", {0x20, marca}, {"1 (ERRO) - Operando mal formado: R1"}},
        {"lda 1.5", {0x20, marca}, {"1 (ERRO) - Operando mal formado: 1.5"}},
        {"lda x*2", {0x20, marca}, {"1 (ERRO) - Operando mal formado: X*2"}},
        {"lda ##5", {0x20, marca}, {"1 (ERRO) - Operando mal formado: ##5"}},
        // The quotes hold a '+', which is no operator here.
        {"lda '+'", {0x20, marca}, {"1 (ERRO) - Operando mal formado: '+'"}},
        // The number part is reported by the expression's own evaluation, then the operand.
        {"lda -x", {0x20, marca}, {"1 (ERRO) - Número inválido: X", "1 (ERRO) - Operando mal formado: -X"}},
        // A symbol use: pass 2's check reports it, the encoder stays silent.
        {"jz fim", {0xA0, marca}},
        {"lda y+1", {0x20, marca}},
        // A defined symbol with a bad number part still has a value.
        {"lda x+y", {0x20, 0x0A}, {"1 (ERRO) - Número inválido: Y"}},
        // The operand is missing.
        {"lda", {0x20, marca}, {"1 (ERRO) - Número ou tipo de operando inválido!!!"}},
        {"JMP", {0x80, marca}, {"1 (ERRO) - Número ou tipo de operando inválido!!!"}},
    };
    for (const auto& c : casos) {
        Bancada b(maquinaTorvik);
        codificaCaso(b, c);
        EXPECT_EQ(b.bytes(0, 2), c.bytes) << c.linha;
        EXPECT_EQ(mensagens(b.diag), c.mensagens) << c.linha;
        EXPECT_EQ(b.diag.numErros, static_cast<int32_t>(c.mensagens.size())) << c.linha;
    }
}

TEST(Torvik, MensagensNaOrdemDoSegundoPasso) {
    Montagem m;
    monta(m, maquinaTorvik,
          {
              "       lda 'a'      ; 1",
              "       jz fim       ; 2",
              "       sta 300      ; 3",
              "       lda x+1      ; 4",
              "       lda          ; 5",
              "x:     nop          ; 6",
          });
    EXPECT_EQ(mensagens(m.estado.diagnosticos), (std::vector<std::string>{
                                                    "1 (ERRO) - Operando mal formado: 'A'",
                                                    "2 (ERRO) - Uso de símbolo incorreto: fim",
                                                    "3 (ERRO) - O valor 300 está fora da faixa permitida para "
                                                    "tamanho de memória do Torvik (8 bits)",
                                                    "5 (ERRO) - Número ou tipo de operando inválido!!!",
                                                }));
    EXPECT_EQ(m.estado.memoria.le(7), 0x0B);  // x+1, x at address 10
    EXPECT_FALSE(std::filesystem::exists(m.imagem));
}

TEST(Torvik, CodigoAlemDaMemoriaDaMaquina) {
    // At 255 the operand byte falls on 256: it stays in the image object, never in the file, and
    // the line is reported once, by pass 2.
    Montagem m;
    monta(m, maquinaTorvik, {"ORG 255", "lda 7"});
    EXPECT_EQ(mensagens(m.estado.diagnosticos),
              std::vector<std::string>{"2 (ERRO) - Código ultrapassa o limite de memória da máquina"});
    EXPECT_EQ(m.estado.memoria.le(255), 0x20);
    EXPECT_EQ(m.estado.memoria.le(256), 0x07);

    // At the last byte of the image nothing can be stored after the opcode.
    Bancada b(maquinaTorvik);
    b.codifica("lda 7", 65535);
    EXPECT_EQ(b.memoria.le(65535), 0x20);
    EXPECT_TRUE(b.diag.linhas.empty());
}

TEST(Torvik, ProgramaInteiro) {
    Montagem m;
    monta(m, maquinaTorvik, linhasDe("torvik_soma_vetor.txt"));
    ASSERT_EQ(mensagens(m.estado.diagnosticos), std::vector<std::string>{paraUtf8(linhaSucesso())});
    const std::string esperado = imagemOitoBits(maquinaTorvik, memoriaEsperada("torvik_soma_vetor.hex"));
    const std::string obtido = leArquivo(m.imagem);
    ASSERT_EQ(obtido.size(), esperado.size());
    for (std::size_t k = 0; k < esperado.size(); ++k)
        EXPECT_EQ(static_cast<uint8_t>(obtido[k]), static_cast<uint8_t>(esperado[k])) << "deslocamento " << k;
}

TEST(Torvik, ExemploMontaSemErros) {
    Montagem m;
    monta(m, maquinaTorvik, linhasDeExemplo("torvik_multiplica.txt"));
    EXPECT_EQ(mensagens(m.estado.diagnosticos), std::vector<std::string>{paraUtf8(linhaSucesso())});
}

}  // namespace
