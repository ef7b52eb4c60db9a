/*
 * Computes how many bytes an instruction line takes. tamanhoInstrucao finds the machine and the
 * row, then tamanhoLinha uses the machine's own calculation if it has one and the size in the row
 * otherwise. tamanhoVirlo is such a calculation, where the size depends on the addressing modes.
 * Its results must agree with the extra words montaVirlo writes.
 */
#include "machines/tamanhos.hpp"

#include <algorithm>
#include <array>

#include "engine/texto.hpp"
#include "machines/virlo_operandos.hpp"

namespace brivox {

namespace {
constexpr std::array<std::string_view, 7> grupoDoisOperandos = {"MOV", "ADD", "SUB", "CMP", "AND", "OR", "JSR"};
constexpr std::array<std::string_view, 13> grupoUmOperando = {"CLR", "NOT", "INC", "DEC", "NEG", "TST", "ROR",
                                                              "ROL", "ASR", "ASL", "ADC", "SBC", "JMP"};

bool pertence(std::string_view m, std::span<const std::string_view> grupo) {
    // Mnemonics are a few letters: a plain loop beats a call to compare views.
    for (auto g : grupo) {
        if (g.size() != m.size()) continue;
        std::size_t i = 0;
        while (i < m.size() && g[i] == m[i]) ++i;
        if (i == m.size()) return true;
    }
    return false;
}
// Modes 3 and 7 hold a displacement, which takes an extra word after the instruction word.
bool modoComPalavra(int modo) { return modo == 3 || modo == 7; }
}  // namespace

int32_t tamanhoInstrucao(const TabelaInstrucoes& tabela, std::string_view mnemonico,
                         std::span<const std::string_view> operandos, int32_t indiceLinha,
                         const TabelaSimbolos& simbolos, Diagnosticos& d) {
    const DescricaoMaquina* m = tabela.maquina();
    // No machine or an unknown mnemonic gives 0, so such a line takes no space.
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

int32_t tamanhoVirlo(const LinhaInstrucao& linha, std::span<const std::string_view> operandos, int32_t indiceLinha,
                     const TabelaSimbolos& simbolos, Diagnosticos& d) {
    const std::string_view m = linha.mnemonico;
    auto registrador = [&](std::string_view op) { return operandoRegistrador(op, indiceLinha, simbolos, d); };
    if (pertence(m, grupoDoisOperandos)) {
        if (operandos.size() != 2) {
            erro(d, int64_t{indiceLinha} + 1, "Instrução com número inválido de operandos"_w);
            // With a wrong count the modes cannot be read, so the size in the row stands, such as
            // 5 for MOV.
            return linha.tamanho;
        }
        if (registrador(operandos[0])) {
            // The instruction word takes 2 bytes and each displacement, immediate or address adds
            // 2. So MOV R1,R2 takes 2, MOV 4(R1),R2 takes 4 and MOV 4(R1),6(R2) takes 6.
            int32_t t = modoComPalavra(modoEnderecamento(operandos[0])) ? 4 : 2;
            if (registrador(operandos[1])) {
                if (modoComPalavra(modoEnderecamento(operandos[1]))) t += 2;
            } else {
                t += 2;
            }
            return t;
        }
        // The first operand is no register form here, so its word is already counted: 4 bytes, or
        // 6 if the second needs one too.
        if (registrador(operandos[1])) return modoComPalavra(modoEnderecamento(operandos[1])) ? 6 : 4;
        return 6;
    }
    if (pertence(m, grupoUmOperando)) {
        if (operandos.size() != 1) {
            erro(d, int64_t{indiceLinha} + 1, "Instrução com número inválido de operandos"_w);
            return linha.tamanho;
        }
        // Only a register form without displacement fits in the instruction word; the others take
        // the 4 bytes of the row.
        if (registrador(operandos[0]) && !modoComPalavra(modoEnderecamento(operandos[0]))) return 2;
        return linha.tamanho;
    }
    return linha.tamanho;
}

}  // namespace brivox
