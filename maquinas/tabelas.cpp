#include "maquinas/tabelas.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/texto.hpp"
#include "maquinas/registro.hpp"

namespace brivox {

namespace {
// A name of at most seven bytes as one number: its length and its bytes, upper-cased. Two such
// names are equal, in any letter case, exactly when their keys are.
uint64_t chaveMnemonico(std::string_view texto) {
    uint64_t k = 0;
    const std::size_t n = std::min<std::size_t>(texto.size(), 7);
    for (std::size_t i = 0; i < n; ++i) k = (k << 8) | static_cast<unsigned char>(maiuscula(texto[i]));
    return k | (static_cast<uint64_t>(texto.size() & 0xFF) << 56);
}

std::size_t posicaoIndice(uint64_t chave, std::size_t tamanho) {
    return static_cast<std::size_t>((chave * 0x9E3779B97F4A7C15ull) >> 57) & (tamanho - 1);
}
}  // namespace

const LinhaInstrucao* TabelaInstrucoes::busca(std::string_view texto) const {
    if (maquina_ == nullptr || texto.empty() || texto.size() > maiorMnemonico_) return nullptr;
    const uint64_t chave = chaveMnemonico(texto);
    for (std::size_t p = posicaoIndice(chave, indice_.size());; p = (p + 1) & (indice_.size() - 1)) {
        if (indice_[p] == 0) return nullptr;
        const LinhaInstrucao& l = maquina_->instrucoes[indice_[p] - 1];
        if (chaves_[p] == chave && (texto.size() <= 7 || igualMaiusculas(texto, l.mnemonico))) return &l;
    }
}

void carregaTabelaInstrucoes(TabelaInstrucoes& tabela, std::string_view chave) {
    tabela.limpa();
    if (const DescricaoMaquina* m = maquinaPorChave(chave)) carregaTabelaInstrucoes(tabela, *m);
}

void carregaTabelaInstrucoes(TabelaInstrucoes& tabela, const DescricaoMaquina& maquina) {
    tabela.limpa();
    // A full index would leave no free slot to end a search: the probes below would never stop.
    if (maquina.instrucoes.size() > TabelaInstrucoes::capacidade)
        throw std::length_error(std::string("Instruções demais para a tabela: "_w) + std::string(maquina.chave));
    const DescricaoMaquina* m = &maquina;
    tabela.maquina_ = m;
    for (std::size_t k = 0; k < m->instrucoes.size(); ++k) {
        const std::string_view nome = m->instrucoes[k].mnemonico;
        tabela.maiorMnemonico_ = std::max(tabela.maiorMnemonico_, nome.size());
        const uint64_t chave = chaveMnemonico(nome);
        std::size_t p = posicaoIndice(chave, tabela.indice_.size());
        while (tabela.indice_[p] != 0) p = (p + 1) & (tabela.indice_.size() - 1);
        tabela.indice_[p] = static_cast<uint8_t>(k + 1);
        tabela.chaves_[p] = chave;
    }
}

bool ehInstrucao(const TabelaInstrucoes& tabela, std::string_view texto) { return tabela.busca(texto) != nullptr; }

bool ehDiretiva(std::string_view texto) {
    for (auto d : tabDiretivas)
        if (igualMaiusculas(texto, d)) return true;
    return false;
}

}  // namespace brivox
