// The threads the edges lend to the engine for one assembly's parallel work (Estado::repartidor).
#pragma once

#include <cstddef>
#include <functional>

#include "base/repartidor.hpp"

namespace brivox {

// Runs the jobs of a call at once, on a thread each started for it besides the caller's own. A
// thread the system refuses leaves its job to the caller's thread: the call still does every job.
class RepartidorEmThreads final : public Repartidor {
public:
    // At most vias jobs at once; by default the processors the system has, up to 8 (past that the
    // parts of a million-line source gain nothing more).
    explicit RepartidorEmThreads(unsigned vias = viasPadrao());
    unsigned vias() const override { return vias_; }
    void executa(std::size_t n, const std::function<void(std::size_t)>& tarefa) override;

    static unsigned viasPadrao();

private:
    unsigned vias_;
};

}  // namespace brivox
