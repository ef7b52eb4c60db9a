// Work that an edge may spread over threads of its own: the engine starts none.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>

namespace brivox {

// Runs the jobs 0 to n - 1 and returns when all are done, several at once where the edge has threads
// to lend. A job's exception reaches the caller of executa.
class Repartidor {
public:
    virtual ~Repartidor() = default;
    // How many jobs may run at once.
    virtual unsigned vias() const = 0;
    virtual void executa(std::size_t n, const std::function<void(std::size_t)>& tarefa) = 0;
};

// How many parts a work of `tamanho` units is cut into on repartidor: one without it or with one way
// only; else one for each `menor` units, at most `porVia` for each way.
inline std::size_t partesPara(const Repartidor* repartidor, std::size_t tamanho, std::size_t menor,
                              std::size_t porVia = 1) {
    if (repartidor == nullptr || repartidor->vias() < 2) return 1;
    return std::clamp<std::size_t>(tamanho / menor, 1, porVia * repartidor->vias());
}

// The parts 0 to n - 1 on repartidor's threads, or one after another on this one when there is a
// single part (repartidor may then be null).
template <class F> void executaPartes(Repartidor* repartidor, std::size_t n, const F& parte) {
    if (n == 1)
        parte(std::size_t{0});
    else
        repartidor->executa(n, parte);
}

}  // namespace brivox
