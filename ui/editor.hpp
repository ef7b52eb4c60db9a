// The source editor: a plain-text editor whose lines are the lines the user typed (one text block
// each), that reports every key and click for the status bar, and that leaves Ctrl+A to "&Abrir".
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

namespace brivox::ui {

class EditorFonte : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorFonte(QWidget* pai = nullptr);

    // One entry per typed line, as typed (word wrap does not split them).
    QStringList linhasDigitadas() const;
    // The typed lines joined by '\n', as they are saved.
    QString textoDigitado() const;

signals:
    void teclaTratada();  // every key pressed or released here, after the editor handled it
    void cliqueTratado();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void insertFromMimeData(const QMimeData* origem) override;
};

// Keeps a text control from taking a window shortcut for itself (its own select-all on Ctrl+A).
void deixaAtalhoParaJanela(QWidget* controle, const QKeySequence& atalho);

// TAB and Shift+TAB in a read-only text control do nothing: no character, and the focus stays.
void tabNaoSaiDoControle(QWidget* controle);

}  // namespace brivox::ui
