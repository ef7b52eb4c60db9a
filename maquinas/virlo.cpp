// VIRLO: 16-bit machine with registers R0 to R7, 65536 bytes of memory, 41 instructions,
// words stored high byte first.
#include <array>
#include <iterator>

#include "maquinas/registro.hpp"
#include "maquinas/tamanhos.hpp"
#include "maquinas/virlo_codificador.hpp"

namespace brivox {

namespace {
constexpr auto instrucoes = [] {
    std::array<LinhaInstrucao, std::size(instrucoesVirlo)> linhas{};
    for (std::size_t k = 0; k < linhas.size(); ++k)
        linhas[k] = {instrucoesVirlo[k].mnemonico, instrucoesVirlo[k].tamanho, instrucoesVirlo[k].numOperandos};
    return linhas;
}();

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
    .preparador = preparaVirlo,
    .nomesReservados = reservados,
    .nomeArquivoPadrao = "virlo.mem",
    .identificador = "V16",
    .imagemPorPalavras = false,
    .nomeExibicao = "Virlo",
};

const InstrucaoVirlo& instrucaoVirlo(const LinhaInstrucao& linha) {
    return instrucoesVirlo[static_cast<std::size_t>(&linha - instrucoes.data())];
}

}  // namespace brivox
