// brivox-asm's options: read from the arguments, checked, and explained in Portuguese.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "maquinas/maquina.hpp"

namespace brivox::cli {

inline constexpr int statusFalha = 2;

enum class Formato { texto, gcc, json, csv };

struct Referencia;

struct Opcoes {
    std::vector<std::string> fontes;            // in the order given; "-" is standard input (alone)
    const DescricaoMaquina* maquina = nullptr;  // -m; null: each source's extension decides
    std::string imagem;                         // -o (one source only)
    std::string pastaSaidas;                    // --output-dir; empty: each output beside its source
    std::string mapa;                           // --memory-map: empty, "hex" or "dec"
    bool listagem = false;                      // --listing: the assembly listing of each source
    std::string arquivoListagem;                // --listing=FILE (one source only); empty: beside the image
    Formato formato = Formato::texto;
    unsigned tarefas = 1;  // -j
    bool silencioso = false;
    bool semArquivos = false;
    std::optional<std::string> explica;            // --explica: the code asked for; empty, every code
    std::shared_ptr<const Referencia> referencia;  // --compare, read and checked

    bool varias() const { return fontes.size() > 1; }
};

// The options, or the exit status when the run ends here: 0 after --help or --version (their text
// on standard output), statusFalha for a bad argument (explained on standard error). With
// --explica there are no sources: the caller explains (explicaCodigo) instead of assembling.
std::variant<Opcoes, int> leOpcoes(int argc, char** argv);

// The machine a source is assembled for: -m, else .ped PELVO, .kod KOSTIL and anything else
// (standard input included) VIRLO, the window's default.
const DescricaoMaquina& maquinaDaFonte(const Opcoes& opcoes, std::string_view fonte);

// The image file a source writes: -o; else beside the source, or in --output-dir under the
// source's base name, with the extension mem; from standard input, the machine's default name (in
// --output-dir when given, else empty: the current folder).
std::string imagemDaFonte(const Opcoes& opcoes, std::string_view fonte, const DescricaoMaquina& maquina);

// --explica: the explanation of the code (any letter case) on standard output, or, for an empty
// code, every code with its message's text. The exit status: statusFalha for an unknown code
// (explained on standard error) or an output that cannot be written.
int explicaCodigo(std::string_view codigo);

// "brivox-asm: " and the text (UTF-8) on standard error.
void falha(std::string_view textoUtf8);

}  // namespace brivox::cli
