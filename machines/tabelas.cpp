/*
 * Fills an instruction table from a machine description and answers lookups of mnemonics and
 * directives. The lookups scan the rows of the machine that the table points to, not the numbered
 * copies in linhas_. They therefore find nothing until carregaTabelaInstrucoes has run with a
 * known key.
 */
#include "machines/tabelas.hpp"

#include "engine/texto.hpp"
#include "machines/registro.hpp"

namespace brivox {

namespace {
// Case-insensitive (a to z only) comparison with an upper-case name, without a copy.
bool igualMaiusculo(std::string_view texto, std::string_view nomeMaiusculo) {
    if (texto.size() != nomeMaiusculo.size()) return false;
    for (std::size_t i = 0; i < texto.size(); ++i)
        if (maiuscula(texto[i]) != nomeMaiusculo[i]) return false;
    return true;
}

// The result points into the machine's own rows and is null for no machine, empty text or an
// unknown mnemonic.
const LinhaInstrucao* buscaLinha(const DescricaoMaquina* m, std::string_view texto) {
    if (m == nullptr || texto.empty()) return nullptr;
    for (const auto& l : m->instrucoes)
        if (igualMaiusculo(texto, l.mnemonico)) return &l;
    return nullptr;
}
}  // namespace

const LinhaInstrucao* TabelaInstrucoes::busca(std::string_view mnemonicoMaiusculo) const {
    return buscaLinha(maquina_, mnemonicoMaiusculo);
}

void carregaTabelaInstrucoes(TabelaInstrucoes& tabela, std::string_view chave) {
    tabela.limpa();
    const DescricaoMaquina* m = maquinaPorChave(chave);
    if (m == nullptr) return;
    tabela.maquina_ = m;
    // Codes start at 1 and follow row order.
    int32_t codigo = 1;
    for (const auto& l : m->instrucoes) tabela.linhas_.push_back({l.mnemonico, codigo++, l.tamanho, l.numOperandos});
}

bool ehInstrucao(const TabelaInstrucoes& tabela, std::string_view texto) {
    return buscaLinha(tabela.maquina(), texto) != nullptr;
}

// An unknown mnemonic also gives 0; ehInstrucao tells it from an instruction without operands.
int32_t numOperandosInstrucao(const TabelaInstrucoes& tabela, std::string_view texto) {
    const LinhaInstrucao* l = buscaLinha(tabela.maquina(), texto);
    return l ? l->numOperandos : 0;
}

bool ehDiretiva(std::string_view texto) {
    for (auto d : tabDiretivas)
        if (igualMaiusculo(texto, d)) return true;
    return false;
}

}  // namespace brivox
