// TORVIK: 8-bit accumulator machine, 256 bytes of memory, 11 instructions.
#include "maquinas/acumulador.hpp"
#include "maquinas/oito_bits.hpp"
#include "maquinas/registro.hpp"

namespace brivox {

namespace {
constexpr LinhaInstrucao instrucoes[] = {
    {"NOP", 1, 0}, {"STA", 2, 1}, {"LDA", 2, 1}, {"ADD", 2, 1}, {"OR", 2, 1},  {"AND", 2, 1},
    {"NOT", 1, 0}, {"JMP", 2, 1}, {"JN", 2, 1},  {"JZ", 2, 1},  {"HLT", 1, 0},
};

// The high nibble numbers the operation; the low nibble is always 0.
constexpr OpcodeAcumulador opcodes[] = {
    {"NOP", 0x00}, {"STA", 0x10}, {"LDA", 0x20}, {"ADD", 0x30}, {"OR", 0x40}, {"AND", 0x50},
    {"NOT", 0x60}, {"JMP", 0x80}, {"JN", 0x90},  {"JZ", 0xA0},  {"HLT", 0xF0},
};
static_assert(mesmosMnemonicos<OpcodeAcumulador>(instrucoes, opcodes));

void montaTorvik(ContextoCodificacao& ctx, const LinhaInstrucao& linha, std::span<const std::string_view> operandos,
                 int64_t posicao, int32_t indiceLinha) {
    montaAcumulador(maquinaTorvik, opcodes, ctx, linha, operandos, posicao, indiceLinha);
}

bool preparaTorvik(const LinhaInstrucao& linha, std::span<const std::string_view> operandos, InstrucaoPronta& p) {
    return preparaAcumulador(maquinaTorvik, opcodes, linha, operandos, p);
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
    .nomeArquivoPadrao = "torvik.mem",
    .identificador = "TRV",
    .imagemPorPalavras = true,
    .nomeExibicao = "Torvik",
};

}  // namespace brivox
