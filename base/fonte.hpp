// Source files as bytes on disk and as the text an editor holds (UTF-8, lines ended by '\n'). Every
// edge that opens or saves a source (the window, the page) reads and writes it by these rules, so a
// file comes back as it was and the size limit says the same everywhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brivox {

class Repartidor;

// Opening refuses a larger file, and saving does not write what opening would refuse.
inline constexpr std::size_t tamanhoMaximoFonte = 16 * 1024 * 1024;

// What the editor says of a file over tamanhoMaximoFonte (Windows-1252).
std::string_view mensagemFonteGrande();

// Whether the bytes may be a source at all: a file holding a NUL byte is no text (a program, an
// image, a document) and is refused whole, by every edge that opens or assembles a file, instead
// of being read as lines of garbage. With a repartidor, a large text is looked at in parts at once.
bool ehTextoFonte(std::string_view bytes, Repartidor* repartidor = nullptr);

// The failure's text for such a file (Windows-1252), which the edges follow with ": " and its path.
std::string_view mensagemFonteNaoTexto();

struct FormatoFonte {
    bool utf8 = false;  // else Windows-1252
    bool bom = false;   // the UTF-8 file began with a byte-order mark
    bool crlf = false;  // lines end in CR LF
};

struct FonteDecodificada {
    std::string texto;  // UTF-8, lines separated by '\n' only
    FormatoFonte formato;
};

// Valid UTF-8 holding a non-ASCII character is read as UTF-8 (without its byte-order mark); any
// other bytes as Windows-1252, as the assembler reads them. CR LF and a lone CR become '\n'.
FonteDecodificada decodificaFonte(std::string_view bytes);

struct FonteCodificada {
    std::string bytes;
    FormatoFonte formato;  // the form actually written
};

// texto: UTF-8, lines separated by '\n'. Written in Windows-1252 unless the file was UTF-8, or a
// character has no Windows-1252 byte, or the bytes would read back as UTF-8: then in UTF-8, so
// that opening the file again gives back the same text.
FonteCodificada codificaFonte(std::string_view texto, FormatoFonte formato);

}  // namespace brivox
