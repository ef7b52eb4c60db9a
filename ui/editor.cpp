#include "ui/editor.hpp"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace brivox::ui {

namespace {
class AtalhoDaJanela : public QObject {
public:
    AtalhoDaJanela(QObject* pai, QKeySequence atalho) : QObject(pai), atalho_(std::move(atalho)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (QKeySequence(k->keyCombination()) == atalho_) {
                e->ignore();  // not taken here: the window's action gets the key
                return true;
            }
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    QKeySequence atalho_;
};

class TabSemEfeito : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) return true;
        }
        return QObject::eventFilter(alvo, e);
    }
};

bool ehEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
}  // namespace

void deixaAtalhoParaJanela(QWidget* controle, const QKeySequence& atalho) {
    controle->installEventFilter(new AtalhoDaJanela(controle, atalho));
}

void tabNaoSaiDoControle(QWidget* controle) { controle->installEventFilter(new TabSemEfeito(controle)); }

EditorFonte::EditorFonte(QWidget* pai) : QPlainTextEdit(pai) {}

QStringList EditorFonte::linhasDigitadas() const {
    QStringList r;
    r.reserve(document()->blockCount());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) r.append(b.text());
    return r;
}

QString EditorFonte::textoDigitado() const { return linhasDigitadas().join(QLatin1Char('\n')); }

void EditorFonte::keyPressEvent(QKeyEvent* e) {
    if (ehEnter(e) && (e->modifiers() & Qt::ShiftModifier)) {
        // Shift+Enter would break the display line inside one typed line; here it starts a new line.
        QKeyEvent semShift(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(),
                           e->isAutoRepeat(), static_cast<quint16>(e->count()));
        QPlainTextEdit::keyPressEvent(&semShift);
    } else {
        QPlainTextEdit::keyPressEvent(e);
    }
    emit teclaTratada();
}

void EditorFonte::keyReleaseEvent(QKeyEvent* e) {
    QPlainTextEdit::keyReleaseEvent(e);
    emit teclaTratada();
}

void EditorFonte::mouseReleaseEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseReleaseEvent(e);
    emit cliqueTratado();
}

void EditorFonte::insertFromMimeData(const QMimeData* origem) {
    // An empty clipboard (nothing copied since login) has no formats at all, and the text control
    // underneath reads the first one without looking: there is simply nothing to paste.
    if (origem == nullptr || origem->formats().isEmpty()) return;
    // A pasted or dropped line separator would likewise split one typed line on screen only.
    if (origem->hasText() && origem->text().contains(QChar::LineSeparator)) {
        QMimeData limpo;
        limpo.setText(origem->text().replace(QChar::LineSeparator, QLatin1Char('\n')));
        QPlainTextEdit::insertFromMimeData(&limpo);
        return;
    }
    QPlainTextEdit::insertFromMimeData(origem);
}

}  // namespace brivox::ui
