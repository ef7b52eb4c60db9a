// KOSTIL: 8-bit machine with registers A, B and X, 256 bytes of memory, 16 instructions.
#include "machines/registro.hpp"

namespace brivox {

namespace {
constexpr LinhaInstrucao instrucoes[] = {
    {"NOP", 1, 0}, {"STR", 2, 3}, {"LDR", 2, 3}, {"ADD", 2, 3}, {"OR", 2, 3},  {"AND", 2, 3},
    {"NOT", 1, 1}, {"SUB", 2, 3}, {"JMP", 2, 2}, {"JN", 2, 2},  {"JZ", 2, 2},  {"JC", 2, 2},
    {"JSR", 2, 2}, {"NEG", 1, 1}, {"SHR", 1, 1}, {"HLT", 1, 0},
};

// Register names and mode letters are never symbol uses on this machine.
constexpr std::string_view reservados[] = {"A", "B", "X", "I"};

void montaKostil(ContextoCodificacao&, std::string_view, std::span<const std::string_view>, int64_t, int32_t) {
    // Instruction bytes are not encoded yet for this machine.
}
}  // namespace

extern const DescricaoMaquina maquinaKostil = {
    .chave = "KOSTIL",
    .indiceSeletor = 1,
    .tamanhoMemoria = 256,
    .tamanhoValorSolto = 1,
    .instrucoes = instrucoes,
    .codificador = montaKostil,
    .calculoTamanho = nullptr,
    .nomesReservados = reservados,
    .nomeArquivoPadrao = "kostil.mem",
    .identificador = "KST",
    .imagemPorPalavras = true,
    .nomeExibicao = "Kostil",
};

}  // namespace brivox
