// Reading what pass 2 has finished while it goes on: the command line makes the listing of the
// lines pass 2 is done with on the threads the assembly lends, while pass 2 records the next ones.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace brivox {

// Lets threads read the finished part of buffers that their owner still appends to (the record of
// the lines, the messages): a reader holds a Leitura while it reads, and the owner holds a
// Crescimento only while a buffer moves (it grew past its room), which waits for the readers then
// in the middle of their reading to end. Appending in the room a buffer has needs nothing.
// A reader may wait for another reader meanwhile (its turn to hand its text over): a reader never
// waits for an owner that only waits to grow, so that wait cannot close a circle.
class GuardaCrescimento {
public:
    class Leitura {
    public:
        explicit Leitura(GuardaCrescimento& g) : g_(g) {
            std::unique_lock trava(g_.m_);
            g_.livre_.wait(trava, [&] { return !g_.crescendo_; });
            ++g_.leitores_;
        }
        ~Leitura() {
            {
                std::lock_guard trava(g_.m_);
                --g_.leitores_;
            }
            g_.livre_.notify_all();
        }
        Leitura(const Leitura&) = delete;
        Leitura& operator=(const Leitura&) = delete;

    private:
        GuardaCrescimento& g_;
    };

    // Without a guard (null), nothing to wait for.
    class Crescimento {
    public:
        explicit Crescimento(GuardaCrescimento* g) : g_(g) {
            if (!g_) return;
            std::unique_lock trava(g_->m_);
            g_->livre_.wait(trava, [&] { return g_->leitores_ == 0; });
            g_->crescendo_ = true;
        }
        ~Crescimento() {
            if (!g_) return;
            {
                std::lock_guard trava(g_->m_);
                g_->crescendo_ = false;
            }
            g_->livre_.notify_all();
        }
        Crescimento(const Crescimento&) = delete;
        Crescimento& operator=(const Crescimento&) = delete;

    private:
        GuardaCrescimento* g_;
    };

private:
    std::mutex m_;
    std::condition_variable livre_;
    std::size_t leitores_ = 0;
    bool crescendo_ = false;
};

// Room for one more element in v: with none left, v moves to twice its size (at least `menor`),
// under the guard when there is one.
template <class V> void salaParaMaisUm(V& v, GuardaCrescimento* guarda, std::size_t menor) {
    if (v.size() < v.capacity()) return;
    const GuardaCrescimento::Crescimento crescimento(guarda);
    v.reserve(v.size() * 2 > menor ? v.size() * 2 : menor);
}

// Something an edge makes of the record while pass 2 still runs (Estado::acompanha), told how far
// pass 2 has got and given the assembly's threads that have nothing else left to do. Only an
// assembly spread over threads (Estado::repartidor) with the record asked for calls it; the others
// never do, and the edge makes its work after the assembly.
class AcompanhaSegundoPasso {
public:
    virtual ~AcompanhaSegundoPasso() = default;
    // On pass 2's thread: the lines before `linhas` are final in the record, and so are their
    // messages (pass 2 reports a line's messages while it is at that line, under its number). The
    // first call, with 0, comes before pass 2 reads a line: the messages then are pass 1's.
    virtual void prontas(std::size_t linhas) = 0;
    // On a lent thread: works on what is final until all of it is done, or until the end is said
    // and nothing is left. Throws nothing; a failure is the edge's to keep and report.
    virtual void trabalha() = 0;
    // On pass 2's thread: pass 2 is over (inteiro), and every line is final; or it failed, and
    // the work stops.
    virtual void termina(bool inteiro) = 0;
};

}  // namespace brivox
