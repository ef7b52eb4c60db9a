// VIRLO: 16-bit machine with registers R0 to R7, 65536 bytes of memory, 41 instructions,
// words stored high byte first.
#include "maquinas/operandos.hpp"
#include "maquinas/registro.hpp"
#include "maquinas/virlo_codificador.hpp"

namespace brivox {

namespace {
constexpr auto instrucoes = linhasInstrucao(instrucoesVirlo);

// Register and flag names are never symbol uses on this machine.
constexpr std::string_view reservados[] = {"R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "N", "Z", "V", "C"};
// Its source files, for the dialogs and brivox-asm.
constexpr std::string_view extensoes[] = {"vid"};
}  // namespace

extern const DescricaoMaquina maquinaVirlo = {
    .chave = "VIRLO",
    .indiceSeletor = 2,
    .tamanhoMemoria = 65536,
    .tamanhoValorSolto = 2,
    .instrucoes = instrucoes,
    .codificador = montaVirlo,
    .calculoTamanho = tamanhoVirlo,
    .preparador = preparaVirlo,
    .nomesReservados = reservados,
    .ehNomeRegistrador = [](std::string_view nome) { return registradorRn(nome) >= 0; },
    .nomeArquivoPadrao = "virlo.mem",
    .identificador = "V16",
    .imagemPorPalavras = false,
    .nomeExibicao = "Virlo",
    .rotuloSeletor = "Virlo",
    .extensoes = extensoes,
};

const InstrucaoVirlo& instrucaoVirlo(const LinhaInstrucao& linha) {
    return instrucoesVirlo[static_cast<std::size_t>(&linha - instrucoes.data())];
}

}  // namespace brivox
