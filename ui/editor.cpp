#include "ui/editor.hpp"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "ui/numeracao.hpp"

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

// Word wrap looks ahead for the end of a word from every display line it starts: in a long line
// with no break (a long DB list, a pasted dump) that costs the square of the line's length on
// every key. Past this length, lines break anywhere, which costs only the line's length.
constexpr int linhaLongaParaQuebra = 4096;

// The mark of a typed line, kept with the line so it follows insertions above it; the text the
// line had when marked tells an edit of the line from a mere change of colours.
struct DadosMarca : QTextBlockUserData {
    TipoMarca tipo = TipoMarca::nenhuma;
    QStringList mensagens;
    QString textoMarcado;
};
DadosMarca* marcaDe(const QTextBlock& b) { return b.isValid() ? dynamic_cast<DadosMarca*>(b.userData()) : nullptr; }

bool fundoEscuro(const QWidget* w) { return w->palette().color(QPalette::Base).lightness() < 128; }
}  // namespace

void deixaAtalhoParaJanela(QWidget* controle, const QKeySequence& atalho) {
    controle->installEventFilter(new AtalhoDaJanela(controle, atalho));
}

void tabNaoSaiDoControle(QWidget* controle) { controle->installEventFilter(new TabSemEfeito(controle)); }

EditorFonte::EditorFonte(QWidget* pai) : QPlainTextEdit(pai), margem_(new MargemEditor(this)) {
    margem_->acrescentaColuna(std::make_unique<ColunaMarcas>());
    margem_->acrescentaColuna(std::make_unique<ColunaNumeros>());
    connect(this, &QPlainTextEdit::blockCountChanged, this, &EditorFonte::ajustaMargem);
    connect(this, &QPlainTextEdit::updateRequest, margem_, [this](const QRect& r, int dy) {
        if (dy != 0)
            margem_->scroll(0, dy);
        else
            margem_->update(0, r.y(), margem_->width(), r.height());
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        atualizaDestaques();
        margem_->update();
    });
    connect(document(), &QTextDocument::contentsChange, this, &EditorFonte::textoMudou);
    ajustaMargem();
    atualizaDestaques();
}

QStringList EditorFonte::linhasDigitadas() const {
    QStringList r;
    r.reserve(document()->blockCount());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) r.append(b.text());
    return r;
}

QString EditorFonte::textoDigitado() const { return linhasDigitadas().join(QLatin1Char('\n')); }

void EditorFonte::ajustaMargem() {
    setViewportMargins(margem_->larguraTotal(), 0, 0, 0);
    const QRect r = contentsRect();
    margem_->setGeometry(r.left(), r.top(), margem_->larguraTotal(), r.height());
    margem_->update();
}

void EditorFonte::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    ajustaMargem();
}

void EditorFonte::changeEvent(QEvent* e) {
    QPlainTextEdit::changeEvent(e);
    // The digits' width follows the font (zoom); the caret line's colour follows the palette.
    if (e->type() == QEvent::FontChange) ajustaMargem();
    if (e->type() == QEvent::PaletteChange) atualizaDestaques();
}

void EditorFonte::atualizaDestaques() {
    QList<QTextEdit::ExtraSelection> s;
    s.reserve(sublinhados_.size() + 1);
    QTextEdit::ExtraSelection atual;
    QColor cor = palette().color(QPalette::Highlight);
    cor.setAlpha(fundoEscuro(this) ? 60 : 28);
    atual.format.setBackground(cor);
    atual.format.setProperty(QTextFormat::FullWidthSelection, true);
    atual.cursor = textCursor();
    atual.cursor.clearSelection();
    s.append(atual);
    s.append(sublinhados_);
    setExtraSelections(s);
}

void EditorFonte::marcaLinhas(const std::vector<MarcaLinha>& marcas) {
    limpaMarcas();
    for (const MarcaLinha& m : marcas) {
        QTextBlock b = document()->findBlockByNumber(m.linha - 1);
        if (!b.isValid() || m.tipo == TipoMarca::nenhuma) continue;
        DadosMarca* d = marcaDe(b);
        if (d == nullptr) {
            d = new DadosMarca;
            d->textoMarcado = b.text();
            b.setUserData(d);  // the block owns it
        }
        d->tipo = std::max(d->tipo, m.tipo);
        d->mensagens.append(m.mensagem);
    }
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const DadosMarca* d = marcaDe(b);
        if (d == nullptr) continue;
        QTextEdit::ExtraSelection s;
        // From the first character that is no blank: the indentation is not what is wrong.
        const QString texto = b.text();
        qsizetype inicio = 0;
        while (inicio < texto.size() && (texto[inicio] == QLatin1Char(' ') || texto[inicio] == QLatin1Char('\t'))) ++inicio;
        s.cursor = QTextCursor(b);
        s.cursor.setPosition(b.position() + static_cast<int>(inicio));
        s.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        s.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        s.format.setUnderlineColor(d->tipo == TipoMarca::erro ? QColor(0xE0, 0x20, 0x20) : QColor(0xE0, 0x90, 0x00));
        sublinhados_.append(s);
    }
    atualizaDestaques();
    margem_->update();
}

void EditorFonte::limpaMarcas() {
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        if (marcaDe(b) != nullptr) b.setUserData(nullptr);
    sublinhados_.clear();
    atualizaDestaques();
    margem_->update();
}

TipoMarca EditorFonte::marcaDaLinha(int linha) const {
    const DadosMarca* d = marcaDe(document()->findBlockByNumber(linha - 1));
    return d ? d->tipo : TipoMarca::nenhuma;
}

QString EditorFonte::mensagensDaLinha(int linha) const {
    const DadosMarca* d = marcaDe(document()->findBlockByNumber(linha - 1));
    return d ? d->mensagens.join(QLatin1Char('\n')) : QString();
}

void EditorFonte::textoMudou(int posicao, int, int postos) {
    // A line longer than the limit, typed, pasted or loaded, switches to breaking anywhere; back
    // when none is left.
    const QTextBlock mudado = document()->findBlock(posicao);
    const QTextBlock ultimoMudado = document()->findBlock(posicao + std::max(postos, 0));
    bool longa = false;
    for (QTextBlock b = mudado; b.isValid() && !longa; b = b.next()) {
        longa = b.length() > linhaLongaParaQuebra;
        if (b == ultimoMudado) break;
    }
    if (wordWrapMode() != QTextOption::WrapAnywhere) {
        if (longa) setWordWrapMode(QTextOption::WrapAnywhere);
    } else if (!longa) {
        bool haLonga = false;
        for (QTextBlock b = document()->begin(); b.isValid() && !haLonga; b = b.next())
            haLonga = b.length() > linhaLongaParaQuebra;
        if (!haLonga) setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    if (sublinhados_.isEmpty()) return;
    // Colours change without the text (removidos == postos then, over the same lines): a line
    // loses its mark only when its text is no longer what was marked.
    bool mudou = false;
    for (QTextBlock b = mudado; b.isValid(); b = b.next()) {
        if (DadosMarca* d = marcaDe(b); d != nullptr && d->textoMarcado != b.text()) {
            b.setUserData(nullptr);
            mudou = true;
        }
        if (b == ultimoMudado) break;
    }
    if (!mudou) {
        // A joined or removed line takes its mark and underline along; the underline list follows.
        qsizetype vivos = 0;
        for (const auto& s : std::as_const(sublinhados_)) vivos += marcaDe(s.cursor.block()) != nullptr && s.cursor.hasSelection();
        if (vivos == sublinhados_.size()) return;
    }
    QList<QTextEdit::ExtraSelection> restantes;
    for (const auto& s : std::as_const(sublinhados_))
        if (marcaDe(s.cursor.block()) != nullptr && s.cursor.hasSelection()) restantes.append(s);
    sublinhados_ = restantes;
    atualizaDestaques();
    margem_->update();
}

void EditorFonte::vaiParaLinha(int linha) {
    const QTextBlock b = document()->findBlockByNumber(linha - 1);
    if (!b.isValid()) return;
    // The caret at the line's start, so a long line shows its beginning.
    QTextCursor c(document());
    c.setPosition(b.position() + b.length() - 1);
    c.setPosition(b.position(), QTextCursor::KeepAnchor);
    setTextCursor(c);
    centerCursor();
}

void EditorFonte::novaLinhaIndentada() {
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    // The blanks that lead the line, up to the caret: an indented instruction stays indented and
    // is not taken for a label.
    const QString antes = c.block().text().left(c.positionInBlock());
    qsizetype n = 0;
    while (n < antes.size() && (antes[n] == QLatin1Char(' ') || antes[n] == QLatin1Char('\t'))) ++n;
    c.insertBlock();
    if (n > 0) c.insertText(antes.left(n));
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

void EditorFonte::keyPressEvent(QKeyEvent* e) {
    const auto outras = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (ehEnter(e) && !outras && !isReadOnly()) {
        // Shift+Enter too: it would otherwise break the display line inside one typed line.
        novaLinhaIndentada();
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

void AmpliacaoTexto::acrescenta(QAbstractScrollArea* controle) {
    const QFont f = controle->font();
    const int base = f.pixelSize() > 0 ? f.pixelSize() : qRound(f.pointSizeF() * controle->logicalDpiY() / 72.0);
    controles_.push_back({controle, base});
    controle->viewport()->installEventFilter(this);
    if (nivel_ != 0) {
        QFont g = f;
        g.setPixelSize(std::max(1, base + nivel_));
        controle->setFont(g);
    }
}

void AmpliacaoTexto::defineNivel(int nivel) {
    nivel = std::clamp(nivel, nivelMinimo, nivelMaximo);
    if (nivel == nivel_) return;
    nivel_ = nivel;
    for (const Controle& c : controles_) {
        QFont f = c.widget->font();
        f.setPixelSize(std::max(1, c.tamanhoBase + nivel_));
        c.widget->setFont(f);
    }
    emit nivelMudou(nivel_);
}

bool AmpliacaoTexto::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::Wheel) {
        auto* roda = static_cast<QWheelEvent*>(e);
        if (roda->modifiers() & Qt::ControlModifier) {
            // 120 is one notch of a common wheel.
            restoRoda_ += roda->angleDelta().y();
            const int passos = restoRoda_ / 120;
            restoRoda_ -= passos * 120;
            if (passos != 0) defineNivel(nivel_ + passos);
            return true;
        }
    }
    return QObject::eventFilter(alvo, e);
}

}  // namespace brivox::ui
