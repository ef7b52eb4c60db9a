#include "maquinas/registro.hpp"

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

const DescricaoMaquina* maquinaPorIndice(int indice) {
    for (const auto* m : todas)
        if (m->indiceSeletor == indice) return m;
    return nullptr;
}

}  // namespace brivox
