/*
 * Writes the bytes of one instruction for an accumulator machine: the opcode first, then the value
 * of its first operand when the instruction is longer than one byte. A mnemonic that opcodes does
 * not list writes nothing.
 */
#include "machines/acumulador.hpp"

#include <string>

#include "engine/texto.hpp"
#include "machines/oito_bits.hpp"

namespace brivox {

void montaAcumulador(const DescricaoMaquina& maquina, std::span<const OpcodeAcumulador> opcodes,
                     ContextoCodificacao& ctx, std::string_view mnemonico, std::span<const std::string_view> operandos,
                     int64_t posicao, int32_t indiceLinha) {
    const std::string m = maiusculas(mnemonico);
    for (std::size_t k = 0; k < opcodes.size(); ++k) {
        if (opcodes[k].mnemonico != m) continue;
        const LinhaOitoBits linha{ctx, maquina, posicao, indiceLinha};
        linha.escreveOpcode(opcodes[k].opcode);
        // The size is read at the index found in opcodes, so both tables must list the
        // instructions in the same order.
        if (maquina.instrucoes[k].tamanho < 2) return;
        if (operandos.empty()) {
            linha.faltaOperando();
            return;
        }
        const std::string operando = maiusculas(operandos[0]);
        if (const auto v = linha.valor(operando))
            linha.escreveOperando(*v);
        else
            linha.operandoSemValor(operando);
        return;
    }
}

}  // namespace brivox
