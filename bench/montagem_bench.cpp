// Assembly of generated sources in memory, per machine: the largest source the window accepts
// (53,248 bytes) and one of 100,000 lines, each also with the record the assembly listing reads;
// beside each, the floor: the same text only split into lines.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "montagem/montador.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"

namespace {

using namespace brivox;

// linhas holds views into texto, so the two are kept together, and texto must not change or move
// once it has been split.
struct Fonte {
    std::string texto;
    Linhas linhas;
};

// Reads, converts and splits a source on its first request, so benchmarks that share a name share
// one copy. The pointer stays valid as more sources are added, since a std::map does not move its
// elements. Null when the file cannot be opened; nothing is stored then, and the next call tries
// again.
const Fonte* carregaFonte(const std::string& nome) {
    static std::map<std::string, Fonte> fontes;
    auto it = fontes.find(nome);
    if (it == fontes.end()) {
        std::ifstream f(std::string(BRIVOX_FONTES_BENCH) + "/" + nome, std::ios::binary);
        if (!f) return nullptr;
        Fonte fonte;
        fonte.texto = deUtf8Fonte(std::string(std::istreambuf_iterator<char>(f), {}));
        it = fontes.emplace(nome, std::move(fonte)).first;
        // Split only once texto lies in the map: moving a short std::string copies its characters
        // to a new place, and views taken before the move would still point to the old one.
        it->second.linhas = divideLinhas(it->second.texto);
    }
    return &it->second;
}

void contadores(benchmark::State& state, const Fonte& f) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.texto.size()));
    state.counters["linhas/s"] =
        benchmark::Counter(static_cast<double>(f.linhas.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["linhas"] = static_cast<double>(f.linhas.size());
}

// gravaListagem: with the record of each line's address and bytes that the assembly listing reads.
void montagem(benchmark::State& state, const DescricaoMaquina* maquina, std::string nome, bool gravaListagem) {
    const Fonte* f = carregaFonte(nome);
    if (f == nullptr) return state.SkipWithError(("fonte ausente: " + nome).c_str());
    Estado estado;
    estado.gravaListagem = gravaListagem;
    for (auto _ : state) {
        // The Estado is reused from one pass to the next, so each pass must reset it first; the
        // reset is part of the measured time.
        inicializaMontagem(estado);
        const int32_t erros = executaPassos(estado, *maquina, f->linhas);
        if (erros != 0) return state.SkipWithError(("a fonte gerada tem erros: " + nome).c_str());
        benchmark::DoNotOptimize(estado.memoria.dados());
    }
    contadores(state, *f);
}

void divisao(benchmark::State& state, std::string nome) {
    const Fonte* f = carregaFonte(nome);
    if (f == nullptr) return state.SkipWithError(("fonte ausente: " + nome).c_str());
    for (auto _ : state) {
        auto linhas = divideLinhas(f->texto);
        benchmark::DoNotOptimize(linhas);
    }
    contadores(state, *f);
}

// The initialiser runs before main, so the benchmarks are registered by the time BENCHMARK_MAIN
// looks for them; the int exists only to hold that call.
const int registrados = [] {
    for (const auto* m : maquinas()) {
        std::string chave(m->chave);
        std::string minuscula;
        // Right for A to Z alone ('V' gives 'v'), so a machine's key must be all capitals here.
        for (char c : chave) minuscula.push_back(static_cast<char>(c - 'A' + 'a'));
        for (const char* tamanho : {"53248b", "100000l"}) {
            const std::string nome = minuscula + "-" + tamanho + ".txt";
            auto* b =
                benchmark::RegisterBenchmark(("montagem/" + chave + "/" + tamanho).c_str(), montagem, m, nome, false);
            auto* l = benchmark::RegisterBenchmark(("montagem-listagem/" + chave + "/" + tamanho).c_str(), montagem, m,
                                                   nome, true);
            auto* d = benchmark::RegisterBenchmark(("divisao/" + chave + "/" + tamanho).c_str(), divisao, nome);
            for (auto* x : {b, l, d}) x->Unit(benchmark::kMicrosecond);
        }
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
