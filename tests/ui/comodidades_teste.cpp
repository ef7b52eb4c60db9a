// The editor's comforts inside the main window: marks and clickable messages after an assembly,
// colours that follow the selector, zoom, the Editar items and the message pane's keys.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include "janela_de_teste.hpp"
#include "ui/editor.hpp"
#include "ui/localizar.hpp"
#include "ui/painelmensagens.hpp"

using namespace brivox::ui;

namespace {
// Lines count from 1 and blocks from 0, hence the subtraction. The point is in viewport
// coordinates, so mouse events using it must go to the viewport, not to the widget itself.
QPoint pontoDaLinha(QPlainTextEdit* e, int linha) {
    return e->cursorRect(QTextCursor(e->document()->findBlockByNumber(linha - 1))).center() + QPoint(2, 0);
}
// Reads the formats laid over the block's layout, where a syntax highlighter puts its colours; the
// document's own character formats would not show them. The position counts from 0 and each range
// excludes its end: start 2 and length 3 cover 2, 3 and 4.
bool colorido(QPlainTextEdit* e, int linha, int pos) {
    for (const auto& r : e->document()->findBlockByNumber(linha - 1).layout()->formats())
        if (pos >= r.start && pos < r.start + r.length) return true;
    return false;
}
}  // namespace

// Qt Test calls init and cleanup around each slot, so every test gets its own prepared window and
// may leave text, marks or zoom behind in it. The helpers drive the window through real key and
// mouse events, and the checks read the widgets back.
class TesteComodidades : public QObject {
    Q_OBJECT

    JanelaDeTeste t;

    // Looked up on each call instead of kept, because the zoom test destroys the window and opens
    // another; a stored pointer would dangle.
    EditorFonte* editor() const { return t.janela->findChild<EditorFonte*>(); }
    PainelMensagens* painel() const { return t.janela->findChild<PainelMensagens*>(); }
    QAction* acao(const char* nome) const { return t.janela->findChild<QAction*>(QString::fromLatin1(nome)); }
    // The mnemonic's '&' is taken out of a copy of the text before comparing. With no match the
    // result is null.
    QPushButton* botaoMontar() const {
        for (QPushButton* b : t.janela->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Executar Montagem")) return b;
        return nullptr;
    }
    QString status(const char* nome) const { return t.filho<QLabel>(nome)->text(); }
    // A click, not setChecked, so that the selector reacts as it does for a user. A name that
    // matches no button changes nothing, and the test goes on with the machine already chosen.
    void escolheMaquina(const QString& nome) {
        for (QRadioButton* r : t.janela->findChildren<QRadioButton*>())
            if (r->text().remove(QLatin1Char('&')) == nome) QTest::mouseClick(r, Qt::LeftButton);
    }
    void digitaLinhas(const QStringList& linhas) {
        editor()->setFocus();
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (i > 0) QTest::keyClick(editor(), Qt::Key_Return);
            // Enter keeps the indentation: start each line from its own first column.
            QTest::keyClick(editor(), Qt::Key_Home);
            // Selecting the rest of the line makes the first key typed replace the indentation
            // Enter brought along. Without this, "  XYZ R1" typed after "  NOP" would start with
            // four spaces.
            QTextCursor c = editor()->textCursor();
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            editor()->setTextCursor(c);
            QTest::keyClicks(editor(), linhas[i]);
        }
    }

private slots:
    void init() {
        t.prepara();
        QVERIFY(editor() && painel());
    }
    void cleanup() { t.desfaz(); }

    void montagemComErrosMarcaLinhasEMensagemLevaALinha() {
        escolheMaquina(QStringLiteral("Virlo"));
        digitaLinhas(
            {QStringLiteral("  NOP"), QStringLiteral("  XYZ R1"), QStringLiteral("NOP: HLT"), QStringLiteral("  HLT")});
        QCOMPARE(editor()->blockCount(), 4);
        QTest::mouseClick(botaoMontar(), Qt::LeftButton);
        const auto mensagens = painel()->mensagens();
        QVERIFY(!mensagens.empty());
        QCOMPARE(editor()->marcaDaLinha(1), TipoMarca::nenhuma);
        QCOMPARE(editor()->marcaDaLinha(2), TipoMarca::erro);
        QCOMPARE(editor()->marcaDaLinha(3), TipoMarca::aviso);
        QCOMPARE(editor()->marcaDaLinha(4), TipoMarca::nenhuma);
        // The mark's text is the message's, without its number and kind.
        QVERIFY(!editor()->mensagensDaLinha(2).isEmpty());
        QVERIFY(painel()->toPlainText().contains(editor()->mensagensDaLinha(2)));

        // Stays 0 if no message starts with the wanted prefix; the pane's lines are counted from
        // 1, so 0 can't be a real one.
        int linhaDoErro = 0;
        for (int i = 0; i < painel()->blockCount(); ++i)
            if (painel()->document()->findBlockByNumber(i).text().startsWith(QStringLiteral("2 (ERRO)")))
                linhaDoErro = i + 1;
        QVERIFY(linhaDoErro > 0);
        // A widget has the keyboard focus only in an active window, so the hasFocus checks below
        // depend on this wait.
        t.janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.janela.get()));
        // Enter on a message hands the keyboard to the editor at its line, as a click does: the next
        // keys are typed there, not lost in the pane.
        painel()->setFocus();
        QTextCursor noPainel(painel()->document()->findBlockByNumber(linhaDoErro - 1));
        painel()->setTextCursor(noPainel);
        QTest::keyClick(painel(), Qt::Key_Return);
        QCOMPARE(editor()->textCursor().blockNumber(), 1);
        QVERIFY(editor()->hasFocus());
        // The keys go to whichever widget has the focus, not to the editor by name, so a focus
        // left in the pane would make the text check below fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QCOMPARE(editor()->document()->findBlockByNumber(1).text(), QStringLiteral("  XYZ R12"));
        // Takes back the "2" just typed: the selection check after the click expects the line as
        // it was.
        editor()->undo();
        QCOMPARE(status("statusLinha"), QStringLiteral("Linha: 2"));  // the status bar follows the caret
        editor()->vaiParaLinha(4);
        QTest::mouseClick(painel()->viewport(), Qt::LeftButton, {}, pontoDaLinha(painel(), linhaDoErro));
        QCOMPARE(editor()->textCursor().blockNumber(), 1);
        QCOMPARE(editor()->textCursor().selectedText(), QStringLiteral("  XYZ R1"));
        QVERIFY(editor()->hasFocus());

        // The line mended: its mark goes at once, the others stay; the next assembly marks anew.
        editor()->vaiParaLinha(2);
        // Relies on vaiParaLinha leaving the whole line selected, so that typing replaces it. Were
        // it only to move the caret, the old instruction would remain and the last assembly would
        // mark the line again.
        QTest::keyClicks(editor(), QStringLiteral("  NOP"));
        // Retried for a while, since the mark may go only after the event loop has run.
        QTRY_COMPARE(editor()->marcaDaLinha(2), TipoMarca::nenhuma);
        QCOMPARE(editor()->marcaDaLinha(3), TipoMarca::aviso);
        editor()->vaiParaLinha(3);
        QTest::keyClicks(editor(), QStringLiteral("FIM: HLT"));
        QTRY_COMPARE(editor()->marcaDaLinha(3), TipoMarca::nenhuma);
        QTest::mouseClick(botaoMontar(), Qt::LeftButton);
        for (int l = 1; l <= 4; ++l) QCOMPARE(editor()->marcaDaLinha(l), TipoMarca::nenhuma);
    }

    void coresSeguemOSeletor() {
        digitaLinhas({QStringLiteral("  MOV R1, R2")});
        escolheMaquina(QStringLiteral("Virlo"));
        // Position 2 is the M of MOV, after the two spaces. The text isn't touched between
        // choices, so each change of colour comes from the selector alone, and the last choice
        // shows that colouring also comes back.
        QVERIFY(colorido(editor(), 1, 2));
        escolheMaquina(QStringLiteral("Pelvo"));
        QVERIFY(!colorido(editor(), 1, 2));
        escolheMaquina(QStringLiteral("Kostil"));
        QVERIFY(!colorido(editor(), 1, 2));
        escolheMaquina(QStringLiteral("Virlo"));
        QVERIFY(colorido(editor(), 1, 2));
    }

    void zoomDoEditorEDoPainelJuntosELembrado() {
        // Sizes are compared with the starting ones, not with fixed numbers. pixelSize gives -1
        // for a font set in points, so both widgets need fonts set in pixels.
        const int e0 = editor()->font().pixelSize(), p0 = painel()->font().pixelSize();
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(editor(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(editor()->font().pixelSize(), e0 + 2);
        QCOMPARE(painel()->font().pixelSize(), p0 + 2);
        QTest::keyClick(editor(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(editor()->font().pixelSize(), e0 + 1);
        const QPointF meio(10, 10);
        // A wheel notch is 120 units, so 240 is two steps up: from e0 + 1 to e0 + 3. The event
        // goes to the pane, yet the editor must grow too.
        QWheelEvent roda(meio, painel()->viewport()->mapToGlobal(meio), QPoint(), QPoint(0, 240), Qt::NoButton,
                         Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(painel()->viewport(), &roda);
        QCOMPARE(editor()->font().pixelSize(), e0 + 3);
        // What is stored is the distance from the default size, +2 - 1 + 2 = 3, not a size in
        // pixels.
        QCOMPARE(QSettings().value(QStringLiteral("editor/zoom")).toInt(), 3);

        // The next run starts at the size left.
        t.janela.reset();
        // The old window is gone by now, so the new one can know the zoom only from the settings.
        t.abreJanela();
        QCOMPARE(editor()->font().pixelSize(), e0 + 3);
        QCOMPARE(painel()->font().pixelSize(), p0 + 3);
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(editor()->font().pixelSize(), e0);
        QCOMPARE(painel()->font().pixelSize(), p0);
    }

    void itensDeEditarComFigurasEAtalhos() {
        QMenu* editar = nullptr;
        // The menu's title is compared with its '&' in place, unlike the items' texts further
        // down.
        for (QAction* a : t.janela->menuBar()->actions())
            if (a->text() == QStringLiteral("&Editar")) editar = a->menu();
        QVERIFY(editar);
        struct Item {
            const char* texto;
            QKeySequence atalho;
        };
        const Item esperados[] = {{"Desfazer", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                                  {"Refazer", QKeySequence(Qt::CTRL | Qt::Key_Y)},
                                  {"Selecionar Tudo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
                                  {"Localizar", QKeySequence(Qt::CTRL | Qt::Key_F)},
                                  {"Substituir", QKeySequence(Qt::CTRL | Qt::Key_H)}};
        for (const Item& e : esperados) {
            QAction* achada = nullptr;
            for (QAction* a : editar->actions())
                if (a->text().remove(QLatin1Char('&')) == QString::fromUtf8(e.texto)) achada = a;
            QVERIFY2(achada, e.texto);
            QCOMPARE(achada->shortcut(), e.atalho);
        }
        // Separators are in actions() too and have no icon, so they are passed over.
        for (QAction* a : editar->actions())
            if (!a->isSeparator()) QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
    }

    void desfazerRefazerELocalizarPeloTeclado() {
        digitaLinhas({QStringLiteral("  LDA X")});
        // The whole typed run counts as one undo step: a single Ctrl+Z must empty the editor, and
        // a single Ctrl+Y bring all of it back.
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(editor()->toPlainText().isEmpty());
        QTest::keyClick(editor(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor()->toPlainText(), QStringLiteral("  LDA X"));

        QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
        auto* barra = t.janela->findChild<BarraLocalizar*>();
        QVERIFY(barra && barra->isVisible());
        auto* campo = barra->findChild<QLineEdit*>(QStringLiteral("campoLocalizar"));
        QVERIFY(campo->hasFocus());
        QVERIFY(!barra->findChild<QLineEdit*>(QStringLiteral("campoSubstituir"))->isVisible());
        // Typed in lower case on purpose: the search must find "LDA" without regard to case.
        QTest::keyClicks(campo, QStringLiteral("lda"));
        QTest::keyClick(campo, Qt::Key_Return);
        QCOMPARE(editor()->textCursor().selectedText(), QStringLiteral("LDA"));
        QCOMPARE(status("statusLinha"), QStringLiteral("Linha: 1"));
        // The match takes positions 2 to 4 counted from 0, so the caret stands at 5, shown as
        // column 6.
        QCOMPARE(status("statusColuna"), QStringLiteral("Coluna: 6"));  // the caret after the match
        QTest::keyClick(campo, Qt::Key_Escape);
        QVERIFY(editor()->hasFocus());
        // The bar found earlier is used again: Ctrl+H must show the replace field in that same
        // object.
        QTest::keyClick(editor(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(barra->findChild<QLineEdit*>(QStringLiteral("campoSubstituir"))->isVisible());
    }

    // Ctrl+H, the word, Tab, its replacement: Tab leads from the find field to the replace field, so
    // what is typed next is the replacement; then to the buttons, "Próximo" first.
    void barraDeSubstituirNaOrdemDoTeclado() {
        digitaLinhas({QStringLiteral("  LDA X"), QStringLiteral("  STA X")});
        QTest::keyClick(editor(), Qt::Key_H, Qt::ControlModifier);
        auto* barra = t.janela->findChild<BarraLocalizar*>();
        QVERIFY(barra && barra->isVisible());
        // From here on keys go to the focused widget, as a user's would, so a wrong tab order puts
        // text in the wrong field or stops at the wrong button.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), barra->findChild<QLineEdit*>(QStringLiteral("campoSubstituir")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Y"));
        const char* const botoes[] = {"&Próximo", "A&nterior", "Su&bstituir", "Substituir &Todos"};
        for (const char* texto : botoes) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* botao = qobject_cast<QPushButton*>(QApplication::focusWidget());
            QVERIFY(botao != nullptr);
            QCOMPARE(botao->text(), QString::fromUtf8(texto));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(editor()->toPlainText(), QStringLiteral("  LDA Y\n  STA Y"));
    }

    // Ctrl+A stays "Abrir" in the editor; "Selecionar Tudo" has Ctrl+Shift+A.
    void selecionarTudoSemTomarOAbrir() {
        digitaLinhas({QStringLiteral("  LDA X"), QStringLiteral("  HLT")});
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        // selectedText joins lines with QChar::ParagraphSeparator, not with a newline, so the
        // expected text needs it too.
        QCOMPARE(editor()->textCursor().selectedText(),
                 QStringLiteral("  LDA X") + QChar::ParagraphSeparator + QStringLiteral("  HLT"));
        QCOMPARE(t.dialogos->vezesAbrir, 0);
        // The answer must be in place before the key, as the count is checked straight after it,
        // with no wait.
        t.dialogos->respostas = {DialogosFalsos::Resposta::Nao};
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(t.dialogos->vezesAbrir, 1);
    }

    // The pane's text takes the palette's colour: a dark palette gets light text, not black.
    void painelSegueAPaleta() {
        // Starts from a copy of the current palette so that only two colours change. It is set on
        // the window, not on the pane, which has to inherit it; a text colour fixed on the pane
        // itself would fail the check.
        QPalette escura = t.janela->palette();
        escura.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        escura.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
        t.janela->setPalette(escura);
        QCOMPARE(painel()->palette().color(QPalette::Text), QColor(0xE0, 0xE0, 0xE0));
    }

    void ctrlCCopiaDoPainelETabSai() {
        QTest::mouseClick(botaoMontar(), Qt::LeftButton);  // any text; the pane gets its line
        // Without text in the pane, the clipboard comparison could pass with both sides empty.
        QVERIFY(!painel()->toPlainText().isEmpty());
        painel()->setFocus();
        painel()->selectAll();
        QTest::keyClick(painel(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), painel()->toPlainText());
        // Tab must move the focus on, or someone using only the keyboard would be held in the
        // pane.
        QTest::keyClick(painel(), Qt::Key_Tab);
        QVERIFY(!painel()->hasFocus());
    }
};

// QTEST_MAIN supplies main and the application object that widgets need. As the Q_OBJECT class
// lives in a .cpp file, its moc code has to be included after it.
QTEST_MAIN(TesteComodidades)
#include "comodidades_teste.moc"
