// An assembly with its output files, as the edges that write them run it: the memory image and the
// symbol listing written after montar when it counted no error.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "arquivos/escrita.hpp"
#include "base/texto.hpp"
#include "montagem/montador.hpp"

namespace brivox {

// Where the files go. Paths in the file system's own encoding.
struct DestinoSaidas {
    // The image's path; the symbol listing's follows from it (nomeListagem). Empty: the machine's
    // default names, in the current folder.
    std::string nomeArquivoMem;
    // The source's path, which no output may replace (empty: none).
    std::string nomeArquivoFonte;
    // The assembly listing's file, which the edge writes itself after the assembly (empty: none). It
    // may replace neither the source nor the image or the symbol listing.
    std::string nomeArquivoListagem;
};

// montar, then, when it counted no error, the image and the symbol listing written in this order,
// whole or not at all (escreveArquivoInteiro, which hands substituidos the files they replace).
// Throws FalhaMontagem
// - before anything is assembled when an output would replace the source, or the assembly listing
//   another output; the state is reset, as montar leaves it, so nothing of an earlier assembly
//   shows beside the failure;
// - when a file cannot be written: the messages stay as the assembly left them, without the line
//   that says the code was generated, and the image written before a failing symbol listing stays;
// - when montar does.
void montaEGrava(Estado& estado, const Linhas& linhas, int indiceSeletor, std::span<const ForaDe1252NaLinha> foraDe1252,
                 const DestinoSaidas& destino, RecebeSubstituidos* substituidos = nullptr);

// Whether the two paths name the same file (compared as files where both exist).
bool mesmoArquivo(const std::string& a, const std::string& b);

}  // namespace brivox
