// VIRLO: 16-bit machine with registers R0 to R7, 65536 bytes of memory, 41 instructions,
// words stored high byte first.
#include "machines/registro.hpp"
#include "machines/tamanhos.hpp"
#include "machines/virlo_codificador.hpp"

namespace brivox {

namespace {
constexpr LinhaInstrucao instrucoes[] = {
    {"NOP", 1, 0}, {"HLT", 1, 0}, {"CCC", 1, 4}, {"SCC", 1, 4}, {"BR", 2, 1},  {"BNE", 2, 1}, {"BEQ", 2, 1},
    {"BPL", 2, 1}, {"BMI", 2, 1}, {"BVC", 2, 1}, {"BVS", 2, 1}, {"BCC", 2, 1}, {"BCS", 2, 1}, {"BGE", 2, 1},
    {"BLT", 2, 1}, {"BGT", 2, 1}, {"BLE", 2, 1}, {"BHI", 2, 1}, {"BLS", 2, 1}, {"JMP", 4, 2}, {"SOB", 2, 2},
    {"JSR", 4, 2}, {"RTS", 1, 1}, {"CLR", 4, 2}, {"NOT", 4, 2}, {"INC", 4, 2}, {"DEC", 4, 2}, {"NEG", 4, 2},
    {"TST", 4, 2}, {"ROR", 4, 2}, {"ROL", 4, 2}, {"ASR", 4, 2}, {"ASL", 4, 2}, {"ADC", 4, 2}, {"SBC", 4, 2},
    {"MOV", 5, 4}, {"ADD", 5, 4}, {"SUB", 5, 4}, {"CMP", 5, 4}, {"AND", 5, 4}, {"OR", 5, 4},
};

// Register and flag names are never symbol uses on this machine.
constexpr std::string_view reservados[] = {"R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "N", "Z", "V", "C"};
}  // namespace

extern const DescricaoMaquina maquinaVirlo = {
    .chave = "VIRLO",
    .indiceSeletor = 2,
    .tamanhoMemoria = 65536,
    .tamanhoValorSolto = 2,
    .instrucoes = instrucoes,
    .codificador = montaVirlo,
    .calculoTamanho = tamanhoVirlo,
    .nomesReservados = reservados,
    .nomeArquivoPadrao = "virlo.mem",
    .identificador = "V16",
    .imagemPorPalavras = false,
    .nomeExibicao = "Virlo",
};

}  // namespace brivox
