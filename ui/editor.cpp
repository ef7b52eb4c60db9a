#include "ui/editor.hpp"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "base/gravacao.hpp"
#include "saidas/listagem_montagem.hpp"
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

bool ehEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Word wrap looks ahead for the end of a word from every display line it starts: in a long line
// with no break (a long DB list, a pasted dump) that costs the square of the line's length on
// every key. Past this length, lines break anywhere, which costs only the line's length.
constexpr int linhaLongaParaQuebra = 4096;

// What the last assembly said of a typed line and what it placed for it, kept with the line so both
// follow insertions above it. The text the line had then tells an edit of the line from a mere
// change of colours.
struct DadosLinha : QTextBlockUserData {
    TipoMarca tipo = TipoMarca::nenhuma;
    QStringList mensagens;
    QString textoMarcado;

    bool montada = false;  // the listing's part below is set
    qint64 endereco = 0;
    std::vector<ByteGravado> bytes;
    QString textoMontado;

    bool vazia() const { return tipo == TipoMarca::nenhuma && !montada; }
};
DadosLinha* dadosDe(const QTextBlock& b) { return b.isValid() ? dynamic_cast<DadosLinha*>(b.userData()) : nullptr; }
DadosLinha* marcaDe(const QTextBlock& b) {
    DadosLinha* d = dadosDe(b);
    return d != nullptr && d->tipo != TipoMarca::nenhuma ? d : nullptr;
}
const DadosLinha* listagemDe(const QTextBlock& b) {
    const DadosLinha* d = dadosDe(b);
    return d != nullptr && d->montada ? d : nullptr;
}
DadosLinha* dadosPara(QTextBlock& b) {
    DadosLinha* d = dadosDe(b);
    if (d == nullptr) {
        d = new DadosLinha;
        b.setUserData(d);  // the block owns it
    }
    return d;
}
void apagaMarca(QTextBlock& b) {
    DadosLinha* d = dadosDe(b);
    if (d == nullptr) return;
    d->tipo = TipoMarca::nenhuma;
    d->mensagens.clear();
    d->textoMarcado.clear();
    if (d->vazia()) b.setUserData(nullptr);
}

// Enter at the very start of a line leaves the line's data with the new empty line above it: the
// data goes down with the text it was taken from.
bool desceComOTexto(QTextBlock& b) {
    const DadosLinha* d = dadosDe(b);
    QTextBlock abaixo = b.next();
    if (d == nullptr || !abaixo.isValid() || dadosDe(abaixo) != nullptr) return false;
    const QString& texto = d->montada ? d->textoMontado : d->textoMarcado;
    // What Enter leaves above: nothing, or the blanks that indent the line.
    const QString acima = b.text();
    const bool soBrancos = std::all_of(acima.begin(), acima.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
    if (!soBrancos || acima == texto || abaixo.text() != texto) return false;
    abaixo.setUserData(new DadosLinha(*d));
    b.setUserData(nullptr);
    return true;
}

QString hexa(qint64 v, int digitos) { return QStringLiteral("%1").arg(v, digitos, 16, QLatin1Char('0')).toUpper(); }

// A line's bytes for its tip: the listing file's rows (tamanhoFileiraListagem), each with its
// address; a data line of thousands of bytes shows its first rows and its count, not a tip wider
// than the screen.
QString bytesEmLinhas(const std::vector<ByteGravado>& bytes, int digitos) {
    constexpr std::size_t maxLinhas = 16;
    QString t;
    std::size_t i = 0;
    for (std::size_t linhas = 0; i < bytes.size() && linhas < maxLinhas; ++linhas) {
        if (linhas > 0) t += QLatin1Char('\n');
        t += hexa(bytes[i].endereco, digitos);
        const std::size_t n = tamanhoFileiraListagem(bytes, i);
        for (std::size_t k = 0; k < n; ++k) t += QLatin1Char(' ') + hexa(bytes[i + k].valor, 2);
        i += n;
    }
    if (i < bytes.size()) t += QStringLiteral("\n%1 (%2 bytes)").arg(QChar(0x2026)).arg(bytes.size());
    return t;
}

// The column shows this many bytes of a line; its tip shows them in rows.
constexpr std::size_t bytesNaColuna = 4;

bool fundoEscuro(const QWidget* w) { return w->palette().color(QPalette::Base).lightness() < 128; }
}  // namespace

void deixaAtalhoParaJanela(QWidget* controle, const QKeySequence& atalho) {
    controle->installEventFilter(new AtalhoDaJanela(controle, atalho));
}

EditorFonte::EditorFonte(QWidget* pai) : QPlainTextEdit(pai), margem_(new MargemEditor(this)) {
    margem_->acrescentaColuna(std::make_unique<ColunaMarcas>());
    margem_->acrescentaColuna(std::make_unique<ColunaNumeros>());
    margem_->acrescentaColuna(std::make_unique<ColunaListagem>());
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
    // While the document reports an edit, its line layouts and cursors are still being brought up
    // to date: changing underlines, marks or the wrap mode from inside its signals corrupted memory
    // in Qt's text layouts. The edit is only noted there, and looked at from the event loop.
    connect(document(), &QTextDocument::contentsChange, this, &EditorFonte::anotaMudanca);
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
        DadosLinha* d = dadosPara(b);
        if (d->tipo == TipoMarca::nenhuma) d->textoMarcado = b.text();
        d->tipo = std::max(d->tipo, m.tipo);
        d->mensagens.append(m.mensagem);
    }
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const DadosLinha* d = marcaDe(b);
        if (d == nullptr) continue;
        QTextEdit::ExtraSelection s;
        // From the first character that is no blank: the indentation is not what is wrong.
        const QString texto = b.text();
        qsizetype inicio = 0;
        while (inicio < texto.size() && (texto[inicio] == QLatin1Char(' ') || texto[inicio] == QLatin1Char('\t')))
            ++inicio;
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
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) apagaMarca(b);
    sublinhados_.clear();
    atualizaDestaques();
    margem_->update();
}

TipoMarca EditorFonte::marcaDaLinha(int linha) const {
    const DadosLinha* d = marcaDe(document()->findBlockByNumber(linha - 1));
    return d ? d->tipo : TipoMarca::nenhuma;
}

QString EditorFonte::mensagensDaLinha(int linha) const {
    const DadosLinha* d = marcaDe(document()->findBlockByNumber(linha - 1));
    return d ? d->mensagens.join(QLatin1Char('\n')) : QString();
}

void EditorFonte::anotaMudanca(int posicao, int, int postos) {
    const int ate = posicao + std::max(postos, 0);
    if (mudancaDe_ < 0) QTimer::singleShot(0, this, &EditorFonte::textoMudou);
    mudancaDe_ = mudancaDe_ < 0 ? posicao : std::min(mudancaDe_, posicao);
    mudancaAte_ = std::max(mudancaAte_, ate);
}

void EditorFonte::textoMudou() {
    if (mudancaDe_ < 0) return;
    const int posicao = mudancaDe_;
    const int postos = mudancaAte_ - mudancaDe_;
    mudancaDe_ = mudancaAte_ = -1;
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

    bool desceram = false;
    for (QTextBlock b = mudado; b.isValid(); b = b.next()) {
        desceram = desceComOTexto(b) || desceram;
        if (b == ultimoMudado) break;
    }
    // The listing column dims the edited lines.
    if (desceram || listagemVisivel_) margem_->update();

    if (sublinhados_.isEmpty()) return;
    // Colours change without the text (removidos == postos then, over the same lines): a line
    // loses its mark only when its text is no longer what was marked.
    bool mudou = false;
    for (QTextBlock b = mudado; b.isValid(); b = b.next()) {
        if (const DadosLinha* d = marcaDe(b); d != nullptr && d->textoMarcado != b.text()) {
            apagaMarca(b);
            mudou = true;
        }
        if (b == ultimoMudado) break;
    }
    // An underline belongs to the line where it starts: a line added at its end (Enter there) takes
    // the underline's end along, but the line and its mark stay where they were.
    const auto vivo = [this](const QTextEdit::ExtraSelection& s) {
        return s.cursor.hasSelection() && marcaDe(document()->findBlock(s.cursor.selectionStart())) != nullptr;
    };
    const auto foraDaLinha = [this](const QTextEdit::ExtraSelection& s) {
        return document()->findBlock(s.cursor.selectionEnd()) != document()->findBlock(s.cursor.selectionStart());
    };
    if (!mudou) {
        // A joined or removed line takes its mark and underline along; the underline list follows.
        qsizetype vivos = 0;
        bool saiu = false;
        for (const auto& s : std::as_const(sublinhados_)) {
            vivos += vivo(s);
            saiu = saiu || foraDaLinha(s);
        }
        if (vivos == sublinhados_.size() && !saiu) return;
    }
    QList<QTextEdit::ExtraSelection> restantes;
    for (auto s : std::as_const(sublinhados_)) {
        if (!vivo(s)) continue;
        if (foraDaLinha(s)) {
            const QTextBlock b = document()->findBlock(s.cursor.selectionStart());
            s.cursor.setPosition(s.cursor.selectionStart());
            s.cursor.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
        }
        restantes.append(s);
    }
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

void EditorFonte::defineListagem(const GravacaoLinhas& gravacao, int digitosEndereco, const QStringList& montadas) {
    digitosListagem_ = digitosEndereco;
    std::size_t k = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next(), ++k) {
        const GravacaoLinhas::Bytes bytes =
            k < gravacao.numLinhas() ? gravacao.bytesDaLinha(k) : GravacaoLinhas::Bytes{};
        // An ORG line shows its new address, a line that stored nothing shows nothing.
        const bool mudaEndereco = k < gravacao.numLinhas() && gravacao.linhaEm(k).mudaEndereco;
        if (bytes.empty() && !mudaEndereco) {
            if (DadosLinha* d = dadosDe(b)) {
                d->montada = false;
                d->bytes.clear();
                d->textoMontado.clear();
                if (d->vazia()) b.setUserData(nullptr);
            }
            continue;
        }
        DadosLinha* d = dadosPara(b);
        d->montada = true;
        d->endereco = bytes.empty() ? gravacao.linhaEm(k).endereco : bytes.front().endereco;
        d->bytes.assign(bytes.begin(), bytes.end());
        // Shared with the list, not copied out of the document again: most of the time on a large text.
        d->textoMontado =
            k < static_cast<std::size_t>(montadas.size()) ? montadas[static_cast<qsizetype>(k)] : b.text();
    }
    ajustaMargem();
}

void EditorFonte::mostraListagem(bool mostra) {
    listagemVisivel_ = mostra;
    ajustaMargem();
}

QString EditorFonte::textoListagem(const QTextBlock& bloco, bool completo) const {
    const DadosLinha* d = listagemDe(bloco);
    if (d == nullptr || d->endereco < 0) return {};
    // A line emptied since (its text erased, or the lines added undone) holds nothing of it.
    if (d->textoMontado != bloco.text() && bloco.text().trimmed().isEmpty()) return {};
    if (completo && !d->bytes.empty()) return bytesEmLinhas(d->bytes, digitosListagem_);
    QString t = hexa(d->endereco, digitosListagem_);
    const std::size_t n = std::min(d->bytes.size(), bytesNaColuna);
    for (std::size_t i = 0; i < n; ++i) t += QLatin1Char(' ') + hexa(d->bytes[i].valor, 2);
    if (n < d->bytes.size()) t += QChar(0x2026);
    return t;
}

bool EditorFonte::listagemDesatualizada(const QTextBlock& bloco) const {
    const DadosLinha* d = listagemDe(bloco);
    return d != nullptr && d->textoMontado != bloco.text();
}

std::vector<int> EditorFonte::enderecosDaLinha(const QTextBlock& bloco) const {
    std::vector<int> r;
    if (const DadosLinha* d = listagemDe(bloco)) {
        r.reserve(d->bytes.size());
        for (const ByteGravado& g : d->bytes) r.push_back(g.endereco);
    }
    return r;
}

int EditorFonte::linhaQueGravou(int endereco) const {
    // From the end: a later line that stored over the address is the one whose byte stayed.
    for (QTextBlock b = document()->lastBlock(); b.isValid(); b = b.previous()) {
        const DadosLinha* d = listagemDe(b);
        if (d == nullptr) continue;
        for (const ByteGravado& g : d->bytes)
            if (g.endereco == endereco) return b.blockNumber() + 1;
    }
    return 0;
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
    const QTextBlock linha = c.block();
    if (n == antes.size() && linha.previous().isValid()) {
        // The caret before the line's text: the same lines come from a new one at the end of the
        // line above, and the line stays the block it was, with what the last assembly said of it
        // and stored for it, through undo too. The caret moves down with the line.
        QTextCursor acima(linha.previous());
        acima.movePosition(QTextCursor::EndOfBlock);
        acima.insertBlock();
        if (n > 0) acima.insertText(antes);
    } else {
        c.insertBlock();
        if (n > 0) c.insertText(antes.left(n));
    }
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
