// The pane of the assembler's messages: read-only, one message per line ("12 (ERRO) - text",
// "3 (WARNING) - text"). Clicking a message, or Enter on it, asks for its source line; Ctrl+C
// copies the selection and Tab moves on to the next control.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <optional>
#include <vector>

#include "ui/editor.hpp"

namespace brivox::ui {

struct MensagemLida {
    int linha = 0;  // typed line, from 1
    TipoMarca tipo = TipoMarca::nenhuma;
    QString texto;  // after " - "
};
// A message line as the assembler writes it; nothing for any other line (the closing line, a
// failure's text).
std::optional<MensagemLida> leMensagem(const QString& linha);

class PainelMensagens : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PainelMensagens(QWidget* pai = nullptr);

    // Every message line of the pane, in order.
    std::vector<MensagemLida> mensagens() const;

signals:
    // comMouse: chosen by a click, after which the user most likely wants to type the fix; Enter
    // leaves the keyboard in the pane, to go on from message to message.
    void linhaEscolhida(int linha, bool comMouse);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void escolhe(const QTextCursor& c, bool comMouse);
    void destacaEscolhida();

    QPoint pontoPressionado_;
};

}  // namespace brivox::ui
