// The help of a message: what it means, the usual causes, what to do, and a wrong program with its
// fix for each machine, in a window of its own that is read and closed from the keyboard. The text
// takes the focus (arrows and Page Up/Down scroll it, Tab reaches "Fechar"); Esc or "Fechar" closes
// it and hands the focus back to the control that asked for it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include "base/codigos.hpp"

class QTextBrowser;

namespace brivox {
struct Explicacao;
}

namespace brivox::ui {

class AjudaMensagem : public QDialog {
    Q_OBJECT
public:
    explicit AjudaMensagem(QWidget* pai);

    // Shows the explanation of the code, raised and with the focus; volta gets the focus back when
    // the window closes.
    void mostra(CodigoMensagem codigo, QWidget* volta);
    CodigoMensagem codigo() const { return codigo_; }
    // The text shown, without its formatting.
    QString textoMostrado() const;

    void done(int resultado) override;

private:
    QTextBrowser* texto_;
    QPointer<QWidget> volta_;
    CodigoMensagem codigo_ = CodigoMensagem::codigoGerado;
};

// The explanation as the window shows it (rich text).
QString htmlExplicacao(const Explicacao& e);

}  // namespace brivox::ui
