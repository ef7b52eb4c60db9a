/*
 * Turns source bytes into editor text and back, and reads files from disk under a size limit. The
 * reader returns raw bytes with its outcome, the decoder returns text plus the form it found, and
 * the encoder takes that form and returns the one it really used. No state is kept between calls.
 */
#include "ui/arquivofonte.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "base/texto.hpp"

namespace brivox::ui {

namespace {
const QByteArray marcaUtf8("\xEF\xBB\xBF");

std::string_view vista(const QByteArray& b) { return {b.constData(), static_cast<std::size_t>(b.size())}; }
}  // namespace

FonteDecodificada decodificaFonte(const QByteArray& bytes) {
    FonteDecodificada r;
    if (ehUtf8NaoAscii(vista(bytes))) {
        r.formato.utf8 = true;
        r.formato.bom = bytes.startsWith(marcaUtf8);
        r.texto = QString::fromUtf8(r.formato.bom ? bytes.mid(marcaUtf8.size()) : bytes);
    } else {
        r.texto = QString::fromStdString(paraUtf8(vista(bytes)));
    }
    r.formato.crlf = r.texto.contains(QLatin1String("\r\n"));
    r.texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Only after the pairs are gone: replacing CR first would turn each CR LF into two line
    // breaks.
    r.texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

FonteCodificada codificaFonte(const QString& texto, FormatoFonte formato) {
    QString comQuebras = texto;
    if (formato.crlf) comQuebras.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray utf8 = comQuebras.toUtf8();
    if (!formato.utf8) {
        std::string cp1252;
        // The second test is the one the decoder applies: "Ã©" gives the bytes C3 A9, which would
        // come back as "é", so such text goes out as UTF-8.
        if (utf8Para1252(vista(utf8), cp1252) && !ehUtf8NaoAscii(cp1252))
            return {QByteArray(cp1252.data(), static_cast<qsizetype>(cp1252.size())), formato};
        formato.utf8 = true;
    }
    return {formato.bom ? marcaUtf8 + utf8 : utf8, formato};
}

LeituraFonte leArquivoFonte(const QString& caminho) {
    LeituraFonte r;
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.abriu = false;
        r.erro = errno;
        return r;
    }
    const qint64 limite = tamanhoMaximoFonte + 1;
    qint64 lidos = 0;
    r.bytes.resize(64 * 1024);
    while (lidos < limite) {
        // Doubles from 64 KiB up to 16 MiB; the next step is capped at one byte more, enough to
        // prove the file too large.
        if (lidos == r.bytes.size()) r.bytes.resize(std::min<qint64>(2 * r.bytes.size(), limite));
        const ssize_t n = ::read(fd, r.bytes.data() + lidos, static_cast<size_t>(r.bytes.size() - lidos));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Taken before close, which may change errno.
            r.erro = errno;
            break;
        }
        lidos += n;
    }
    ::close(fd);
    r.bytes.resize(lidos);
    r.grandeDemais = r.erro == 0 && lidos > tamanhoMaximoFonte;
    return r;
}

}  // namespace brivox::ui
