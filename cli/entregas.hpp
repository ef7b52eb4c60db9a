// What a grader's batch asks of each submission beyond its assembly: that it is a text at all, that
// its outputs clash with no other's, and, with --compare, how its image differs from the reference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/repartidor.hpp"
#include "cli/opcoes.hpp"
#include "cli/relato.hpp"

namespace brivox::cli {

// False, with the failure written into the report, when the bytes are no text (ehTextoFonte).
bool recusaSeNaoTexto(Relato& r, std::string_view bytes, Repartidor* repartidor = nullptr);

// The image of an assembly without errors compared with the reference; a difference, or another
// machine than the reference's, makes the source's status 1.
void comparaComReferencia(const Referencia& referencia, const Memoria& memoria, Relato& r);

// Why a source of the run is not assembled (empty texto: it is).
struct Recusa {
    CodigoMensagem codigo = CodigoMensagem::saidasEmConflito;
    std::string texto;  // UTF-8; names the source and the other one
};

// With several sources, no file may be written twice in one run, nor over another source before it
// is read: the sources that would do so are refused, each naming the other, and the rest go on.
// One entry per source, in order.
std::vector<Recusa> recusasDoLote(const Opcoes& opcoes);

// The report of a refused source.
Relato relatoRecusado(const std::string& fonte, const Opcoes& opcoes, const Recusa& recusa);

}  // namespace brivox::cli
