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
std::string_view vista(const QByteArray& b) { return {b.constData(), static_cast<std::size_t>(b.size())}; }
}  // namespace

FonteDecodificada decodificaFonte(const QByteArray& bytes) {
    brivox::FonteDecodificada lida = brivox::decodificaFonte(vista(bytes));
    return {QString::fromStdString(lida.texto), lida.formato};
}

FonteCodificada codificaFonte(const QString& texto, FormatoFonte formato) {
    const QByteArray utf8 = texto.toUtf8();
    brivox::FonteCodificada feita = brivox::codificaFonte(vista(utf8), formato);
    return {QByteArray(feita.bytes.data(), static_cast<qsizetype>(feita.bytes.size())), feita.formato};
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
        if (lidos == r.bytes.size()) r.bytes.resize(std::min<qint64>(2 * r.bytes.size(), limite));
        const ssize_t n = ::read(fd, r.bytes.data() + lidos, static_cast<size_t>(r.bytes.size() - lidos));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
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
