// brivox-asm: assemblies of sources for the four machines, on the same engine as the windows.
#include <cstdio>
#include <exception>
#include <variant>

#include "cli/lote.hpp"
#include "cli/opcoes.hpp"
#include "base/erros_sistema.hpp"
#include "cli/relato.hpp"

int main(int argc, char** argv) {
    namespace cli = brivox::cli;
    try {
        auto lidas = cli::leOpcoes(argc, argv);
        if (const int* status = std::get_if<int>(&lidas)) return *status;
        const auto& opcoes = std::get<cli::Opcoes>(lidas);
        if (opcoes.explica) return cli::explicaCodigo(*opcoes.explica);
        return cli::executaLote(opcoes);
    } catch (const std::exception& e) {
        // Out of memory and the like: the run still ends with a word and the failure status.
        std::fflush(stdout);
        cli::falha(brivox::textoExcecao(e));
    } catch (...) {
        std::fflush(stdout);
        cli::falha("falha inesperada");
    }
    return cli::statusFalha;
}
