// Work that an edge may spread over threads of its own: the engine starts none.
#pragma once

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

}  // namespace brivox
