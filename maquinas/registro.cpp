/*
 * Answers lookups and builds texts from one fixed table of machine descriptions. The searches walk
 * it in order and return a pointer to the first match, or null. The dialog filter goes through
 * maquinasDoSeletor and so follows the selector's order, while nomesMaquinas keeps the table's
 * own.
 */
#include "maquinas/registro.hpp"

#include <algorithm>

#include "base/texto.hpp"

namespace brivox {

namespace {
constexpr const DescricaoMaquina* todas[] = {&maquinaTorvik, &maquinaPelvo, &maquinaKostil, &maquinaVirlo};
}

std::span<const DescricaoMaquina* const> maquinas() { return todas; }

const DescricaoMaquina* maquinaPorChave(std::string_view chave) {
    for (const auto* m : todas)
        if (m->chave == chave) return m;
    return nullptr;
}

const DescricaoMaquina* maquinaPorNome(std::string_view nome) {
    for (const auto* m : todas)
        if (igualMaiusculas(nome, m->chave)) return m;
    return nullptr;
}

// The index is the one stored in the description, not the place in the table: VIRLO stands last
// there but has index 2.
const DescricaoMaquina* maquinaPorIndice(int indice) {
    for (const auto* m : todas)
        if (m->indiceSeletor == indice) return m;
    return nullptr;
}

// The size test guarantees a character before the extension, which must be a dot: prog.vid matches
// VIRLO, while vid alone gives null.
const DescricaoMaquina* maquinaPorExtensao(std::string_view caminho) {
    for (const auto* m : todas)
        for (const std::string_view e : m->extensoes)
            if (caminho.size() > e.size() && caminho[caminho.size() - e.size() - 1] == '.' &&
                igualMaiusculas(caminho.substr(caminho.size() - e.size()), maiusculas(e)))
                return m;
    return nullptr;
}

const DescricaoMaquina& maquinaPadrao() { return maquinaVirlo; }

std::vector<const DescricaoMaquina*> maquinasDoSeletor() {
    std::vector<const DescricaoMaquina*> r;
    for (const auto* m : todas)
        if (!m->rotuloSeletor.empty()) r.push_back(m);
    // The table order is not the button order: TORVIK comes first there, with index 3.
    std::sort(r.begin(), r.end(), [](auto* a, auto* b) { return a->indiceSeletor < b->indiceSeletor; });
    return r;
}

std::string filtroDialogo(Dialogo dialogo) {
    const bool abrir = dialogo == Dialogo::abrir;
    std::string f;
    for (const auto* m : maquinasDoSeletor()) {
        // Without this, a machine such as TORVIK would get an entry with empty parentheses.
        if (m->extensoes.empty()) continue;
        f += abrir ? "Arquivos Fonte para " : "Arquivos fonte para ";
        f += m->rotuloSeletor;
        f += " (";
        for (std::size_t k = 0; k < m->extensoes.size(); ++k) {
            if (k > 0) f += ' ';
            f += "*.";
            f += m->extensoes[k];
        }
        f += ");;";
    }
    f += abrir ? "Arquivos Texto (*.txt);;" : "Arquivos de texto (*.txt);;";
    f += "Todos os Arquivos (*)";
    return f;
}

std::string nomesMaquinas(FormaNome forma, std::string_view conjuncao) {
    std::string r;
    for (std::size_t k = 0; k < std::size(todas); ++k) {
        // The separator goes before each name but the first; with four machines, k = 1 and 2 add a
        // comma and k = 3 the conjunction.
        if (k > 0) {
            if (k + 1 < std::size(todas)) {
                r += ", ";
            } else {
                r += ' ';
                r += conjuncao;
                r += ' ';
            }
        }
        const DescricaoMaquina& m = *todas[k];
        switch (forma) {
        case FormaNome::minusculas:
            for (char c : m.chave) r += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            break;
        case FormaNome::chave: r += m.chave; break;
        case FormaNome::exibicao: r += m.nomeExibicao; break;
        }
    }
    return r;
}

}  // namespace brivox
