// Sources that attack the engine, at growing sizes, with the fitted complexity: every one must
// stay linear in the size of the source.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "montagem/montador.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "tests/montagem/fontes_ataque.hpp"

namespace {

using namespace brivox;

// The lines are split once, outside the timed loop, so the figures cover resetting estado and
// running the passes, not divideLinhas.
void monta(benchmark::State& state, const std::string& texto) {
    const auto linhas = divideLinhas(texto);
    Estado estado;
    for (auto _ : state) {
        inicializaMontagem(estado);
        benchmark::DoNotOptimize(executaPassos(estado, maquinaVirlo, linhas));
    }
    // The fit runs over the bytes of the generated text, not over state.range(0), so it holds even
    // where the generator's argument is not a byte count.
    state.SetComplexityN(static_cast<int64_t>(texto.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texto.size()));
}

void rotulos(benchmark::State& state) { monta(state, ataque::rotulos(static_cast<std::size_t>(state.range(0)))); }

void linhaLonga(benchmark::State& state, ataque::Linha forma) {
    monta(state, ataque::linha(forma, static_cast<std::size_t>(state.range(0))));
}

// Powers of 4 from 4096 to 1048576, five sizes in all, each handed to the generator as its
// argument.
BENCHMARK(rotulos)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Initialising this constant runs the loop before main, which registers one benchmark for each
// entry of todasLinhas.
const int registrados = [] {
    for (auto forma : ataque::todasLinhas)
        benchmark::RegisterBenchmark((std::string("linhaLonga/") + ataque::nome(forma)).c_str(), linhaLonga, forma)
            ->RangeMultiplier(8)
            ->Range(1 << 14, 10 << 20)
            ->Complexity(benchmark::oN)
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace
