/*
 * Shows the assembler's messages as plain text and turns a click or Enter on one into a signal
 * carrying its source line. Nothing is stored beside the text: each request parses the block again
 * through leMensagem, so lines of another form are simply not choosable.
 */
#include "ui/painelmensagens.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextBlock>

namespace brivox::ui {

std::optional<MensagemLida> leMensagem(const QString& linha) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,9}) \\((ERRO|WARNING)\\) - (.*)$"));
    const QRegularExpressionMatch m = forma.match(linha);
    if (!m.hasMatch()) return std::nullopt;
    return MensagemLida{m.captured(1).toInt(),
                        m.captured(2) == QLatin1String("ERRO") ? TipoMarca::erro : TipoMarca::aviso, m.captured(3)};
}

PainelMensagens::PainelMensagens(QWidget* pai) : QPlainTextEdit(pai) {
    setReadOnly(true);
    // Read-only, but with a caret the keyboard can move from message to message.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &PainelMensagens::destacaEscolhida);
}

std::vector<MensagemLida> PainelMensagens::mensagens() const {
    std::vector<MensagemLida> r;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        if (auto m = leMensagem(b.text())) r.push_back(std::move(*m));
    return r;
}

void PainelMensagens::escolhe(const QTextCursor& c, bool comMouse) {
    if (const auto m = leMensagem(c.block().text())) emit linhaEscolhida(m->linha, comMouse);
}

void PainelMensagens::destacaEscolhida() {
    QTextEdit::ExtraSelection s;
    QColor cor = palette().color(QPalette::Highlight);
    cor.setAlpha(40);
    s.format.setBackground(cor);
    s.format.setProperty(QTextFormat::FullWidthSelection, true);
    // textCursor() is a copy, so clearing its selection leaves the user's own alone; the
    // full-width property then colours the caret's line.
    s.cursor = textCursor();
    s.cursor.clearSelection();
    setExtraSelections({s});
}

void PainelMensagens::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        escolhe(textCursor(), false);
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void PainelMensagens::mousePressEvent(QMouseEvent* e) {
    // Compared at release by adding both distances: if the drag limit is 10, a move of 6 across
    // and 4 down counts as a drag.
    pontoPressionado_ = e->position().toPoint();
    QPlainTextEdit::mousePressEvent(e);
}

void PainelMensagens::mouseReleaseEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseReleaseEvent(e);
    // A drag selects text to copy; only a click goes to the line.
    if (e->button() != Qt::LeftButton ||
        (e->position().toPoint() - pontoPressionado_).manhattanLength() >= QApplication::startDragDistance())
        return;
    escolhe(cursorForPosition(e->position().toPoint()), true);
}

}  // namespace brivox::ui
