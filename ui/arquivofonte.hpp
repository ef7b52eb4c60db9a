// Source files as bytes on disk and as the editor's text. The rules are the engine's
// (base/fonte.hpp), so the window reads a file as the command line does, and writes it as the
// page does; writing keeps the file's own form whenever that loses nothing.
#pragma once

#include <QByteArray>
#include <QString>

#include "base/fonte.hpp"

namespace brivox::ui {

// Open refuses anything larger, and Save does not write what Open would refuse.
inline constexpr qint64 tamanhoMaximoFonte = static_cast<qint64>(brivox::tamanhoMaximoFonte);

using FormatoFonte = brivox::FormatoFonte;

struct FonteDecodificada {
    QString texto;  // lines separated by '\n' only
    FormatoFonte formato;
};

FonteDecodificada decodificaFonte(const QByteArray& bytes);

struct FonteCodificada {
    QByteArray bytes;
    FormatoFonte formato;  // the form actually written
};

// texto: lines separated by '\n'; as brivox::codificaFonte.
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
