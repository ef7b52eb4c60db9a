#include "ui/painelmensagens.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <algorithm>
#include <memory>

#include "base/texto.hpp"
#include "ui/ajudamensagem.hpp"

namespace brivox::ui {

namespace {
QString doMotor(std::string_view texto1252) { return QString::fromStdString(paraUtf8(texto1252)); }

TipoMarca marcaDo(TipoMensagem t) {
    switch (t) {
    case TipoMensagem::erro: return TipoMarca::erro;
    case TipoMensagem::aviso: return TipoMarca::aviso;
    default: return TipoMarca::nenhuma;
    }
}
}  // namespace

PainelMensagens::PainelMensagens(QWidget* pai) : QPlainTextEdit(pai) {
    setReadOnly(true);
    // Read-only, but with a caret the keyboard can move from message to message.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &PainelMensagens::destacaEscolhida);
}

void PainelMensagens::mostra(const std::vector<Mensagem>& mensagens) {
    mostradas_.clear();
    blocoDe_.clear();
    mostradas_.reserve(mensagens.size());
    QStringList linhas;
    linhas.reserve(static_cast<qsizetype>(mensagens.size()));
    for (const Mensagem& m : mensagens) {
        linhas.append(doMotor(linhaMensagem(m)));
        const bool deLinha = m.tipo == TipoMensagem::erro || m.tipo == TipoMensagem::aviso;
        mostradas_.push_back({deLinha ? static_cast<int>(std::clamp<int64_t>(m.linha, 0, INT32_MAX)) : 0,
                              marcaDo(m.tipo), m.codigo, doMotor(m.texto)});
    }
    setPlainText(linhas.join(QLatin1Char('\n')));
    // A text may hold a character the document takes as a break: each message is found by where
    // its line starts, not by counting blocks.
    blocoDe_.reserve(mostradas_.size());
    int posicao = 0;
    for (const QString& l : linhas) {
        blocoDe_.push_back(document()->findBlock(posicao).blockNumber());
        posicao += static_cast<int>(l.size()) + 1;
    }
}

void PainelMensagens::acrescentaFalha(const QString& texto, CodigoMensagem codigo) {
    appendPlainText(texto);
    mostradas_.push_back({0, TipoMarca::nenhuma, codigo, texto});
    blocoDe_.push_back(
        document()->findBlock(document()->characterCount() - 1 - static_cast<int>(texto.size())).blockNumber());
}

void PainelMensagens::limpa() {
    mostradas_.clear();
    blocoDe_.clear();
    clear();
}

std::vector<MensagemPainel> PainelMensagens::mensagens() const {
    std::vector<MensagemPainel> r;
    for (const MensagemPainel& m : mostradas_)
        if (m.tipo != TipoMarca::nenhuma) r.push_back(m);
    return r;
}

const MensagemPainel* PainelMensagens::mensagemDoBloco(int bloco) const {
    // The last message that starts at or before the block, when the block lies within its line.
    const auto k = std::upper_bound(blocoDe_.begin(), blocoDe_.end(), bloco);
    if (k == blocoDe_.begin()) return nullptr;
    const auto i = static_cast<std::size_t>(k - blocoDe_.begin() - 1);
    const int fim = i + 1 < blocoDe_.size() ? blocoDe_[i + 1] : document()->blockCount();
    return bloco < fim ? &mostradas_[i] : nullptr;
}

void PainelMensagens::escolhe(const QTextCursor& c) {
    const MensagemPainel* m = mensagemDoBloco(c.blockNumber());
    if (m != nullptr && m->linha > 0) emit linhaEscolhida(m->linha);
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

bool PainelMensagens::mostraAjuda(const QTextCursor& c) {
    const MensagemPainel* m = mensagemDoBloco(c.blockNumber());
    if (m == nullptr) return false;
    if (ajuda_ == nullptr) ajuda_ = new AjudaMensagem(this);
    ajuda_->mostra(m->codigo, this);
    return true;
}

namespace {
bool ehF1(const QKeyEvent* e) { return e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier; }
}  // namespace

bool PainelMensagens::event(QEvent* e) {
    // F1 here is the help of the message, ahead of any shortcut the window gives the key.
    if (e->type() == QEvent::ShortcutOverride && ehF1(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QPlainTextEdit::event(e);
}

void PainelMensagens::keyPressEvent(QKeyEvent* e) {
    if (ehF1(e)) {
        mostraAjuda(textCursor());
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        escolhe(textCursor());
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void PainelMensagens::contextMenuEvent(QContextMenuEvent* e) {
    // The message under the mouse (none below the last line), or at the caret when the menu came
    // from the keyboard.
    QTextCursor c = textCursor();
    bool naLinha = true;
    if (e->reason() == QContextMenuEvent::Mouse) {
        c = cursorForPosition(e->pos());
        naLinha = blockBoundingGeometry(c.block()).translated(contentOffset()).contains(e->pos());
    }
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->addSeparator();
    QAction* ajuda = menu->addAction(QStringLiteral("Ajuda desta mensagem"));
    ajuda->setObjectName(QStringLiteral("acaoAjudaMensagem"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));  // shown beside the item: the same on the keyboard
    ajuda->setEnabled(naLinha && mensagemDoBloco(c.blockNumber()) != nullptr);
    connect(ajuda, &QAction::triggered, this, [this, c] { mostraAjuda(c); });
    menu->exec(e->globalPos());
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
    escolhe(cursorForPosition(e->position().toPoint()));
}

}  // namespace brivox::ui
