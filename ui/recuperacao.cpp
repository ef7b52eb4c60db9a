/*
 * Stores a window's text as a JSON file with a lock file of the same base name beside it. The
 * constructor picks the name and takes the lock; grava and apaga then work on that one file.
 * tomaCopiaAbandonada scans the same folder, loads a copy whose lock it can take and keeps that
 * lock in travaAbandonada_ until descarta or deixa lets go.
 */
#include "ui/recuperacao.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

namespace brivox::ui {

namespace {
const QString extensaoCopia = QStringLiteral(".json");

// Owner and scanner must derive the same lock name: abc.json gives abc.lock.
QString travaDe(const QString& copia) {
    QString t = copia;
    t.chop(extensaoCopia.size());
    return t + QStringLiteral(".lock");
}
}  // namespace

QString Recuperacao::pasta() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recuperacao");
}

Recuperacao::Recuperacao() {
    const QString nome = QUuid::createUuid().toString(QUuid::WithoutBraces);
    arquivo_ = pasta() + QLatin1Char('/') + nome + extensaoCopia;
    QDir().mkpath(pasta());
    trava_ = std::make_unique<QLockFile>(travaDe(arquivo_));
    // Never taken as stale while this process lives, however old.
    trava_->setStaleLockTime(0);
    trava_->tryLock(0);
}

Recuperacao::~Recuperacao() { apaga(); }

void Recuperacao::grava(const Copia& copia) {
    QJsonObject o;
    o.insert(QStringLiteral("texto"), copia.texto);
    o.insert(QStringLiteral("arquivo"), copia.caminhoFonte);
    o.insert(QStringLiteral("maquina"), copia.maquina);
    QDir().mkpath(pasta());
    // QSaveFile writes to a temporary file and renames it on commit, so a crash midway leaves the
    // previous copy whole.
    QSaveFile f(arquivo_);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    f.commit();
}

void Recuperacao::apaga() { QFile::remove(arquivo_); }

bool Recuperacao::temCopia() const { return QFile::exists(arquivo_); }

void Recuperacao::descarta(const Copia& copia) {
    // Deleted while the lock is still held, so another start cannot pick the copy up in between.
    if (!copia.origem.isEmpty()) QFile::remove(copia.origem);
    travaAbandonada_.reset();
}

void Recuperacao::deixa() { travaAbandonada_.reset(); }

std::optional<Recuperacao::Copia> Recuperacao::tomaCopiaAbandonada() {
    // Locks of windows that ended before writing any copy: taking one and letting go removes it.
    for (const QFileInfo& info : QDir(pasta()).entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
        QString copia = info.absoluteFilePath();
        copia.chop(5);
        if (QFile::exists(copia + extensaoCopia)) continue;
        QLockFile trava(info.absoluteFilePath());
        trava.setStaleLockTime(0);
        // Fails for a window still running, this one included, so its lock stays.
        trava.tryLock(0);
    }
    const QFileInfoList copias =
        QDir(pasta()).entryInfoList({QStringLiteral("*") + extensaoCopia}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : copias) {
        const QString caminho = info.absoluteFilePath();
        if (caminho == QFileInfo(arquivo_).absoluteFilePath()) continue;
        // Free only when its window is gone; taken while read, so that two starts never share it.
        auto trava = std::make_unique<QLockFile>(travaDe(caminho));
        trava->setStaleLockTime(0);
        if (!trava->tryLock(0)) continue;
        QFile f(caminho);
        const bool leu = f.open(QIODevice::ReadOnly);
        const QJsonObject o = leu ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
        // Closed before the removal below, as Windows may refuse to delete an open file.
        f.close();
        if (o.isEmpty()) {  // unreadable: nothing to offer
            QFile::remove(caminho);
            continue;
        }
        Copia c;
        c.texto = o.value(QStringLiteral("texto")).toString();
        c.caminhoFonte = o.value(QStringLiteral("arquivo")).toString();
        c.maquina = o.value(QStringLiteral("maquina")).toInt(-1);
        c.origem = caminho;
        // Moved to the member, since a local lock would be released on return. A second call while
        // it is held finds this copy locked and goes on to an older one.
        travaAbandonada_ = std::move(trava);
        return c;
    }
    return std::nullopt;
}

}  // namespace brivox::ui
