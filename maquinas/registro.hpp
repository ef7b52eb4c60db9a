// The machines the assembler knows, and what the edges (the window, brivox-asm, the tests) ask
// of them: nothing outside maquinas/ lists the machines.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The key in any letter case ("virlo", "Virlo"); null for any other text.
const DescricaoMaquina* maquinaPorNome(std::string_view nome);

// By selector index (0 PELVO, 1 KOSTIL, 2 VIRLO, 3 TORVIK); null for any other index.
const DescricaoMaquina* maquinaPorIndice(int indice);

// The machine whose source extension ends the path ("prog.ped", "X.KOD"); null when none does.
const DescricaoMaquina* maquinaPorExtensao(std::string_view caminho);

// The machine selected when the window starts, and taken for a source whose extension names none.
const DescricaoMaquina& maquinaPadrao();

// The machines the window's selector offers, in the order of their buttons (indiceSeletor).
std::vector<const DescricaoMaquina*> maquinasDoSeletor();

// The filter of the window's open or save dialog: one entry per machine of the selector that has
// extensions of its own, then text files and all files, "Nome (*.ext);;..." as the dialogs take it.
enum class Dialogo { abrir, salvar };
std::string filtroDialogo(Dialogo dialogo);

// Every machine, in the registry's order, as a list for help and error texts: by default the keys
// in lower case, "torvik, pelvo, kostil ou virlo"; (FormaNome::chave, "e") gives
// "TORVIK, PELVO, KOSTIL e VIRLO", (FormaNome::exibicao, "e") "Torvik, Pelvo, Kostil e Virlo".
enum class FormaNome { minusculas, chave, exibicao };
std::string nomesMaquinas(FormaNome forma = FormaNome::minusculas, std::string_view conjuncao = "ou");

}  // namespace brivox
