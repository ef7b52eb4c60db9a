/*
 * Draws the margin beside the editor's text and answers its tooltips. The margin widget holds a
 * list of columns and walks the editor's visible blocks from the top. For each block it hands
 * every column its own rectangle, from left to right. The tooltip code repeats the same walk to
 * find the block and column under the pointer. Columns keep no state: widths, text and marks are
 * asked of the editor at each call, so layout, painting and hit testing agree as long as all three
 * use largura.
 */
#include "ui/numeracao.hpp"

#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

#include "ui/editor.hpp"

namespace brivox::ui {

namespace {
// Counts decimal digits by repeated division: 9 gives 1, 10 gives 2, 1000 gives 4. Zero gives 1,
// since the count starts there.
int digitos(int n) {
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}
}  // namespace

int ColunaNumeros::largura(const EditorFonte& editor) const {
    // Room for three digits at least, so the margin does not jump at lines 10 and 100.
    const QFontMetrics fm(editor.font());
    // With digits 8 pixels wide this is 30 up to 999 lines and 38 from 1000 on. Of the 6 extra
    // pixels, pinta leaves 4 at the right of the number.
    return 6 + fm.horizontalAdvance(QLatin1Char('9')) * std::max(3, digitos(editor.blockCount()));
}

void ColunaNumeros::pinta(QPainter& p, const QRect& area, const QTextBlock& bloco, const EditorFonte& editor,
                          bool linhaAtual) const {
    QFont f = editor.font();
    f.setBold(linhaAtual);
    p.setFont(f);
    const QPalette& pal = editor.palette();
    p.setPen(linhaAtual ? pal.color(QPalette::WindowText) : pal.color(QPalette::PlaceholderText));
    p.drawText(area.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignTop, QString::number(bloco.blockNumber() + 1));
}

int ColunaMarcas::largura(const EditorFonte& editor) const { return QFontMetrics(editor.font()).height() * 3 / 4 + 4; }

void ColunaMarcas::pinta(QPainter& p, const QRect& area, const QTextBlock& bloco, const EditorFonte& editor,
                         bool) const {
    const TipoMarca tipo = editor.marcaDaLinha(bloco.blockNumber() + 1);
    if (tipo == TipoMarca::nenhuma) return;
    // The dot must fit both the column and the text's height. A font 20 high gives a column of 19,
    // so the dot is at most 15 across.
    const int lado = std::min(area.width() - 4, QFontMetrics(editor.font()).ascent());
    const QRectF ponto(area.left() + (area.width() - lado) / 2.0, area.top() + (area.height() - lado) / 2.0, lado,
                       lado);
    // The painter is shared with the columns drawn next, so the antialiasing and brush set here
    // must not outlive this dot.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tipo == TipoMarca::erro ? QColor(0xE0, 0x20, 0x20) : QColor(0xF0, 0xA0, 0x00));
    p.drawEllipse(ponto);
    // A bar inside an error's dot, a point inside a warning's: told apart without the colours too.
    p.setBrush(Qt::white);
    if (tipo == TipoMarca::erro)
        p.drawRect(QRectF(ponto.left() + lado * 0.2, ponto.center().y() - lado * 0.1, lado * 0.6, lado * 0.2));
    else
        p.drawEllipse(ponto.center(), lado * 0.13, lado * 0.13);
    p.restore();
}

QString ColunaMarcas::dica(const QTextBlock& bloco, const EditorFonte& editor) const {
    const QString mensagens = editor.mensagensDaLinha(bloco.blockNumber() + 1);
    if (mensagens.isEmpty()) return {};
    // The pane explains each of them.
    return mensagens + QStringLiteral("\n(F1 na mensagem: ajuda)");
}

int ColunaListagem::largura(const EditorFonte& editor) const {
    if (!editor.listagemVisivel()) return 0;
    // The widest text: the address, four bytes and the mark of more.
    const QFontMetrics fm(editor.font());
    // With four address digits this measures 17 characters: 4, then 12 for the bytes, then the
    // ellipsis.
    const QString maisLarga =
        QString(editor.digitosListagem(), QLatin1Char('D')) + QStringLiteral(" DD DD DD DD") + QChar(0x2026);
    return fm.horizontalAdvance(maisLarga) + 14;  // 4 before the text, 10 between it and the source
}

void ColunaListagem::pinta(QPainter& p, const QRect& area, const QTextBlock& bloco, const EditorFonte& editor,
                           bool) const {
    if (area.width() <= 0) return;
    const QString texto = editor.textoListagem(bloco);
    if (texto.isEmpty()) return;
    QFont f = editor.font();
    QColor cor = editor.palette().color(QPalette::Text);
    if (editor.listagemDesatualizada(bloco)) {
        // Faint and slanted: told apart without the colours too.
        cor.setAlphaF(0.35f);
        f.setItalic(true);
    }
    p.setFont(f);
    p.setPen(cor);
    p.drawText(area.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, texto);
}

QString ColunaListagem::dica(const QTextBlock& bloco, const EditorFonte& editor) const {
    QString texto = editor.textoListagem(bloco, true);
    // The note is only added to existing text, so a line with no listing gets no tooltip even if
    // it was edited.
    if (!texto.isEmpty() && editor.listagemDesatualizada(bloco))
        texto += QStringLiteral("\n(linha alterada depois da montagem)");
    return texto;
}

MargemEditor::MargemEditor(EditorFonte* editor) : QWidget(editor), editor_(editor) {
    setObjectName(QStringLiteral("margemEditor"));
    // Qt no longer clears the background, so paintEvent must fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MargemEditor::acrescentaColuna(std::unique_ptr<ColunaMargem> coluna) {
    colunas_.push_back(std::move(coluna));
    // Called after the push, so that larguraTotal already counts the new column.
    editor_->ajustaMargem();
}

int MargemEditor::larguraTotal() const {
    int l = 0;
    for (const auto& c : colunas_) l += c->largura(*editor_);
    return l + 4;  // a gap before the text
}

void MargemEditor::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), palette().color(QPalette::AlternateBase));
    const int linhaAtual = editor_->textCursor().blockNumber();
    const int altura = QFontMetrics(editor_->font()).height();
    QTextBlock b = editor_->firstVisibleBlock();
    qreal topo = editor_->blockBoundingGeometry(b).translated(editor_->contentOffset()).top();
    // Blocks above the exposed area are not drawn but still advance topo; the walk ends at the
    // first block starting below it.
    while (b.isValid() && topo <= e->rect().bottom()) {
        const qreal fundo = topo + editor_->blockBoundingRect(b).height();
        if (b.isVisible() && fundo >= e->rect().top()) {
            int x = 0;
            for (const auto& c : colunas_) {
                const int l = c->largura(*editor_);
                c->pinta(p, QRect(x, qRound(topo), l, altura), b, *editor_, b.blockNumber() == linhaAtual);
                x += l;
            }
        }
        b = b.next();
        topo = fundo;
    }
}

bool MargemEditor::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QWidget::event(e);
    auto* ajuda = static_cast<QHelpEvent*>(e);
    QTextBlock b = editor_->firstVisibleBlock();
    qreal topo = editor_->blockBoundingGeometry(b).translated(editor_->contentOffset()).top();
    QString texto;
    while (b.isValid() && topo <= ajuda->pos().y()) {
        const qreal fundo = topo + editor_->blockBoundingRect(b).height();
        if (ajuda->pos().y() < fundo) {
            int x = 0;
            for (const auto& c : colunas_) {
                const int l = c->largura(*editor_);
                // The right edge is excluded, so a border pixel belongs to one column and a
                // zero-width column never matches.
                if (ajuda->pos().x() >= x && ajuda->pos().x() < x + l) texto = c->dica(b, *editor_);
                x += l;
            }
            break;
        }
        b = b.next();
        topo = fundo;
    }
    if (texto.isEmpty()) {
        QToolTip::hideText();
        // Ignoring the event tells Qt that no tooltip was shown here.
        e->ignore();
    } else {
        QToolTip::showText(ajuda->globalPos(), texto, this);
    }
    return true;
}

}  // namespace brivox::ui
