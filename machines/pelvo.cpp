// PELVO: 8-bit accumulator machine, 256 bytes of memory, 24 instructions.
#include "machines/registro.hpp"

namespace brivox {

namespace {
// Row order counts: carregaTabelaInstrucoes numbers the rows from 1 as they stand, so NOP gets
// code 1 and HLT code 24.
constexpr LinhaInstrucao instrucoes[] = {
    {"NOP", 1, 0}, {"STA", 2, 1}, {"LDA", 2, 1}, {"ADD", 2, 1}, {"OR", 2, 1},  {"AND", 2, 1},
    {"NOT", 1, 0}, {"SUB", 2, 1}, {"JMP", 2, 1}, {"JN", 2, 1},  {"JP", 2, 1},  {"JV", 2, 1},
    {"JNV", 2, 1}, {"JZ", 2, 1},  {"JNZ", 2, 1}, {"JC", 2, 1},  {"JNC", 2, 1}, {"JB", 2, 1},
    {"JNB", 2, 1}, {"SHR", 1, 0}, {"SHL", 1, 0}, {"ROR", 1, 0}, {"ROL", 1, 0}, {"HLT", 1, 0},
};

void montaPelvo(ContextoCodificacao&, std::string_view, std::span<const std::string_view>, int64_t, int32_t) {
    // Instruction bytes are not encoded yet for this machine.
}
}  // namespace

// A const object has internal linkage unless declared extern, which lets other files reach this
// one. With calculoTamanho null, tamanhoLinha returns the size in the row whatever the operands,
// such as 2 for LDA.
extern const DescricaoMaquina maquinaPelvo = {
    .chave = "PELVO",
    .indiceSeletor = 0,
    .tamanhoMemoria = 256,
    .tamanhoValorSolto = 1,
    .instrucoes = instrucoes,
    .codificador = montaPelvo,
    .calculoTamanho = nullptr,
    .nomesReservados = {},
    .nomeArquivoPadrao = "pelvo.mem",
    .identificador = "PLV",
    .imagemPorPalavras = true,
    .nomeExibicao = "Pelvo",
};

}  // namespace brivox
