// The pane of the assembler's messages: read-only, one message per line ("12 (ERRO) - text",
// "3 (WARNING) - text"), made by the engine's formatter; the pane keeps each line's message as
// fields, so nothing reads a line back. Clicking a message, or Enter on it, asks for its source
// line; F1, or "Ajuda desta mensagem" in its context menu, shows the message's explanation; Ctrl+C
// copies the selection and Tab moves on to the next control.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <vector>

#include "base/diagnosticos.hpp"
#include "ui/editor.hpp"

class QTextCursor;

namespace brivox::ui {

class AjudaMensagem;

struct MensagemPainel {
    int linha = 0;  // typed line, from 1; 0 for a line of no source line
    TipoMarca tipo = TipoMarca::nenhuma;
    CodigoMensagem codigo = CodigoMensagem::codigoGerado;
    QString texto;  // the message's text, without the line number and kind
};

class PainelMensagens : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PainelMensagens(QWidget* pai = nullptr);

    // Shows the messages of an assembly (Windows-1252, as the engine keeps them), replacing the pane's text.
    void mostra(const std::vector<Mensagem>& mensagens);
    // A failure's text after the messages shown.
    void acrescentaFalha(const QString& texto, CodigoMensagem codigo);
    void limpa();

    // Every error and warning of the pane, in order.
    std::vector<MensagemPainel> mensagens() const;
    // The message whose line holds the block; nothing on a line of none.
    const MensagemPainel* mensagemDoBloco(int bloco) const;

    // Shows the explanation of the message whose line holds the cursor, in the help window (which
    // hands the focus back to the pane when closed); false on a line of no message.
    bool mostraAjuda(const QTextCursor& c);
    // The help window; null until a help was first shown.
    AjudaMensagem* ajuda() const { return ajuda_; }

signals:
    // Chosen by a click or by Enter on the message.
    void linhaEscolhida(int linha);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void escolhe(const QTextCursor& c);
    void destacaEscolhida();

    // Each shown line's message and the block its line starts at, in block order.
    std::vector<MensagemPainel> mostradas_;
    std::vector<int> blocoDe_;
    QPoint pontoPressionado_;
    AjudaMensagem* ajuda_ = nullptr;
};

}  // namespace brivox::ui
