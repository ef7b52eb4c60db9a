#include "maquinas/acumulador.hpp"

#include "base/texto.hpp"
#include "maquinas/oito_bits.hpp"

namespace brivox {

void montaAcumulador(const DescricaoMaquina& maquina, std::span<const InstrucaoAcumulador> tabela,
                     ContextoCodificacao& ctx, const LinhaInstrucao& instrucao,
                     std::span<const std::string_view> operandos, int64_t posicao, int32_t indiceLinha) {
    // The row is one of the machine's own, made from the table in its order.
    const auto k = static_cast<std::size_t>(&instrucao - maquina.instrucoes.data());
    const LinhaOitoBits linha{ctx, maquina, posicao, indiceLinha};
    linha.escreveOpcode(tabela[k].opcode);
    if (instrucao.tamanho < 2) return;
    if (operandos.empty()) {
        linha.faltaOperando();
        return;
    }
    if (const auto v = linha.valor(operandos[0], 0))
        linha.escreveOperando(*v);
    else
        linha.operandoSemValor(operandos[0]);
}

bool preparaAcumulador(const DescricaoMaquina& maquina, std::span<const InstrucaoAcumulador> tabela,
                       const LinhaInstrucao& instrucao, std::span<const std::string_view> operandos,
                       InstrucaoPronta& p) {
    const auto k = static_cast<std::size_t>(&instrucao - maquina.instrucoes.data());
    p.byte(0, tabela[k].opcode);
    if (instrucao.tamanho < 2) {
        p.tamanho = 1;
        return operandos.empty();
    }
    p.tamanho = 2;
    // A '#' before a number is part of the number on these machines.
    return operandos.size() == 1 && byteSimples(leOperandoSimples(operandos[0], maquina.ehNomeRegistrador), p, 1);
}

}  // namespace brivox
