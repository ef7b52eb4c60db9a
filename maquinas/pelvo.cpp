// PELVO: 8-bit accumulator machine, 256 bytes of memory, 24 instructions.
#include "maquinas/acumulador.hpp"
#include "maquinas/oito_bits.hpp"
#include "maquinas/registro.hpp"

namespace brivox {

namespace {
constexpr LinhaInstrucao instrucoes[] = {
    {"NOP", 1, 0}, {"STA", 2, 1}, {"LDA", 2, 1}, {"ADD", 2, 1}, {"OR", 2, 1},  {"AND", 2, 1},
    {"NOT", 1, 0}, {"SUB", 2, 1}, {"JMP", 2, 1}, {"JN", 2, 1},  {"JP", 2, 1},  {"JV", 2, 1},
    {"JNV", 2, 1}, {"JZ", 2, 1},  {"JNZ", 2, 1}, {"JC", 2, 1},  {"JNC", 2, 1}, {"JB", 2, 1},
    {"JNB", 2, 1}, {"SHR", 1, 0}, {"SHL", 1, 0}, {"ROR", 1, 0}, {"ROL", 1, 0}, {"HLT", 1, 0},
};

// TORVIK's opcodes and more: bits 3 and 2 tell the conditional jumps apart, bits 1 and 0 the
// shifts and rotations.
constexpr OpcodeAcumulador opcodes[] = {
    {"NOP", 0x00}, {"STA", 0x10}, {"LDA", 0x20}, {"ADD", 0x30}, {"OR", 0x40},  {"AND", 0x50},
    {"NOT", 0x60}, {"SUB", 0x70}, {"JMP", 0x80}, {"JN", 0x90},  {"JP", 0x94},  {"JV", 0x98},
    {"JNV", 0x9C}, {"JZ", 0xA0},  {"JNZ", 0xA4}, {"JC", 0xB0},  {"JNC", 0xB4}, {"JB", 0xB8},
    {"JNB", 0xBC}, {"SHR", 0xE0}, {"SHL", 0xE1}, {"ROR", 0xE2}, {"ROL", 0xE3}, {"HLT", 0xF0},
};
static_assert(mesmosMnemonicos<OpcodeAcumulador>(instrucoes, opcodes));

void montaPelvo(ContextoCodificacao& ctx, const LinhaInstrucao& linha, std::span<const std::string_view> operandos,
                 int64_t posicao, int32_t indiceLinha) {
    montaAcumulador(maquinaPelvo, opcodes, ctx, linha, operandos, posicao, indiceLinha);
}

bool preparaPelvo(const LinhaInstrucao& linha, std::span<const std::string_view> operandos, InstrucaoPronta& p) {
    return preparaAcumulador(maquinaPelvo, opcodes, linha, operandos, p);
}
}  // namespace

extern const DescricaoMaquina maquinaPelvo = {
    .chave = "PELVO",
    .indiceSeletor = 0,
    .tamanhoMemoria = 256,
    .tamanhoValorSolto = 1,
    .instrucoes = instrucoes,
    .codificador = montaPelvo,
    .calculoTamanho = nullptr,
    .preparador = preparaPelvo,
    .nomesReservados = {},
    .nomeArquivoPadrao = "pelvo.mem",
    .identificador = "PLV",
    .imagemPorPalavras = true,
    .nomeExibicao = "Pelvo",
};

}  // namespace brivox
