// The four machines the assembler knows.
#pragma once

#include <span>
#include <string_view>

#include "maquinas/maquina.hpp"

namespace brivox {

extern const DescricaoMaquina maquinaTorvik;
extern const DescricaoMaquina maquinaPelvo;
extern const DescricaoMaquina maquinaKostil;
extern const DescricaoMaquina maquinaVirlo;

// In the order the table loader compares the keys.
std::span<const DescricaoMaquina* const> maquinas();

// Exact comparison of the key; null for any other text.
const DescricaoMaquina* maquinaPorChave(std::string_view chave);

// 0 PELVO, 1 KOSTIL, 2 VIRLO, 3 TORVIK; null for any other index.
const DescricaoMaquina* maquinaPorIndice(int indice);

}  // namespace brivox
