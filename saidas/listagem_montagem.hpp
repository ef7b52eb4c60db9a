// The assembly listing: each source line beside the address where it went and the bytes it stored,
// its messages under it, and the symbol table after the lines.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/parte_texto.hpp"
#include "base/repartidor.hpp"
#include "base/diagnosticos.hpp"
#include "base/em_curso.hpp"
#include "base/gravacao.hpp"
#include "base/simbolos.hpp"
#include "base/texto.hpp"
#include "maquinas/maquina.hpp"

namespace brivox {

// The listing of one assembly, in UTF-8 with LF line ends. linhas: the source lines the assembly
// read (Windows-1252); gravacao: what the assembly recorded of them (lines it did not reach show
// their text alone); diagnosticos: its messages, each under the line whose number it starts with
// (the others after the lines); foraDe1252: the characters the reading of the source replaced by
// '?' (as given to montar, in the source's order), shown again so that each line reads as typed.
std::string textoListagemMontagem(const DescricaoMaquina& maquina, const Linhas& linhas, const GravacaoLinhas& gravacao,
                                  const Diagnosticos& diagnosticos, const TabelaSimbolos& simbolos,
                                  std::span<const ForaDe1252NaLinha> foraDe1252 = {});

// The same text handed to recebe in parts, in order, as it is made (the command line writes its
// file so, without holding the whole listing). recebe may keep a part's buffer (ParteTexto). With
// repartidor, a large source's rows are made at once on its threads, and recebe is called from
// them, one call at a time and in the text's order.
void produzListagemMontagem(const DescricaoMaquina& maquina, const Linhas& linhas, const GravacaoLinhas& gravacao,
                            const Diagnosticos& diagnosticos, const TabelaSimbolos& simbolos,
                            std::span<const ForaDe1252NaLinha> foraDe1252, const RecebeParte& recebe,
                            Repartidor* repartidor = nullptr);

// The same listing made while the assembly runs, for an assembly spread over threads: set as its
// Estado::acompanha, with the record asked for, it makes the rows of the lines pass 2 is done with
// on the threads the assembly lends, and hands them to recebe in order, one call at a time, while
// pass 2 records the next lines. conclui, once the assembly has returned, makes the rest and the
// part after the lines; if the assembly never told it how far it got (a small source, one thread),
// conclui makes the whole listing, as produzListagemMontagem does. The record and the messages
// move only under its guard while it lives. A failure to make or hand the text over stops it and
// reaches the caller of conclui; an assembly that throws leaves it to be dropped.
class ListagemEmCurso final : public AcompanhaSegundoPasso {
public:
    ListagemEmCurso(const DescricaoMaquina& maquina, const Linhas& linhas, GravacaoLinhas& gravacao,
                    Diagnosticos& diagnosticos, const TabelaSimbolos& simbolos,
                    std::span<const ForaDe1252NaLinha> foraDe1252, const RecebeParte& recebe);
    ~ListagemEmCurso() override;
    ListagemEmCurso(const ListagemEmCurso&) = delete;
    ListagemEmCurso& operator=(const ListagemEmCurso&) = delete;

    void prontas(std::size_t linhas) override;
    void trabalha() override;
    void termina(bool inteiro) override;
    void conclui(Repartidor* repartidor);

private:
    struct Andamento;
    std::unique_ptr<Andamento> a_;
};

// A line's bytes are listed in rows of at most this many, each at consecutive addresses.
inline constexpr std::size_t bytesPorFileiraListagem = 8;

// How many of the bytes from inicio on (inicio < bytes.size()) the row that starts there takes: up to
// bytesPorFileiraListagem, ending before the first gap in the addresses. Bytes: any indexable run of
// ByteGravado, the record's view or a copy of it.
template <class Bytes> std::size_t tamanhoFileiraListagem(const Bytes& bytes, std::size_t inicio) {
    std::size_t n = 1;
    while (n < bytesPorFileiraListagem && inicio + n < bytes.size() &&
           bytes[inicio + n].endereco == bytes[inicio + n - 1].endereco + 1)
        ++n;
    return n;
}

// The listing's file beside the image: the image name's three-letter extension replaced by "lst",
// or ".lst" appended.
std::string nomeListagemMontagem(std::string_view nomeImagem);

}  // namespace brivox
