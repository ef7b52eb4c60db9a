// The floor of a run that writes a large file: a file of the given size written as brivox-asm
// writes its listing (parts of 256 KB to the writer's thread, a temporary file put in the old one's
// place), with nothing made.
//   brivox_escreve_arquivo BYTES CAMINHO
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "arquivos/escrita.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s BYTES CAMINHO\n", argv[0]);
        return 2;
    }
    const std::size_t total = std::strtoull(argv[1], nullptr, 10);
    constexpr std::size_t tamanhoParte = 256 * 1024;
    brivox::escreveArquivoPorPartes(
        argv[2],
        [&](const brivox::EscreveParte& escreve) {
            brivox::ParteTexto parte;
            for (std::size_t feito = 0; feito < total;) {
                const std::size_t n = std::min(tamanhoParte, total - feito);
                // The writer hands back the buffer it wrote out, or none the first times: a new one,
                // cleared once, is taken then.
                if (parte.sala < n) parte = {std::make_unique<char[]>(tamanhoParte), 0, tamanhoParte};
                parte.tamanho = n;
                escreve(parte);
                feito += n;
            }
        },
        nullptr, brivox::Substituicao::troca);
}
