// The browser edition's side of the engine, in plain C++ (it builds natively too, for its tests):
// one assembly of a source's bytes with everything the page shows and downloads, the same bytes
// brivox-asm writes; the rules the page's editor follows (highlighting, the encoding a source is
// saved in, the size limit, the output names); and the compact form in which the page reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "montagem/montador.hpp"

namespace brivox::web {

struct MensagemWeb {
    int64_t linha = 0;  // the source line it names, from 1; 0: none
    TipoMensagem tipo = TipoMensagem::nota;
    std::string codigo;   // its kind's short code (E001, A001, N001, F001...)
    std::string texto;    // UTF-8, without the blanks that end it
    std::string exibida;  // UTF-8: the line as the window's message pane shows it
};

struct ResultadoWeb {
    int status = 0;  // 0 no error, 1 errors in the source, 2 a failure (as brivox-asm's exit status)
    int32_t numErros = 0;
    std::vector<MensagemWeb> mensagens;  // every line the window shows, the failure's text apart
    std::string falha;                   // UTF-8, when status is 2
    std::string codigoFalha;             // the failure's short code, when status is 2

    // Only for a complete assembly (the button's), as the map, the listing column and the downloads
    // need them.
    std::string memoria;   // the machine's memory after the assembly, failed or not
    std::string gravados;  // one byte per address of memoria: 1 where a line stored
    // Per source line: the address the listing column shows (its first byte's, or an ORG line's new
    // one; NaN: none), and its bytes, inicioBytes[k] to inicioBytes[k + 1] of enderecos and valores.
    std::vector<double> enderecoLinha;
    std::vector<uint32_t> inicioBytes;
    std::vector<uint16_t> enderecos;
    std::string valores;
    std::string arquivoMem, arquivoMap;  // the image and the symbol listing, when status is 0
    std::string listagem;                // the assembly listing, unless status is 2
};

// Assembles the source's bytes (a file's, or the editor's text in UTF-8) for the machine of the
// selector index, as brivox-asm assembles a file; the state is reused from one call to the next.
// completo: also the image, the record of each line and the three files.
void monta(Estado& estado, std::string bytes, int indiceMaquina, bool completo, ResultadoWeb& r);

// The compact form of a result: little-endian u32 counts and lengths, texts and bytes as they are.
std::string serializa(const ResultadoWeb& r);

// The output files' names for a source named nomeFonte (empty: a text never saved, which takes
// the machine's default names): image, symbol listing and assembly listing, '\n' between them.
std::string nomesSaidas(std::string_view nomeFonte, int indiceMaquina);

// The index of the machine chosen at start, then the machines in the selector's order: per machine its
// index, memory size, label and the source extensions it is chosen by.
std::string descricaoMaquinas();

// The selector index a file name's extension names, or -1.
int maquinaDoNome(std::string_view nome);

// A file's bytes as the editor's text (decodificaFonte): one byte of the form's flags (1 UTF-8,
// 2 byte-order mark, 4 CR LF), then the text in UTF-8.
std::string decodifica(std::string_view bytes);

// The editor's text (UTF-8) as a file's bytes in the form of the flags (codificaFonte); the answer as
// decodifica's: the flags of the form actually written, then the bytes.
std::string codifica(std::string_view texto, int flags);

// The explanation of the kind of message of a short code (E006, in any letter case), as the window's
// help shows it, packed as serializa packs: the code, its kind, the message as it reads, the meaning,
// the causes (a count, then each), what to do, the text in place of examples, then per group of
// machines with the same programs (a count, then each) their names, the wrong program, the note under
// it, the corrected program and the note under it. All UTF-8; empty for an unknown code.
std::string explicacaoDoCodigo(std::string_view codigo);

// The highlighter's stretches of one line (see faixasRealce), as u32 triples: start, length, class.
void realce(int indiceMaquina, std::string_view linha, std::vector<uint32_t>& triplas);

}  // namespace brivox::web
