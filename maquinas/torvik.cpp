// TORVIK: 8-bit accumulator machine, 256 bytes of memory, 11 instructions.
#include "maquinas/acumulador.hpp"
#include "maquinas/oito_bits.hpp"
#include "maquinas/registro.hpp"

namespace brivox {

namespace {
// The high nibble numbers the operation; the low nibble is always 0.
constexpr InstrucaoAcumulador tabela[] = {
    {"NOP", 1, 0, 0x00}, {"STA", 2, 1, 0x10}, {"LDA", 2, 1, 0x20}, {"ADD", 2, 1, 0x30},
    {"OR", 2, 1, 0x40},  {"AND", 2, 1, 0x50}, {"NOT", 1, 0, 0x60}, {"JMP", 2, 1, 0x80},
    {"JN", 2, 1, 0x90},  {"JZ", 2, 1, 0xA0},  {"HLT", 1, 0, 0xF0},
};
// Eleven rows, well within the 127 that TabelaInstrucoes accepts when it loads a machine.
constexpr auto instrucoes = linhasInstrucao(tabela);

// Adds Torvik's description and opcodes to the arguments of the shared encoder; the description is
// only declared at this point, in registro.hpp, and defined below.
void montaTorvik(ContextoCodificacao& ctx, const LinhaInstrucao& linha, std::span<const std::string_view> operandos,
                 int64_t posicao, int32_t indiceLinha) {
    montaAcumulador(maquinaTorvik, tabela, ctx, linha, operandos, posicao, indiceLinha);
}

// Passes on the shared routine's answer unchanged, with p as the place for its result.
bool preparaTorvik(const LinhaInstrucao& linha, std::span<const std::string_view> operandos, InstrucaoPronta& p) {
    return preparaAcumulador(maquinaTorvik, tabela, linha, operandos, p);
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
    .preparador = preparaTorvik,
    .nomesReservados = {},
    .ehNomeRegistrador = nullptr,
    .nomeArquivoPadrao = "torvik.mem",
    .identificador = "TRV",
    .imagemPorPalavras = true,
    .nomeExibicao = "Torvik",
    .rotuloSeletor = "Torvik",
    .extensoes = {},  // none of its own: chosen by hand, in the selector or with brivox-asm -m
};

}  // namespace brivox
