/*
 * Builds the help page for a message code as HTML and shows it in one reusable dialog. The text
 * comes from the explanation tables as UTF-8 views and is escaped on its way into the markup. The
 * dialog remembers the widget named in the latest call and hands the focus back to it when it
 * finishes.
 */
#include "ui/ajudamensagem.hpp"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "montagem/explicacoes.hpp"

namespace brivox::ui {

namespace {
// The size is passed along because a string_view need not end in a null.
QString deUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString escapado(std::string_view s) { return deUtf8(s).toHtmlEscaped(); }

// The note follows the text directly, so it gets a line of its own only if the text ends in a
// newline.
QString programa(std::string_view texto, const std::string& nota) {
    QString s = QStringLiteral("<pre>") + escapado(texto);
    if (!nota.empty()) s += QStringLiteral("<i>") + escapado(nota) + QStringLiteral("</i>\n");
    return s + QStringLiteral("</pre>");
}
}  // namespace

QString htmlExplicacao(const Explicacao& e) {
    const DescricaoCodigo& d = descricaoCodigo(e.codigo);
    // One arg call with all the strings fills the places in a single pass, so a "%1" inside a
    // description stays as text; chained calls would replace it.
    QString h = QStringLiteral("<h2>%1 <small>(%2)</small></h2><p><b>%3</b></p>")
                    .arg(escapado(d.texto), escapado(nomeTipo(d.tipo)), escapado(d.modelo));
    h += QStringLiteral("<h3>O que significa</h3><p>") + escapado(e.significado) + QStringLiteral("</p>");
    h += QStringLiteral("<h3>Causas comuns</h3><ul>");
    for (const std::string_view causa : e.causas)
        h += QStringLiteral("<li>") + escapado(causa) + QStringLiteral("</li>");
    h += QStringLiteral("</ul><h3>O que fazer</h3><p>") + escapado(e.comoResolver) + QStringLiteral("</p>");
    h += QStringLiteral("<h3>Exemplos</h3>");
    if (const std::string_view sem = semExemplos(e); !sem.empty())
        h += QStringLiteral("<p>") + escapado(sem) + QStringLiteral("</p>");
    for (const GrupoExemplos& g : gruposExemplos(e)) {
        // One above the other, so that a line with its comment is never cut; told apart by their
        // headings, not by colour.
        h += QStringLiteral(
                 "<p><b>%1</b></p><table cellspacing='0' cellpadding='4' border='1' width='100%'>"
                 "<tr><th align='left'>Errado</th></tr><tr><td>%2</td></tr>"
                 "<tr><th align='left'>Corrigido</th></tr><tr><td>%3</td></tr></table>")
                 .arg(escapado(nomesDoGrupo(g)), programa(g.exemplo->errado, notaAbreviado(*g.exemplo, false)),
                      programa(g.exemplo->corrigido, notaAbreviado(*g.exemplo, true)));
    }
    return h;
}

// With setOpenLinks(false) a click on a link cannot replace the explanation being shown.
AjudaMensagem::AjudaMensagem(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("ajudaMensagem"));
    texto_ = new QTextBrowser;
    texto_->setObjectName(QStringLiteral("textoAjuda"));
    texto_->setOpenLinks(false);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close);
    botoes->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(texto_);
    coluna->addWidget(botoes);
    resize(660, 560);
}

// A code without an explanation gives an empty page under its title. raise and activateWindow
// matter when the dialog is already open behind another window.
void AjudaMensagem::mostra(CodigoMensagem codigo, QWidget* volta) {
    codigo_ = codigo;
    volta_ = volta;
    setWindowTitle(QStringLiteral("Ajuda da mensagem ") + deUtf8(textoCodigo(codigo)));
    const Explicacao* e = explicacao(codigo);
    texto_->setHtml(e ? htmlExplicacao(*e) : QString());
    show();
    raise();
    activateWindow();
    texto_->setFocus(Qt::OtherFocusReason);
}

QString AjudaMensagem::textoMostrado() const { return texto_->toPlainText(); }

// The Close button and Esc both reach this through reject. The dialog is hidden first, then the
// focus goes back.
void AjudaMensagem::done(int resultado) {
    QDialog::done(resultado);
    if (volta_) {
        volta_->activateWindow();
        volta_->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace brivox::ui
