// TORVIK: 8-bit accumulator machine, 256 bytes of memory, 11 instructions.
#include "machines/registro.hpp"

namespace brivox {

namespace {
constexpr LinhaInstrucao instrucoes[] = {
    {"NOP", 1, 0}, {"STA", 2, 1}, {"LDA", 2, 1}, {"ADD", 2, 1}, {"OR", 2, 1},  {"AND", 2, 1},
    {"NOT", 1, 0}, {"JMP", 2, 1}, {"JN", 2, 1},  {"JZ", 2, 1},  {"HLT", 1, 0},
};

void montaTorvik(ContextoCodificacao&, std::string_view, std::span<const std::string_view>, int64_t, int32_t) {
    // Instruction bytes are not encoded yet for this machine.
}
}  // namespace

extern const DescricaoMaquina maquinaTorvik = {
    .chave = "TORVIK",
    .indiceSeletor = 3,
    .tamanhoMemoria = 256,
    .tamanhoValorSolto = 1,
    .instrucoes = instrucoes,
    .codificador = montaTorvik,
    .calculoTamanho = nullptr,
    .nomesReservados = {},
    .nomeArquivoPadrao = "torvik.mem",
    .identificador = "TRV",
    .imagemPorPalavras = true,
    .nomeExibicao = "Torvik",
};

}  // namespace brivox
