/*
 * Converts sources between bytes and editor text. Decoding records the encoding, byte-order mark
 * and line ends it met; encoding takes that format and returns the one it used, which may have
 * become UTF-8. Neither conversion looks for NUL bytes, so a caller must test for them first.
 */
#include "base/fonte.hpp"

#include <algorithm>

#include "base/texto.hpp"

namespace brivox {

namespace {
constexpr std::string_view marcaUtf8 = "\xEF\xBB\xBF";
}  // namespace

std::string_view mensagemFonteGrande() { return "Essa versão trabalha somente com textos de até 16 MB!"_w; }

bool ehTextoFonte(std::string_view bytes, Repartidor* repartidor) {
    return primeiroEmPartes(bytes, repartidor, [](std::string_view parte) {
               // No NUL gives npos, brought down to the part's size.
               return std::min(parte.find('\0'), parte.size());
           }) == bytes.size();
}

std::string_view mensagemFonteNaoTexto() { return "O arquivo não é um texto"_w; }

FonteDecodificada decodificaFonte(std::string_view bytes) {
    FonteDecodificada r;
    std::string texto;
    if (ehUtf8NaoAscii(bytes)) {
        r.formato.utf8 = true;
        r.formato.bom = bytes.starts_with(marcaUtf8);
        texto = bytes.substr(r.formato.bom ? marcaUtf8.size() : 0);
    } else {
        texto = paraUtf8(bytes);
    }
    r.texto.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\r') {
            r.texto.push_back(texto[i]);
            continue;
        }
        const bool crlf = i + 1 < texto.size() && texto[i + 1] == '\n';
        // One CR LF is enough to set this, so a file with mixed line ends is saved with CR LF
        // throughout.
        r.formato.crlf = r.formato.crlf || crlf;
        if (crlf) ++i;
        r.texto.push_back('\n');
    }
    return r;
}

FonteCodificada codificaFonte(std::string_view texto, FormatoFonte formato) {
    std::string comQuebras;
    if (formato.crlf) {
        comQuebras.reserve(texto.size() + texto.size() / 16);
        for (char c : texto) {
            if (c == '\n') comQuebras.push_back('\r');
            comQuebras.push_back(c);
        }
        // The view now points into comQuebras, declared outside the block so that it lasts until
        // the bytes are copied.
        texto = comQuebras;
    }
    if (!formato.utf8) {
        std::string cp1252;
        // The text "Ã©" would become C3h A9h, which reads back as "é", so it goes on to UTF-8.
        if (utf8Para1252(texto, cp1252) && !ehUtf8NaoAscii(cp1252)) return {std::move(cp1252), formato};
        formato.utf8 = true;
    }
    std::string bytes;
    if (formato.bom) bytes = marcaUtf8;
    bytes += texto;
    return {std::move(bytes), formato};
}

}  // namespace brivox
