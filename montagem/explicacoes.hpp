// What every kind of message means, in Portuguese, for a student who does not know what to change:
// the meaning, the usual causes, what to do, and for each machine where a program can draw it a
// short wrong program with its corrected form. brivox-asm --explica, the window's help of a message
// and the browser edition show these texts. The texts are UTF-8 (like the codes' models); the
// programs are the bytes of a source file, as a student would save them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/codigos.hpp"

namespace brivox {

// Where a kind of message comes from, which says whether it has examples.
enum class OrigemMensagem {
    programa,  // a line of the source draws it: one wrong program and its fix per machine where it can occur
    execucao,  // no program draws it (files, options, the system): meaning, causes and what to do only
    sucesso,   // the note of an assembly without errors: every corrected program ends with it
};

struct ExemploExplicacao {
    std::string_view maquina;  // the machine's key (maquinaPorChave)
    std::string_view errado;   // the program that draws the message, as shown
    std::string_view corrigido;
    // A program too long to show (a full symbol table) is made by these; errado and corrigido then
    // show it in short.
    std::string (*geraErrado)() = nullptr;
    std::string (*geraCorrigido)() = nullptr;
};

struct Explicacao {
    CodigoMensagem codigo;
    OrigemMensagem origem;
    std::string_view significado;                 // what the message means
    std::span<const std::string_view> causas;     // the usual causes, most frequent first
    std::string_view comoResolver;                // what to change, or what to do
    std::span<const ExemploExplicacao> exemplos;  // in the registry's order; empty unless origem is programa
};

// The explanation of a kind of message; null only for a kind the catalogue lacks (its test fails on one).
const Explicacao* explicacao(CodigoMensagem codigo);

// The program an example assembles: its text, or what its generator makes.
std::string programaErrado(const ExemploExplicacao& e);
std::string programaCorrigido(const ExemploExplicacao& e);

// The examples in the registry's order, the machines whose programs are the same together.
struct GrupoExemplos {
    std::vector<std::string_view> maquinas;  // keys
    const ExemploExplicacao* exemplo;
};
std::vector<GrupoExemplos> gruposExemplos(const Explicacao& e);
// "TORVIK", "TORVIK e PELVO", "TORVIK, PELVO, KOSTIL e VIRLO".
std::string nomesDoGrupo(const GrupoExemplos& g);
// What stands in place of the examples of a kind that no program draws; empty for one that has them.
std::string_view semExemplos(const Explicacao& e);
// The note under a program shown in short, with the whole program's length; empty for one shown whole.
std::string notaAbreviado(const ExemploExplicacao& x, bool corrigido);

// The explanation as text for a terminal (UTF-8, lines of at most largura characters where words
// allow): the code, its kind and message, then the meaning, the causes, what to do, and each
// machine's wrong program followed by its corrected form.
std::string textoExplicacao(const Explicacao& e, std::size_t largura = 78);

// One line per kind, in the enumeration's order: code, kind and the message's text (UTF-8).
std::string listaCodigos();

// "erro", "aviso", "nota", "falha".
std::string_view nomeTipo(TipoMensagem t);

}  // namespace brivox
