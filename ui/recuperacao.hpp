// Copies of an unsaved text in the user's data folder, so that a crash or a power cut does not take
// it. Each running window owns one copy and holds a lock beside it while it lives; a copy whose lock
// nobody holds was left by a window that never closed, and the next start offers it back.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

namespace brivox::ui {

class Recuperacao {
public:
    struct Copia {
        QString texto;
        QString caminhoFonte;  // empty for a text that never had a file
        int maquina = -1;
        QString origem;  // the file it was read from
    };

    Recuperacao();
    Recuperacao(const Recuperacao&) = delete;
    Recuperacao& operator=(const Recuperacao&) = delete;
    // A clean end: the copy goes with the window.
    ~Recuperacao();

    // Replaces this window's copy; a failure only costs the copy, never the text in the window.
    void grava(const Copia& copia);
    void apaga();
    bool temCopia() const;
    QString arquivo() const { return arquivo_; }

    // The newest copy left behind by a window that ended without closing. It stays on disk, held
    // by this window, until descarta: keep it first (grava) if the user wants it back.
    std::optional<Copia> tomaCopiaAbandonada();
    void descarta(const Copia& copia);
    // Leaves the copy where it was, for the next start to offer again.
    void deixa();

    // Where the copies are kept.
    static QString pasta();

private:
    QString arquivo_;
    std::unique_ptr<QLockFile> trava_;
    std::unique_ptr<QLockFile> travaAbandonada_;
};

}  // namespace brivox::ui
