/*
 * Works out how many bytes an instruction line takes. A mnemonic is first resolved to its row in
 * the loaded table; the machine's own size routine then decides, or the row's fixed size when it
 * has none. Virlo's routine starts from the 2-byte instruction word and looks at which operands
 * need a word of their own.
 */
#include "maquinas/tamanhos.hpp"

#include "base/texto.hpp"
#include "maquinas/virlo_codificador.hpp"
#include "maquinas/virlo_operandos.hpp"

namespace brivox {

// Gives 0, without a message, when no machine is loaded or the mnemonic is not one of its
// instructions.
int32_t tamanhoInstrucao(const TabelaInstrucoes& tabela, std::string_view mnemonico,
                         std::span<const std::string_view> operandos, int32_t indiceLinha,
                         const TabelaSimbolos& simbolos, Diagnosticos& d) {
    const DescricaoMaquina* m = tabela.maquina();
    if (m == nullptr) return 0;
    const LinhaInstrucao* linha = tabela.busca(mnemonico);
    if (linha == nullptr) return 0;
    return tamanhoLinha(*m, *linha, operandos, indiceLinha, simbolos, d);
}

int32_t tamanhoLinha(const DescricaoMaquina& maquina, const LinhaInstrucao& linha,
                     std::span<const std::string_view> operandos, int32_t indiceLinha, const TabelaSimbolos& simbolos,
                     Diagnosticos& d) {
    if (maquina.calculoTamanho) return maquina.calculoTamanho(linha, operandos, indiceLinha, simbolos, d);
    return linha.tamanho;
}

// linha must be the row inside Virlo's own table, not a copy: instrucaoVirlo finds the instruction
// by the row's address.
int32_t tamanhoVirlo(const LinhaInstrucao& linha, std::span<const std::string_view> operandos, int32_t indiceLinha,
                     const TabelaSimbolos& simbolos, Diagnosticos& d) {
    auto palavra = [&](std::string_view op) { return ocupaPalavra(op, indiceLinha, simbolos, d); };
    auto contagemErrada = [&] {
        // The index counts from 0 and messages from 1; widening before the addition keeps it from
        // overflowing.
        erro(d, int64_t{indiceLinha} + 1, "Instrução com número inválido de operandos"_w);
        return linha.tamanho;
    };
    switch (instrucaoVirlo(linha).grupo) {
    case GrupoVirlo::doisOperandos:
    case GrupoVirlo::subrotina: {  // the link register is sized as a general operand
        if (operandos.size() != 2) return contagemErrada();
        // Two operands with words give 2 + 2 + 2 = 6 bytes, one gives 4, none 2.
        const int32_t fonte = palavra(operandos[0]) ? 2 : 0;
        return 2 + fonte + (palavra(operandos[1]) ? 2 : 0);
    }
    case GrupoVirlo::umOperando:
    case GrupoVirlo::salto:
        if (operandos.size() != 1) return contagemErrada();
        return palavra(operandos[0]) ? linha.tamanho : 2;
    default: return linha.tamanho;
    }
}

}  // namespace brivox
