// The editor's comforts, driven through real keys, clicks and wheel turns: the margin, the caret
// line, indentation, the assembly's marks, the message pane, syntax colours, find and replace,
// and zoom.
#include <QApplication>
#include <QLabel>
#include <cmath>
#include <QCheckBox>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

#include "base/texto.hpp"
#include "montagem/montador.hpp"
#include "ui/editor.hpp"
#include "ui/localizar.hpp"
#include "ui/numeracao.hpp"
#include "ui/painelmensagens.hpp"
#include "ui/realce.hpp"

using namespace brivox;
using namespace brivox::ui;

namespace {
// The point of a typed line's first character, in the viewport's coordinates.
QPoint pontoDaLinha(QPlainTextEdit* e, int linha) {
    // Typed lines count from 1 and blocks from 0, hence the minus one. The same helper serves the
    // message pane, where the "line" is a row of the pane and not the source line a message names.
    QTextCursor c(e->document()->findBlockByNumber(linha - 1));
    // The centre of the caret's rectangle is half way down the row, so a click there cannot fall
    // on a neighbouring row; the two pixels move it off the caret and onto the first character.
    return e->cursorRect(c).center() + QPoint(2, 0);
}

// Foreground of the character at pos of the typed line, as the highlighter left it.
QColor corEm(QPlainTextEdit* e, int linha, int pos) {
    const QTextBlock b = e->document()->findBlockByNumber(linha - 1);
    // A syntax highlighter leaves its colours in the block's layout, not in the document's own
    // character formats, so they have to be read from here. Each range is half open: start 2 with
    // length 3 covers positions 2, 3 and 4.
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
        if (pos >= r.start && pos < r.start + r.length) return r.format.foreground().color();
    // An invalid colour means that no range covers the position. It compares equal to a plain
    // QColor(), which the colour tests use for "no colour of its own".
    return {};
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double luminancia(const QColor& c) {
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}
// Contrast ratio from 1 (equal colours) to 21 (black on white: 1.05 / 0.05). The lighter colour is
// always put on top, so the order of the arguments does not matter.
double contraste(const QColor& a, const QColor& b) {
    const double x = luminancia(a) + 0.05, y = luminancia(b) + 0.05;
    return x > y ? x / y : y / x;
}

// Turns the wheel over the middle of the widget with Ctrl held. The angle is in eighths of a
// degree, so 120 is one notch of a common wheel and a negative value turns it back. sendEvent
// delivers before it returns, so the caller can check the result at once.
void rodaComCtrl(QWidget* alvo, int angulo) {
    const QPointF p(alvo->width() / 2.0, alvo->height() / 2.0);
    QWheelEvent roda(p, alvo->mapToGlobal(p), QPoint(), QPoint(0, angulo), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &roda);
}
}  // namespace

// Qt Test calls init and cleanup around each test function and each of its data rows, so text,
// marks, undo steps and zoom never pass from one to the next. The clipboard is the exception: it
// belongs to the application.
class TesteEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> janela;
    // These four are borrowed pointers. The layout hands the editor, the bar and the pane to the
    // window, and the highlighter hangs from the editor's document, so all of them die with the
    // window and must not be used after cleanup.
    EditorFonte* editor = nullptr;
    PainelMensagens* painel = nullptr;
    BarraLocalizar* barra = nullptr;
    RealceSintaxe* realce = nullptr;

    // Goes through key events, so whatever the editor does on a key happens here too; setPlainText
    // replaces the whole text without any key.
    void digita(const QString& texto) { QTest::keyClicks(editor, texto); }
    // Counts from 1, as the margin does. A line past the end gives an empty string, the same as an
    // empty line, so a test that cares must check blockCount as well.
    QString linha(int n) const { return editor->document()->findBlockByNumber(n - 1).text(); }
    int linhaDoCursor() const { return editor->textCursor().blockNumber() + 1; }

private slots:
    void init() {
        janela = std::make_unique<QWidget>();
        auto* coluna = new QVBoxLayout(janela.get());
        editor = new EditorFonte;
        editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        painel = new PainelMensagens;
        barra = new BarraLocalizar(editor);
        coluna->addWidget(editor, 3);
        coluna->addWidget(barra);
        coluna->addWidget(painel, 1);
        realce = new RealceSintaxe(editor->document(), 2);
        // The pane knows nothing of the editor: it only signals the chosen line, and this
        // connection does the jump. Without it the click and Enter tests would leave the caret
        // where it was.
        connect(painel, &PainelMensagens::linhaEscolhida, editor, [this](int linha) { editor->vaiParaLinha(linha); });
        janela->resize(600, 500);
        janela->show();
        // Caret rectangles, wrapping and focus are only dependable once the window is on screen
        // with its final size, and nearly every test leans on one of them. A failure here makes Qt
        // Test skip the test itself.
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        editor->setFocus();
    }
    void cleanup() { janela.reset(); }

    void numerosContamLinhasDigitadasNaoLinhasNaTela() {
        // The first typed line wraps over several display lines; the second number must stand
        // beside the second typed line, with nothing drawn beside the wrapped part of the first.
        editor->setPlainText(QString(400, QLatin1Char('x')) + QStringLiteral("\nNOP"));
        const QTextBlock b1 = editor->document()->firstBlock();
        // Guards the test's own premise: if the 400 characters did not wrap into at least three
        // rows, there would be no wrapped part to look at and the check for ink would prove
        // nothing.
        QVERIFY(b1.layout()->lineCount() >= 3);
        QCOMPARE(editor->blockCount(), 2);
        QTest::qWait(20);
        const QImage m = editor->margem()->grab().toImage();
        const int alturaLinha = editor->fontMetrics().height();
        const int topo2 = editor->cursorRect(QTextCursor(b1.next())).top();
        // The margin's bottom row serves as the blank colour, since two typed lines fill only the
        // top of the window. Any pixel of another colour then counts as ink.
        const QColor fundo = m.pixelColor(1, m.height() - 1);
        auto temTinta = [&](int y) {
            for (int x = 0; x < m.width(); ++x)
                if (m.pixelColor(x, y) != fundo) return true;
            return false;
        };
        bool tintaNoMeio = false, tintaNaSegunda = false;
        // Looks only at the rows between the first display row, which rightly holds number 1, and
        // the top of the second typed line. The pixel left out at each end keeps the edges of the
        // digits on either side from counting.
        for (int y = alturaLinha + 1; y < topo2 - 1; ++y) tintaNoMeio |= temTinta(y);
        for (int y = topo2; y < topo2 + alturaLinha; ++y) tintaNaSegunda |= temTinta(y);
        QVERIFY(!tintaNoMeio);
        QVERIFY(tintaNaSegunda);
    }

    void margemCresceComOsDigitosEOTextoFicaAoLado() {
        // Width with an empty text, as the base to compare with. Since 12,000 lines need five
        // digits and the test asks for two digits of growth, the margin must begin with room for
        // no more than three.
        const int tresDigitos = editor->margem()->larguraTotal();
        QStringList muitas;
        for (int i = 0; i < 12000; ++i) muitas << QStringLiteral("NOP");
        editor->setPlainText(muitas.join(QLatin1Char('\n')));
        const int cincoDigitos = editor->margem()->larguraTotal();
        QVERIFY(cincoDigitos >= tresDigitos + 2 * editor->fontMetrics().horizontalAdvance(QLatin1Char('9')));
        QVERIFY(editor->viewport()->geometry().left() >= editor->margem()->geometry().right());
    }

    void linhaDoCursorDestacada() {
        digita(QStringLiteral("NOP"));
        QTest::keyClick(editor, Qt::Key_Return);
        digita(QStringLiteral("HLT"));
        QTest::keyClick(editor, Qt::Key_Up);
        // The editor keeps the caret's line and the marks' underlines in one list of extra
        // selections; the full-width property tells the first from the others. Gives the line
        // counted from 1, or 0 when none is highlighted.
        auto destaqueDaLinha = [&] {
            for (const auto& s : editor->extraSelections())
                if (s.format.boolProperty(QTextFormat::FullWidthSelection)) return s.cursor.blockNumber() + 1;
            return 0;
        };
        QCOMPARE(destaqueDaLinha(), 1);
        QTest::keyClick(editor, Qt::Key_Down);
        QCOMPARE(destaqueDaLinha(), 2);
    }

    void enterMantemOsBrancosDoInicio_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<QString>("segunda");
        QTest::newRow("espaços") << "    MOV R1, R2" << 14 << "    MOV R1, R2"
                                 << "    ";
        QTest::newRow("tab e espaço") << "\t MOV R1, R2" << 12 << "\t MOV R1, R2"
                                      << "\t ";
        QTest::newRow("rótulo sem recuo") << "INICIO: NOP" << 11 << "INICIO: NOP"
                                          << "";
        // Caret inside the indentation: only the blanks before it are repeated.
        QTest::newRow("no meio do recuo") << "    NOP" << 2 << "  "
                                          << "    NOP";
        // A line of blanks only is no special case: its three blanks are repeated below and are
        // not trimmed from the line left behind.
        QTest::newRow("linha em branco") << "   " << 3 << "   "
                                         << "   ";
    }
    void enterMantemOsBrancosDoInicio() {
        QFETCH(QString, texto);
        QFETCH(int, caret);
        QFETCH(QString, primeira);
        QFETCH(QString, segunda);
        editor->setPlainText(texto);
        QTextCursor c = editor->textCursor();
        c.setPosition(caret);
        editor->setTextCursor(c);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(linha(1), primeira);
        QCOMPARE(linha(2), segunda);
        QCOMPARE(editor->textCursor().blockNumber(), 1);
        // One undo takes back the new line and its blanks together.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), texto);
    }

    void enterNaoPoeBrancosSobreASelecao() {
        editor->setPlainText(QStringLiteral("  ADD R1, R2"));
        QTextCursor c = editor->textCursor();
        c.setPosition(6);
        c.setPosition(12, QTextCursor::KeepAnchor);  // "R1, R2" replaced by the line break
        editor->setTextCursor(c);
        QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
        // QPlainTextEdit's own Shift+Enter puts in a line separator, which stays inside the same
        // block and would not count as a typed line. Two blocks show that the editor makes a real
        // line break of it.
        QCOMPARE(editor->blockCount(), 2);
        QCOMPARE(linha(1), QStringLiteral("  ADD "));
        QCOMPARE(linha(2), QStringLiteral("  "));
    }

    void marcasDaMontagem() {
        editor->setPlainText(QStringLiteral("NOP\nMOV R9, R1\nADD X\nHLT"));
        editor->marcaLinhas({{2, TipoMarca::aviso, QStringLiteral("primeiro")},
                             {2, TipoMarca::erro, QStringLiteral("segundo")},
                             {3, TipoMarca::aviso, QStringLiteral("só aviso")},
                             {99, TipoMarca::erro, QStringLiteral("linha que não há")}});
        QCOMPARE(editor->marcaDaLinha(1), TipoMarca::nenhuma);
        QCOMPARE(editor->marcaDaLinha(2), TipoMarca::erro);  // an error outweighs a warning
        QCOMPARE(editor->marcaDaLinha(3), TipoMarca::aviso);
        // Both messages are kept, in the order they were given, though only the graver kind shows
        // as the line's mark.
        QCOMPARE(editor->mensagensDaLinha(2), QStringLiteral("primeiro\nsegundo"));
        int sublinhadas = 0;
        for (const auto& s : editor->extraSelections())
            if (s.format.underlineStyle() == QTextCharFormat::WaveUnderline) ++sublinhadas;
        QCOMPARE(sublinhadas, 2);

        // The tooltip over the mark, through a real help event on the margin.
        const QPoint sobreMarca(3, pontoDaLinha(editor, 2).y());
        QHelpEvent ajuda(QEvent::ToolTip, sobreMarca, editor->margem()->mapToGlobal(sobreMarca));
        QApplication::sendEvent(editor->margem(), &ajuda);
        // The hint about F1 is added by the tooltip alone; mensagensDaLinha gave just the two
        // messages above. The comparison is retried because a tooltip need not appear at the
        // moment the event is sent.
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("primeiro\nsegundo\n(F1 na mensagem: ajuda)"));

        // A new line above moves the marks with their lines; colours changing keep them.
        QTextCursor c(editor->document());
        editor->setTextCursor(c);
        QTest::keyClick(editor, Qt::Key_Return);
        realce->defineMaquina(0);
        QCOMPARE(editor->marcaDaLinha(3), TipoMarca::erro);
        QCOMPARE(editor->marcaDaLinha(4), TipoMarca::aviso);

        // Editing a marked line takes its mark and underline away, and only its own.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, pontoDaLinha(editor, 3));
        QTest::keyClick(editor, Qt::Key_End);
        digita(QStringLiteral(" ; ok"));
        // Retried while events run, so the editor is free to drop the mark after the key event
        // instead of within it.
        QTRY_COMPARE(editor->marcaDaLinha(3), TipoMarca::nenhuma);
        QCOMPARE(editor->marcaDaLinha(4), TipoMarca::aviso);
        sublinhadas = 0;
        for (const auto& s : editor->extraSelections())
            if (s.format.underlineStyle() == QTextCharFormat::WaveUnderline) ++sublinhadas;
        QCOMPARE(sublinhadas, 1);

        // Enter at the very start of a marked line: the mark goes down with the line's text.
        editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(3)));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(editor->marcaDaLinha(5), TipoMarca::aviso);
        QCOMPARE(editor->marcaDaLinha(4), TipoMarca::nenhuma);
        QCOMPARE(editor->mensagensDaLinha(5), QStringLiteral("só aviso"));

        editor->limpaMarcas();
        QCOMPARE(editor->marcaDaLinha(5), TipoMarca::nenhuma);
    }

    // The pane shows the engine's lines and keeps each one's fields: nothing reads a line back, so
    // a text that looks like a message, or that holds a break of its own, is taken as it is.
    void painelGuardaOsCamposDeCadaMensagem() {
        Diagnosticos d;
        erro(d, CodigoMensagem::operacaoNaoIdentificada, 12, "Operação não identificada: XYZ"_w);
        aviso(d, CodigoMensagem::simboloEhMnemonico, 3, "7 (ERRO) - parece\rmensagem");
        erro(d, CodigoMensagem::usoSimboloIncorreto, 40, "a - b");
        nota(d, CodigoMensagem::codigoGerado, linhaSucesso());
        painel->mostra(d.mensagens);
        QCOMPARE(painel->toPlainText().split(QLatin1Char('\n')).first(),
                 QStringLiteral("12 (ERRO) - Operação não identificada: XYZ"));

        const auto ms = painel->mensagens();
        // Four entries went in, but the closing note is not in this list. The pane still ties it
        // to its block, as the lookup of the last block shows. The order is that of arrival, 12,
        // 3, 40, not sorted by line.
        QCOMPARE(ms.size(), 3u);
        QCOMPARE(ms[1].linha, 3);
        QCOMPARE(ms[1].tipo, TipoMarca::aviso);
        QCOMPARE(ms[1].codigo, CodigoMensagem::simboloEhMnemonico);
        QCOMPARE(ms[2].texto, QStringLiteral("a - b"));
        // Every block of the pane belongs to the message whose line it is part of.
        const int blocos = painel->document()->blockCount();
        // The carriage return may take a block of its own, so the number of blocks is not fixed.
        // That is why the later messages are looked up by counting back from the end.
        QVERIFY(blocos >= 4);
        QCOMPARE(painel->mensagemDoBloco(0)->linha, 12);
        QCOMPARE(painel->mensagemDoBloco(blocos - 2)->linha, 40);
        QCOMPARE(painel->mensagemDoBloco(blocos - 1)->codigo, CodigoMensagem::codigoGerado);
        QVERIFY(painel->mensagemDoBloco(blocos) == nullptr);

        painel->acrescentaFalha(QStringLiteral("falhou"), CodigoMensagem::gravacaoArquivo);
        QCOMPARE(painel->mensagemDoBloco(painel->document()->blockCount() - 1)->codigo,
                 CodigoMensagem::gravacaoArquivo);
        painel->limpa();
        QVERIFY(painel->mensagens().empty());
        // A document is never without a block, so block 0 is still there after clearing; it just
        // belongs to no message.
        QVERIFY(painel->mensagemDoBloco(0) == nullptr);
    }

    void cliqueEEnterNaMensagemLevamALinha() {
        QStringList fonte;
        // Each line has its own label, so the selected text proves which line was reached, and not
        // only that some line was.
        for (int i = 1; i <= 200; ++i) fonte << QStringLiteral("L%1: NOP").arg(i);
        editor->setPlainText(fonte.join(QLatin1Char('\n')));
        Diagnosticos d;
        erro(d, CodigoMensagem::numeroInvalido, 150, "um");
        aviso(d, CodigoMensagem::ponteiro8Bits, 7, "dois");
        nota(d, CodigoMensagem::codigoGerado, linhaSucesso());
        painel->mostra(d.mensagens);

        QTest::mouseClick(painel->viewport(), Qt::LeftButton, {}, pontoDaLinha(painel, 1));
        QCOMPARE(linhaDoCursor(), 150);
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("L150: NOP"));
        QVERIFY(editor->viewport()->rect().contains(editor->cursorRect()));

        // Keyboard: down to the next message, Enter.
        painel->setFocus();
        QTest::keyClick(painel, Qt::Key_Down);
        QTest::keyClick(painel, Qt::Key_Return);
        QCOMPARE(linhaDoCursor(), 7);
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("L7: NOP"));
        QVERIFY(editor->viewport()->rect().contains(editor->cursorRect()));

        // The closing line names no line: the caret stays.
        QTest::mouseClick(painel->viewport(), Qt::LeftButton, {}, pontoDaLinha(painel, 3));
        QCOMPARE(linhaDoCursor(), 7);
    }

    void arrastarNoPainelSelecionaSemIrALinha() {
        editor->setPlainText(QStringLiteral("NOP\nNOP\nNOP"));
        Diagnosticos d;
        erro(d, CodigoMensagem::numeroInvalido, 3, "texto da mensagem");
        painel->mostra(d.mensagens);
        const QPoint de = pontoDaLinha(painel, 1);
        QTest::mousePress(painel->viewport(), Qt::LeftButton, {}, de);
        // Built by hand so that it carries the left button as held, which is what makes the text
        // widget extend a selection while the mouse moves.
        QMouseEvent mover(QEvent::MouseMove, de + QPoint(80, 0), painel->viewport()->mapToGlobal(de + QPoint(80, 0)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(painel->viewport(), &mover);
        QTest::mouseRelease(painel->viewport(), Qt::LeftButton, {}, de + QPoint(80, 0));
        QCOMPARE(linhaDoCursor(), 1);
        QVERIFY(painel->textCursor().hasSelection());

        // Ctrl+C in the pane copies what it has selected.
        painel->setFocus();
        QTest::keyClick(painel, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), painel->textCursor().selectedText());
        // Without this, an empty clipboard and an empty selection would match and the comparison
        // above would pass.
        QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    }

    void tabSaiDoPainel() {
        Diagnosticos d;
        erro(d, CodigoMensagem::numeroInvalido, 1, "x");
        painel->mostra(d.mensagens);
        painel->setFocus();
        QVERIFY(painel->hasFocus());
        QTest::keyClick(painel, Qt::Key_Tab);
        QVERIFY(!painel->hasFocus());
        // Had the pane taken Tab as a character, the text would have changed; focus must move and
        // the message stay as it was.
        QCOMPARE(painel->toPlainText(), QStringLiteral("1 (ERRO) - x"));
    }

    void coresDeUmaLinhaPorMaquina_data() {
        QTest::addColumn<int>("maquina");
        QTest::addColumn<QString>("linha");
        // Pieces of the line and what each must be; "-" for no colour of its own.
        QTest::addColumn<QStringList>("pedacos");
        // Runs in step with the pieces: entry i is the category of piece i. A name must be spelled
        // as in the test's own list of names, or it finds no category.
        QTest::addColumn<QStringList>("categorias");
        QTest::newRow("Pelvo") << 0 << "VOLTA: LDA H1F ; soma" << QStringList{"VOLTA:", "LDA", "H1F", "; soma"}
                               << QStringList{"rotulo", "mnemonico", "numero", "comentario"};
        QTest::newRow("Pelvo não tem registradores")
            << 0 << "  add r1" << QStringList{"add", "r1"} << QStringList{"mnemonico", "-"};
        QTest::newRow("Kostil") << 1 << "  LDR A, #'a'" << QStringList{"LDR", "A", "#", "'a'"}
                                << QStringList{"mnemonico", "registrador", "marca", "texto"};
        QTest::newRow("Kostil modo") << 1 << "  STR B, 10, X" << QStringList{"STR", "B", "10", "X"}
                                     << QStringList{"mnemonico", "registrador", "numero", "registrador"};
        QTest::newRow("Virlo") << 2 << "  MOV -(R1), 4(R7)" << QStringList{"MOV", "-", "(", "R1", ")", "4", "R7"}
                               << QStringList{"mnemonico", "marca",  "marca",      "registrador",
                                              "marca",     "numero", "registrador"};
        QTest::newRow("Virlo autoincremento e imediato")
            << 2 << "  ADD #H10, (R2)+ ; x" << QStringList{"ADD", "#", "H10", "R2", ")+", "; x"}
            << QStringList{"mnemonico", "marca", "numero", "registrador", "marca", "comentario"};
        QTest::newRow("Virlo expressão não é marca")
            << 2 << "  JMP ALFA+2" << QStringList{"JMP", "ALFA+2"} << QStringList{"mnemonico", "-"};
        QTest::newRow("diretiva com ponto e vírgula entre aspas")
            << 2 << "DADOS: DAB 'a;b', 'c' ; fim" << QStringList{"DADOS:", "DAB", "'a;b'", "'c'", "; fim"}
            << QStringList{"rotulo", "diretiva", "texto", "texto", "comentario"};
        QTest::newRow("Torvik não subtrai") << 3 << "  SUB 5" << QStringList{"SUB", "5"} << QStringList{"-", "numero"};
        QTest::newRow("Torvik") << 3 << "  hlt" << QStringList{"hlt"} << QStringList{"mnemonico"};
    }
    void coresDeUmaLinhaPorMaquina() {
        QFETCH(int, maquina);
        QFETCH(QString, linha);
        QFETCH(QStringList, pedacos);
        QFETCH(QStringList, categorias);
        // The position in this list is turned straight into a Categoria, so the order has to
        // follow that enum; a category added in the middle there must be added at the same place
        // here.
        const QStringList nomes{"mnemonico", "diretiva", "registrador", "marca",
                                "numero",    "texto",    "rotulo",      "comentario"};
        realce->defineMaquina(maquina);
        editor->setPlainText(linha);
        qsizetype de = 0;
        for (qsizetype i = 0; i < pedacos.size(); ++i) {
            // Each search starts where the last piece ended, so repeated signs are told apart. In
            // "  MOV -(R1), 4(R7)" the pieces are found at 2, 6, 7, 8, 10, 13 and 15. What lies
            // between them, such as the comma, is not checked.
            const qsizetype pos = linha.indexOf(pedacos[i], de);
            QVERIFY2(pos >= 0, qPrintable(pedacos[i]));
            de = pos + pedacos[i].size();
            const QColor esperada = categorias[i] == QLatin1String("-")
                                        ? QColor()
                                        : realce->formato(Categoria(nomes.indexOf(categorias[i]))).foreground().color();
            // Checks every character of the piece, so one that is coloured only in part fails too.
            for (qsizetype k = pos; k < de; ++k)
                QVERIFY2(corEm(editor, 1, int(k)) == esperada,
                         qPrintable(pedacos[i] + QLatin1Char(' ') + categorias[i]));
        }
    }

    void trocaDeMaquinaRecolore() {
        realce->defineMaquina(0);
        editor->setPlainText(QStringLiteral("  MOV R1, R2"));
        editor->document()->setModified(false);
        // Position 2 is the M of MOV, after the two blanks. Machine 0 has no such mnemonic, so the
        // colour that appears after the change can only come from recolouring, as the text is not
        // touched again.
        QCOMPARE(corEm(editor, 1, 2), QColor());
        realce->defineMaquina(2);
        QCOMPARE(corEm(editor, 1, 2), realce->formato(Categoria::mnemonico).foreground().color());
        // Colours are no edit: nothing to save, nothing to undo.
        QVERIFY(!editor->document()->isModified());
        QVERIFY(!editor->document()->isUndoAvailable());
    }

    void coresLegiveisEmFundoClaroEEscuro() {
        for (bool escuro : {false, true}) {
            realce->defineFundoEscuro(escuro);
            const QColor fundo = escuro ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white);
            for (int c = 0; c < int(Categoria::total); ++c) {
                // With a limit of 3, a colour on white may have a luminance of at most 1.05 / 3 -
                // 0.05 = 0.30. The dark grey has about 0.013, so a colour on it needs at least
                // 0.139. Hence a set of colours for each background.
                const double r = contraste(realce->formato(Categoria(c)).foreground().color(), fundo);
                QVERIFY2(r >= 3.0, qPrintable(QStringLiteral("categoria %1 fundo %2: %3").arg(c).arg(escuro).arg(r)));
            }
        }
    }

    void localizarComVoltaAoInicio() {
        editor->setPlainText(QStringLiteral("mov r1, r2\nNOP\nMOV R3, R4"));
        QTextCursor fim(editor->document());
        fim.movePosition(QTextCursor::End);
        editor->setTextCursor(fim);
        barra->abreLocalizar();
        QVERIFY(barra->isVisible());
        auto* campo = barra->findChild<QLineEdit*>(QStringLiteral("campoLocalizar"));
        QVERIFY(campo->hasFocus());
        QTest::keyClicks(campo, QStringLiteral("mov"));
        QTest::keyClick(campo, Qt::Key_Return);  // from the end: around to line 1
        QCOMPARE(linhaDoCursor(), 1);
        QTest::keyClick(campo, Qt::Key_Return);
        // Finds "MOV R3, R4" from a search for "mov": until the box is ticked, upper and lower
        // case are the same.
        QCOMPARE(linhaDoCursor(), 3);
        QVERIFY(barra->localizaAnterior());
        QCOMPARE(linhaDoCursor(), 1);

        barra->findChild<QCheckBox*>()->setChecked(true);
        QVERIFY(barra->localizaProximo());
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("mov"));
        campo->setText(QStringLiteral("xyz"));
        QVERIFY(!barra->localizaProximo());
        QVERIFY(barra->findChildren<QLabel*>().size() > 0);
        bool disse = false;
        for (QLabel* l : barra->findChildren<QLabel*>()) disse |= l->text() == QStringLiteral("Não encontrado");
        QVERIFY(disse);

        QTest::keyClick(campo, Qt::Key_Escape);
        QVERIFY(!barra->isVisible());
        QVERIFY(editor->hasFocus());
    }

    void substituirUmETodosNumPassoDeDesfazer() {
        const QString original = QStringLiteral("LDA X\nlda Y\nSTA X");
        editor->setPlainText(original);
        barra->abreSubstituir();
        barra->findChild<QLineEdit*>(QStringLiteral("campoLocalizar"))->setText(QStringLiteral("lda"));
        auto* troca = barra->findChild<QLineEdit*>(QStringLiteral("campoSubstituir"));
        QVERIFY(troca->isVisible());
        troca->setText(QStringLiteral("LDB"));
        QVERIFY(barra->localizaProximo());
        QVERIFY(barra->substitui());  // replaces line 1's, selects line 2's
        QCOMPARE(linha(1), QStringLiteral("LDB X"));
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("lda"));
        editor->setPlainText(original);
        // Counts "LDA" and "lda" alike, since the box for case is not ticked.
        QCOMPARE(barra->substituiTodos(), 2);
        QCOMPARE(editor->toPlainText(), QStringLiteral("LDB X\nLDB Y\nSTA X"));
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        // A single Ctrl+Z brings back both lines, so the replacements must be grouped as one edit;
        // undone one by one, the first line would still read "LDB X".
        QCOMPARE(editor->toPlainText(), original);
        // Replacing a text by one that holds it does not run on forever.
        barra->findChild<QLineEdit*>(QStringLiteral("campoLocalizar"))->setText(QStringLiteral("X"));
        troca->setText(QStringLiteral("XX"));
        QCOMPARE(barra->substituiTodos(), 2);
        QCOMPARE(editor->toPlainText(), QStringLiteral("LDA XX\nlda Y\nSTA XX"));
    }

    void zoomJuntoComARodaEComLimites() {
        AmpliacaoTexto zoom;
        QFont f = editor->font();
        // The editor and the pane get different sizes on purpose: the zoom must add the level to
        // each one's own size (11 + 2 = 13, 12 + 2 = 14) and not give both the same. These are
        // also the sizes that restaura must return to.
        f.setPixelSize(11);
        editor->setFont(f);
        f.setPixelSize(12);
        painel->setFont(f);
        zoom.acrescenta(editor);
        zoom.acrescenta(painel);
        const int margem = editor->margem()->larguraTotal();
        rodaComCtrl(painel->viewport(), 240);
        QCOMPARE(zoom.nivel(), 2);
        QCOMPARE(editor->font().pixelSize(), 13);
        QCOMPARE(painel->font().pixelSize(), 14);
        QVERIFY(editor->margem()->larguraTotal() > margem);  // the digits grew with the font
        // Half notches add up; a plain wheel scrolls and leaves the size alone.
        rodaComCtrl(editor->viewport(), -60);
        // Half a notch is 60 of 120, so it is held over and the level stays at 2; the second half
        // completes the notch and takes it to 1.
        QCOMPARE(zoom.nivel(), 2);
        rodaComCtrl(editor->viewport(), -60);
        QCOMPARE(zoom.nivel(), 1);
        QWheelEvent simples(QPointF(5, 5), editor->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor->viewport(), &simples);
        QCOMPARE(zoom.nivel(), 1);
        zoom.defineNivel(-100);
        QCOMPARE(zoom.nivel(), AmpliacaoTexto::nivelMinimo);
        // A pixel size must be above zero, so the lowest level has to leave even the smaller of
        // the two fonts with at least one pixel.
        QVERIFY(editor->font().pixelSize() >= 1);
        zoom.restaura();
        QCOMPARE(editor->font().pixelSize(), 11);
        QCOMPARE(painel->font().pixelSize(), 12);
    }

    void linhaLongaQuebraEmQualquerPonto() {
        editor->setPlainText(QStringLiteral("NOP"));
        QCOMPARE(editor->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTest::keyClick(editor, Qt::Key_End);
        QApplication::clipboard()->setText(QString(5000, QLatin1Char('A')));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        // The wrap mode belongs to the whole editor and not to a line, so a single long line
        // changes it for all the text. Retried, as the change may come after the paste is done.
        QTRY_COMPARE(editor->wordWrapMode(), QTextOption::WrapAnywhere);
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), QStringLiteral("NOP"));
        QTRY_COMPARE(editor->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A long line anywhere in a text put in at once (an opened file).
        editor->setPlainText(QStringLiteral("ORG 0\nDB ") + QString(5000, QLatin1Char('1')) + QStringLiteral("\nHLT"));
        // The long line is the second of three, while the caret is on the first after
        // setPlainText: looking only at the caret's line would miss it.
        QTRY_COMPARE(editor->wordWrapMode(), QTextOption::WrapAnywhere);
    }
};

QTEST_MAIN(TesteEditor)
#include "editor_teste.moc"
