// What brivox-asm prints for each source, in the format asked for: the window's message lines
// (text), one line per message as compilers write them (gcc), one JSON document (json), or one row
// per source (csv). Every source is on standard output, its failure too, which standard error also
// gives; after several sources, a summary. No control byte that comes from a source or a path is
// printed raw: text, gcc and csv write it as \xHH, json with its \u escapes.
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
    // The run stopped before its end (texto, UTF-8, says why, on standard error): its status is a
    // failure, and fim still ends the document.
    void interrompe(const std::string& texto);
    // Ends the output with the summary; the run's exit status: the worst of the sources, or a
    // failure when standard output could not be written.
    int fim();

private:
    struct Contagem {
        std::size_t fontes = 0, semErros = 0, comErros = 0, falhas = 0;
        std::size_t iguais = 0, diferentes = 0, outraMaquina = 0;
    };

    void texto(const Relato& r);
    void gcc(const Relato& r);
    void json(const Relato& r);
    void csv(const Relato& r);
    void mapa(const Relato& r);
    void falhaDe(const Relato& r);
    void conta(const Relato& r);
    std::string textoResumo() const;

    const Opcoes& opcoes_;
    Saida saida_;
    int status_ = 0;
    bool primeiro_ = true;
    Contagem contagem_;
};

// The text (UTF-8) with its control characters as \xHH: bytes below 32 but tab, 127, and the
// characters U+0080 to U+009F, which the Windows-1252 bytes 81h, 8Dh, 8Fh, 90h and 9Dh become.
std::string visivel(std::string_view utf8);

// One field of a CSV row (RFC 4180): quoted when it holds a comma, a quote or a line break, its
// quotes doubled; a field that begins with =, +, - or @ gets a leading ' so that a spreadsheet
// does not take it for a formula.
void acrescentaCampoCsv(std::string& s, std::string_view campo);

}  // namespace brivox::cli
