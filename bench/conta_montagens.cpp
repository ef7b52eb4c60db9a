// Runs the in-process benchmark's loop a fixed number of times, for counting its instructions
// under callgrind: instructions do not swing with the machine's neighbours as time does, so two
// builds' counts compare to the last digit. One assembly first, uncounted, to warm the buffers;
// then N counted, inside medeMontagens alone.
//   valgrind --tool=callgrind --toggle-collect=medeMontagens brivox_conta MAQUINA FONTE [N] [--listagem]
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "montagem/montador.hpp"

using namespace brivox;

// Out of line and by its own name, so that callgrind counts exactly the loop.
extern "C" __attribute__((noinline)) int32_t medeMontagens(Estado& estado, const DescricaoMaquina& maquina,
                                                           const Linhas& linhas, int n) {
    int32_t erros = 0;
    for (int i = 0; i < n; ++i) {
        inicializaMontagem(estado);
        erros += executaPassos(estado, maquina, linhas);
    }
    return erros;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "uso: brivox_conta MAQUINA FONTE [N] [--listagem]\n";
        return 2;
    }
    const DescricaoMaquina* maquina = maquinaPorChave(argv[1]);
    std::ifstream f(argv[2], std::ios::binary);
    if (maquina == nullptr || !f) {
        std::cerr << "brivox_conta: máquina ou fonte inválida\n";
        return 2;
    }
    const int n = argc > 3 ? std::atoi(argv[3]) : 10;
    // The same text the benchmark assembles: the file as read, in Windows-1252, split into lines.
    const std::string texto = deUtf8Fonte(std::string(std::istreambuf_iterator<char>(f), {}));
    const auto linhas = divideLinhas(texto);
    Estado estado;
    estado.gravaListagem = argc > 4 && std::strcmp(argv[4], "--listagem") == 0;
    medeMontagens(estado, *maquina, linhas, 1);
    std::cout << medeMontagens(estado, *maquina, linhas, n) << " erros em " << n << " montagens\n";
    return 0;
}
