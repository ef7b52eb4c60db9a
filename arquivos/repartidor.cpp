#include "arquivos/repartidor.hpp"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace brivox {

unsigned RepartidorEmThreads::viasPadrao() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

RepartidorEmThreads::RepartidorEmThreads(unsigned vias) : vias_(std::max(vias, 1u)) {}

void RepartidorEmThreads::executa(std::size_t n, const std::function<void(std::size_t)>& tarefa) {
    // A job's exception is kept until every job has ended, then the first one's is thrown.
    std::vector<std::exception_ptr> falhas(n);
    auto faz = [&](std::size_t i) {
        try {
            tarefa(i);
        } catch (...) {
            falhas[i] = std::current_exception();
        }
    };
    {
        std::vector<std::size_t> nossas;  // the jobs no thread could be started for
        std::vector<std::jthread> threads;
        threads.reserve(n > 0 ? n - 1 : 0);
        for (std::size_t i = 1; i < n; ++i) {
            try {
                threads.emplace_back(faz, i);
            } catch (const std::system_error&) {
                nossas.push_back(i);
            }
        }
        if (n > 0) faz(0);
        for (const std::size_t i : nossas) faz(i);
    }  // the threads are joined here
    for (const std::exception_ptr& f : falhas)
        if (f) std::rethrow_exception(f);
}

}  // namespace brivox
