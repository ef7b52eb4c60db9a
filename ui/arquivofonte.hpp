// Source files as bytes on disk and as the editor's text. The decision between UTF-8 and
// Windows-1252 is the engine's (base/texto.hpp), so the window reads a file as the command line
// does; writing keeps the file's own form whenever that loses nothing.
#pragma once

#include <QByteArray>
#include <QString>

namespace brivox::ui {

// Open refuses anything larger, and Save does not write what Open would refuse.
inline constexpr qint64 tamanhoMaximoFonte = 16 * 1024 * 1024;

struct FormatoFonte {
    bool utf8 = false;  // else Windows-1252
    bool bom = false;   // the UTF-8 file began with a byte-order mark
    bool crlf = false;  // lines end in CR LF
};

struct FonteDecodificada {
    QString texto;  // lines separated by '\n' only
    FormatoFonte formato;
};

FonteDecodificada decodificaFonte(const QByteArray& bytes);

struct FonteCodificada {
    QByteArray bytes;
    FormatoFonte formato;  // the form actually written
};

// texto: lines separated by '\n'. Written in Windows-1252 unless the file was UTF-8, or a
// character has no Windows-1252 byte, or the bytes would read back as UTF-8: then in UTF-8, so
// that opening the file again gives back the same text.
FonteCodificada codificaFonte(const QString& texto, FormatoFonte formato);

struct LeituraFonte {
    QByteArray bytes;
    bool grandeDemais = false;  // over tamanhoMaximoFonte: bytes holds only the start
    bool abriu = true;          // false: the file could not be opened, else it could not be read
    int erro = 0;               // errno of the failure, 0 when the file was read
};

// Reads at most one byte past tamanhoMaximoFonte, so a huge file costs nothing to refuse.
LeituraFonte leArquivoFonte(const QString& caminho);

}  // namespace brivox::ui
