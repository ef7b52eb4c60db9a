// brivox-asm's options: read from the arguments, checked, and explained in Portuguese.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "maquinas/maquina.hpp"

namespace brivox::cli {

inline constexpr int statusFalha = 2;

enum class Formato { texto, gcc, json };

struct Opcoes {
    std::vector<std::string> fontes;            // in the order given; "-" is standard input (alone)
    const DescricaoMaquina* maquina = nullptr;  // -m; null: each source's extension decides
    std::string imagem;                         // -o (one source only)
    std::string mapa;                           // --memory-map: empty, "hex" or "dec"
    bool listagem = false;                      // --listing: the assembly listing of each source
    std::string arquivoListagem;                // --listing=FILE (one source only); empty: beside the image
    Formato formato = Formato::texto;
    unsigned tarefas = 1;  // -j
    bool silencioso = false;
    bool semArquivos = false;

    bool varias() const { return fontes.size() > 1; }
};

// The options, or the exit status when the run ends here: 0 after --help or --version (their text
// on standard output), statusFalha for a bad argument (explained on standard error).
std::variant<Opcoes, int> leOpcoes(int argc, char** argv);

// The machine a source is assembled for: -m, else .ped PELVO, .kod KOSTIL and anything else
// (standard input included) VIRLO, the window's default.
const DescricaoMaquina& maquinaDaFonte(const Opcoes& opcoes, std::string_view fonte);

// "brivox-asm: " and the text (UTF-8) on standard error.
void falha(std::string_view textoUtf8);

}  // namespace brivox::cli
