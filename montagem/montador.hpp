// The assembler's state and the driver that runs one assembly. The output files are the edges'
// to write (arquivos/saidas_montagem).
#pragma once

#include <span>
#include <string_view>

#include "base/diagnosticos.hpp"
#include "base/em_curso.hpp"
#include "base/gravacao.hpp"
#include "base/memoria.hpp"
#include "base/repartidor.hpp"
#include "base/simbolos.hpp"
#include "base/texto.hpp"
#include "maquinas/maquina.hpp"
#include "maquinas/tabelas.hpp"

namespace brivox {

// Owned by whoever runs the assemblies (the main window, a command-line run, a test); two
// states never see each other.
struct Estado {
    Memoria memoria;
    TabelaSimbolos tabSimbolos;
    TabelaInstrucoes tabInstrucoes;
    Diagnosticos diagnosticos;
    // Set before an assembly to have pass 2 record what each line stored (for the assembly
    // listing and the window's link between source and memory map) in gravacao; otherwise
    // gravacao is left empty.
    bool gravaListagem = false;
    GravacaoLinhas gravacao;
    // Set by an edge with threads: pass 1's line-local work on a large source is then spread over
    // them (preparaParte); otherwise it runs on the caller's thread.
    Repartidor* repartidor = nullptr;
    // Set by an edge that makes something of the record while pass 2 runs (the command line's
    // listing). An assembly spread over the threads that records its lines then tells it how far
    // pass 2 has got and lends it the threads that are free (base/em_curso); others leave it be.
    AcompanhaSegundoPasso* acompanha = nullptr;
};

void inicializaMontagem(Estado& estado);

// One assembly of the lines (Windows-1252) for the machine of the selector index (0 PELVO,
// 1 KOSTIL, 2 VIRLO, 3 TORVIK; any other index does nothing after the reset): the messages, ended
// by linhaSucesso when no error was counted, the image, the symbols and, when asked, the record.
// Throws FalhaMontagem when it cannot go on (a literal that cannot be converted); the messages so
// far stay.
// foraDe1252: the characters outside Windows-1252 that the conversion of the source put a '?' for,
// by line and in order; each line with one outside its comment is an error, reported before pass 1.
void montar(Estado& estado, const Linhas& linhas, int indiceSeletor,
            std::span<const ForaDe1252NaLinha> foraDe1252 = {});

// Loads the machine's table and runs both passes over the lines, without the success line: the part
// of montar that benchmarks, fuzzing and robustness tests measure. The state should have been
// reset (inicializaMontagem). Returns the error count.
int32_t executaPassos(Estado& estado, const DescricaoMaquina& maquina, const Linhas& linhas,
                      std::span<const ForaDe1252NaLinha> foraDe1252 = {});

// The text that ends an assembly without errors.
std::string_view linhaSucesso();

}  // namespace brivox
