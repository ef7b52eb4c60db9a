/*
 * Builds the find and replace bar and runs its searches on the editor's document. A search starts
 * from the editor's own cursor and leaves the match selected there, so that selection is the only
 * record of where the search stands: the next search goes on from it, and a replacement acts on
 * it. Replacing all works instead with cursors of its own over the whole text. The editor is used
 * but not owned, and it must outlive its use by the bar.
 */
#include "ui/localizar.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>

namespace brivox::ui {

// The widgets are made without a parent; adding them to the grid, which is already installed on
// the bar, gives them one, and with it their deletion.
BarraLocalizar::BarraLocalizar(QPlainTextEdit* editor, QWidget* pai) : QWidget(pai), editor_(editor) {
    setObjectName(QStringLiteral("barraLocalizar"));
    procura_ = new QLineEdit;
    procura_->setObjectName(QStringLiteral("campoLocalizar"));
    troca_ = new QLineEdit;
    troca_->setObjectName(QStringLiteral("campoSubstituir"));
    maiusculas_ = new QCheckBox(QStringLiteral("Diferenciar &maiúsculas"));
    auto* proximo = new QPushButton(QStringLiteral("&Próximo"));
    auto* anterior = new QPushButton(QStringLiteral("A&nterior"));
    botaoSubstituir_ = new QPushButton(QStringLiteral("Su&bstituir"));
    botaoTodos_ = new QPushButton(QStringLiteral("Substituir &Todos"));
    auto* fecha = new QToolButton;
    fecha->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    fecha->setAutoRaise(true);
    fecha->setToolTip(QStringLiteral("Fechar (Esc)"));
    situacao_ = new QLabel;
    rotuloTroca_ = new QLabel(QStringLiteral("Substituir por:"));
    // Inside a QDialog, auto-default buttons would answer Enter, which here belongs to the two
    // fields.
    for (QPushButton* b : {proximo, anterior, botaoSubstituir_, botaoTodos_}) b->setAutoDefault(false);

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 2, 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("Localizar:")), 0, 0);
    grade->addWidget(procura_, 0, 1);
    grade->addWidget(proximo, 0, 2);
    grade->addWidget(anterior, 0, 3);
    grade->addWidget(maiusculas_, 0, 4);
    grade->addWidget(situacao_, 0, 5);
    grade->addWidget(fecha, 0, 6, Qt::AlignRight);
    grade->addWidget(rotuloTroca_, 1, 0);
    grade->addWidget(troca_, 1, 1);
    grade->addWidget(botaoSubstituir_, 1, 2);
    grade->addWidget(botaoTodos_, 1, 3);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(5, 1);

    // The keyboard goes from what to find to what to put in its place, then to the buttons.
    QWidget* ordem[] = {procura_, troca_, proximo, anterior, botaoSubstituir_, botaoTodos_, maiusculas_, fecha};
    // Must come after the grid is filled, since setTabOrder needs both widgets in the same window.
    for (std::size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    connect(procura_, &QLineEdit::returnPressed, this, &BarraLocalizar::localizaProximo);
    connect(troca_, &QLineEdit::returnPressed, this, &BarraLocalizar::substitui);
    connect(proximo, &QPushButton::clicked, this, &BarraLocalizar::localizaProximo);
    connect(anterior, &QPushButton::clicked, this, &BarraLocalizar::localizaAnterior);
    connect(botaoSubstituir_, &QPushButton::clicked, this, &BarraLocalizar::substitui);
    connect(botaoTodos_, &QPushButton::clicked, this, &BarraLocalizar::substituiTodos);
    connect(fecha, &QToolButton::clicked, this, [this] {
        hide();
        editor_->setFocus();
    });
    // A result such as "Não encontrado" speaks of the old text, so it goes as soon as the text
    // changes.
    connect(procura_, &QLineEdit::textChanged, situacao_, &QLabel::clear);
    // Hidden explicitly, so that showing the parent window does not show the bar with it.
    hide();
}

// Serves both modes: the replacement row is shown or hidden on each call, so an open bar can
// switch from one to the other.
void BarraLocalizar::abre(bool comSubstituir) {
    rotuloTroca_->setVisible(comSubstituir);
    troca_->setVisible(comSubstituir);
    botaoSubstituir_->setVisible(comSubstituir);
    botaoTodos_->setVisible(comSubstituir);
    // A selection within one line is what the user most likely wants to find.
    const QString sel = editor_->textCursor().selectedText();
    // selectedText() marks line breaks with U+2029, not '\n'. With no selection, or one over
    // several lines, the field keeps its earlier text.
    if (!sel.isEmpty() && !sel.contains(QChar::ParagraphSeparator)) procura_->setText(sel);
    situacao_->clear();
    show();
    procura_->setFocus();
    procura_->selectAll();
}

void BarraLocalizar::abreLocalizar() { abre(false); }
void BarraLocalizar::abreSubstituir() { abre(true); }

// Shared by both directions. An empty field returns false without a message, and a failed search
// leaves the editor's cursor and selection as they were.
bool BarraLocalizar::localiza(bool paraTras) {
    const QString texto = procura_->text();
    if (texto.isEmpty()) return false;
    QTextDocument::FindFlags f;
    if (paraTras) f |= QTextDocument::FindBackward;
    if (maiusculas_->isChecked()) f |= QTextDocument::FindCaseSensitively;
    // With a selection, find() starts at its end going forward and at its start going backward, so
    // repeated calls move past the current match.
    QTextCursor c = editor_->document()->find(texto, editor_->textCursor(), f);
    if (c.isNull()) {
        // Around the end (or the start) once.
        QTextCursor volta(editor_->document());
        // A new cursor stands at the start, which suits a forward search; a backward one has to
        // begin at the end. In "ab ab" with the second "ab" selected, going forward finds nothing,
        // then wraps to the first. A sole match is found again.
        if (paraTras) volta.movePosition(QTextCursor::End);
        c = editor_->document()->find(texto, volta, f);
    }
    if (c.isNull()) {
        situacao_->setText(QStringLiteral("Não encontrado"));
        return false;
    }
    situacao_->clear();
    editor_->setTextCursor(c);
    editor_->ensureCursorVisible();
    return true;
}

bool BarraLocalizar::localizaProximo() { return localiza(false); }
bool BarraLocalizar::localizaAnterior() { return localiza(true); }

// Compares under the same case rule as the search, so a selection the user made elsewhere is not
// overwritten by substitui().
bool BarraLocalizar::selecaoEhProcurada() const {
    const QString sel = editor_->textCursor().selectedText();
    return !sel.isEmpty() &&
           sel.compare(procura_->text(), maiusculas_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

// The first call may only find a match, and the next one replaces it. Inserting leaves the
// editor's cursor after the new text, so the search goes on from there. The result tells whether
// another match was found, not whether anything was replaced.
bool BarraLocalizar::substitui() {
    if (selecaoEhProcurada()) editor_->textCursor().insertText(troca_->text());
    return localizaProximo();
}

// Goes from the start of the text to its end whatever the caret's position, without wrapping. An
// empty field gives 0 and leaves the message alone.
int BarraLocalizar::substituiTodos() {
    const QString texto = procura_->text();
    if (texto.isEmpty()) return 0;
    QTextDocument::FindFlags f;
    if (maiusculas_->isChecked()) f |= QTextDocument::FindCaseSensitively;
    QTextDocument* doc = editor_->document();
    QTextCursor edicao(doc);
    // The edit block belongs to the document, so the insertions made through c join it and a
    // single undo takes them all back.
    edicao.beginEditBlock();
    int n = 0;
    QTextCursor c(doc);
    // Replacing "a" by "aa" in "aaa" therefore ends after 3 replacements with six letters, instead
    // of looping on its own output.
    while (!(c = doc->find(texto, c, f)).isNull()) {
        c.insertText(troca_->text());  // c ends after the replacement: it is never searched again
        ++n;
    }
    edicao.endEditBlock();
    situacao_->setText(n == 0 ? QStringLiteral("Não encontrado")
                              : QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("substituição")
                                                                          : QStringLiteral("substituições")));
    return n;
}

// Esc is consumed here and goes no further; other keys go to the base class, which lets them pass
// on to the parent.
void BarraLocalizar::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        hide();
        editor_->setFocus();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace brivox::ui
