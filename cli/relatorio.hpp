// What brivox-asm prints for each source, in the format asked for: the window's message lines
// (text), one line per message as compilers write them (gcc), or one JSON document (json).
// Failures go to standard error in every format.
#pragma once

#include <string>
#include <string_view>

#include "cli/opcoes.hpp"
#include "cli/relato.hpp"

namespace brivox::cli {

// Standard output in blocks of about 64 KB: a write each, and never all the text held at once.
class Saida {
public:
    Saida() { texto_.reserve(bloco + 256); }
    ~Saida() { esvazia(); }
    Saida(const Saida&) = delete;
    Saida& operator=(const Saida&) = delete;
    std::string& texto() { return texto_; }
    void talvezEsvazie() {
        if (texto_.size() >= bloco) esvazia();
    }
    void esvazia();

private:
    static constexpr std::size_t bloco = 1 << 16;
    std::string texto_;
};

class Relatorio {
public:
    explicit Relatorio(const Opcoes& opcoes);
    // Each source's report, in the order given.
    void arquivo(const Relato& r);
    // Ends the output; the run's exit status: the worst of the sources, or a failure when standard
    // output could not be written.
    int fim();

private:
    void texto(const Relato& r);
    void gcc(const Relato& r);
    void json(const Relato& r);
    void mapa(const Relato& r);
    void falhaDe(const Relato& r);

    const Opcoes& opcoes_;
    Saida saida_;
    int status_ = 0;
    bool primeiro_ = true;
};

}  // namespace brivox::cli
