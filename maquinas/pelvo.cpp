// PELVO: 8-bit accumulator machine, 256 bytes of memory, 24 instructions.
#include "maquinas/acumulador.hpp"
#include "maquinas/oito_bits.hpp"
#include "maquinas/registro.hpp"

namespace brivox {

namespace {
// TORVIK's opcodes and more: bits 3 and 2 tell the conditional jumps apart, bits 1 and 0 the
// shifts and rotations.
constexpr InstrucaoAcumulador tabela[] = {
    {"NOP", 1, 0, 0x00}, {"STA", 2, 1, 0x10}, {"LDA", 2, 1, 0x20}, {"ADD", 2, 1, 0x30}, {"OR", 2, 1, 0x40},
    {"AND", 2, 1, 0x50}, {"NOT", 1, 0, 0x60}, {"SUB", 2, 1, 0x70}, {"JMP", 2, 1, 0x80}, {"JN", 2, 1, 0x90},
    {"JP", 2, 1, 0x94},  {"JV", 2, 1, 0x98},  {"JNV", 2, 1, 0x9C}, {"JZ", 2, 1, 0xA0},  {"JNZ", 2, 1, 0xA4},
    {"JC", 2, 1, 0xB0},  {"JNC", 2, 1, 0xB4}, {"JB", 2, 1, 0xB8},  {"JNB", 2, 1, 0xBC}, {"SHR", 1, 0, 0xE0},
    {"SHL", 1, 0, 0xE1}, {"ROR", 1, 0, 0xE2}, {"ROL", 1, 0, 0xE3}, {"HLT", 1, 0, 0xF0},
};
// The rows the description publishes are built from tabela at compile time, so an instruction is
// added or changed in tabela alone.
constexpr auto instrucoes = linhasInstrucao(tabela);

// Has the signature the codificador field takes, which has no room for a machine or an opcode
// table; this wrapper supplies both to the encoder shared by the accumulator machines.
void montaPelvo(ContextoCodificacao& ctx, const LinhaInstrucao& linha, std::span<const std::string_view> operandos,
                int64_t posicao, int32_t indiceLinha) {
    montaAcumulador(maquinaPelvo, tabela, ctx, linha, operandos, posicao, indiceLinha);
}

// The counterpart of montaPelvo for the preparador field: it must pass the same machine and
// tabela, or a line prepared here could differ from the same line encoded there.
bool preparaPelvo(const LinhaInstrucao& linha, std::span<const std::string_view> operandos, InstrucaoPronta& p) {
    return preparaAcumulador(maquinaPelvo, tabela, linha, operandos, p);
}

// Its source files, for the dialogs and brivox-asm.
constexpr std::string_view extensoes[] = {"ped"};
}  // namespace

// With no calculoTamanho, tamanhoLinha takes the row's size: 2 bytes for LDA, 1 for HLT. The index
// 0 puts Pelvo first in the selector and must differ from the other machines' indices.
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
    .ehNomeRegistrador = nullptr,
    .nomeArquivoPadrao = "pelvo.mem",
    .identificador = "PLV",
    .imagemPorPalavras = true,
    .nomeExibicao = "Pelvo",
    .rotuloSeletor = "Pelvo",
    .extensoes = extensoes,
};

}  // namespace brivox
