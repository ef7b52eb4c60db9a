// The help of a message in the main window: F1 on a message of the pane, or "Ajuda desta
// mensagem" in its context menu, shows the message's explanation; the keyboard reads and closes
// it (Esc), and the focus goes back to the pane.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include "janela_de_teste.hpp"
#include "ui/ajudamensagem.hpp"
#include "ui/painelmensagens.hpp"

using namespace brivox::ui;
using brivox::CodigoMensagem;

namespace {
QPoint pontoDaLinha(QPlainTextEdit* e, int linha) {
    return e->cursorRect(QTextCursor(e->document()->findBlockByNumber(linha - 1))).center() + QPoint(2, 0);
}
}  // namespace

class TesteAjuda : public QObject {
    Q_OBJECT

    JanelaDeTeste t;

    PainelMensagens* painel() const { return t.janela->findChild<PainelMensagens*>(); }
    AjudaMensagem* ajuda() const { return t.janela->findChild<AjudaMensagem*>(QStringLiteral("ajudaMensagem")); }

    // Types the lines on Virlo, the machine at start, and assembles with the button.
    void montaComErros() {
        t.editor()->setFocus();
        QTest::keyClicks(t.editor(), QStringLiteral("  MOV TOTL, R1"));
        QTest::keyClick(t.editor(), Qt::Key_Return);
        QTest::keyClicks(t.editor(), QStringLiteral("HLT"));
        QTest::mouseClick(t.botaoMontar(), Qt::LeftButton);
        QCOMPARE(painel()->mensagens().size(), std::size_t{2});
    }
    // The pane's line (from 1) that starts with the text.
    int linhaDoPainel(const QString& inicio) const {
        for (int i = 0; i < painel()->blockCount(); ++i)
            if (painel()->document()->findBlockByNumber(i).text().startsWith(inicio)) return i + 1;
        return 0;
    }
    void poeCursorNaLinha(int linha) {
        painel()->setTextCursor(QTextCursor(painel()->document()->findBlockByNumber(linha - 1)));
    }

private slots:
    void init() {
        t.prepara();
        QVERIFY(painel());
        t.janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.janela.get()));
    }
    void cleanup() { t.desfaz(); }

    void f1NaMensagemMostraAExplicacaoEEscVoltaAoPainel() {
        // An empty pane has no message to explain.
        painel()->setFocus();
        QTest::keyClick(painel(), Qt::Key_F1);
        QVERIFY(ajuda() == nullptr || !ajuda()->isVisible());

        montaComErros();
        const int simbolo = linhaDoPainel(QStringLiteral("1 (ERRO) - Uso de símbolo incorreto: TOTL"));
        QVERIFY(simbolo > 0);
        painel()->setFocus();
        poeCursorNaLinha(simbolo);
        QTest::keyClick(painel(), Qt::Key_F1);
        QVERIFY(ajuda() != nullptr);
        QTRY_VERIFY(ajuda()->isVisible());
        QCOMPARE(ajuda()->codigo(), CodigoMensagem::usoSimboloIncorreto);
        QCOMPARE(ajuda()->windowTitle(), QStringLiteral("Ajuda da mensagem E007"));
        const QString texto = ajuda()->textoMostrado();
        for (const char* parte : {"E007", "Uso de símbolo incorreto: X", "O que significa", "Causas comuns",
                                  "O que fazer", "VIRLO", "mov totl, r1", "mov total, r1", "Errado", "Corrigido"})
            QVERIFY2(texto.contains(QString::fromUtf8(parte)), parte);

        // The text has the keyboard: Page Down reads on; Esc closes and hands it back to the pane.
        auto* leitura = ajuda()->findChild<QTextBrowser*>(QStringLiteral("textoAjuda"));
        QTRY_COMPARE(QApplication::focusWidget(), leitura);
        QVERIFY(leitura->verticalScrollBar()->maximum() > 0);
        QTest::keyClick(leitura, Qt::Key_PageDown);
        QVERIFY(leitura->verticalScrollBar()->value() > 0);
        QTest::keyClick(leitura, Qt::Key_Escape);
        QVERIFY(!ajuda()->isVisible());
        QTRY_VERIFY(painel()->hasFocus());
        QCOMPARE(painel()->textCursor().blockNumber(), simbolo - 1);  // where the student was

        // The next message, the same window with its own explanation; Tab reaches "Fechar".
        const int malFormado = linhaDoPainel(QStringLiteral("1 (ERRO) - Operando mal formado: TOTL"));
        QVERIFY(malFormado > 0);
        poeCursorNaLinha(malFormado);
        QTest::keyClick(painel(), Qt::Key_F1);
        QTRY_VERIFY(ajuda()->isVisible());
        QCOMPARE(ajuda()->codigo(), CodigoMensagem::operandoMalFormado);
        QCOMPARE(t.janela->findChildren<AjudaMensagem*>().size(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), leitura);
        QTest::keyClick(leitura, Qt::Key_Tab);
        auto* fechar = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QVERIFY(fechar != nullptr);
        QCOMPARE(fechar->text(), QStringLiteral("Fechar"));
        QTest::keyClick(fechar, Qt::Key_Space);
        QVERIFY(!ajuda()->isVisible());
        QTRY_VERIFY(painel()->hasFocus());

        // The line that ends a clean assembly has its explanation too.
        t.editor()->selectAll();
        QTest::keyClicks(t.editor(), QStringLiteral("HLT"));
        QTest::mouseClick(t.botaoMontar(), Qt::LeftButton);
        painel()->setFocus();
        poeCursorNaLinha(1);
        QTest::keyClick(painel(), Qt::Key_F1);
        QTRY_VERIFY(ajuda()->isVisible());
        QCOMPARE(ajuda()->codigo(), CodigoMensagem::codigoGerado);
        QTRY_COMPARE(QApplication::focusWidget(), leitura);
        QTest::keyClick(leitura, Qt::Key_Escape);
        QVERIFY(!ajuda()->isVisible());

        // And a failure's line, after the messages.
        t.editor()->selectAll();
        QTest::keyClicks(t.editor(), QStringLiteral("DAB [H10]"));
        QTest::mouseClick(t.botaoMontar(), Qt::LeftButton);
        const int falha = linhaDoPainel(QStringLiteral("Não foi possível converter em número de 32 bits: [H10]"));
        QVERIFY2(falha > 0, qPrintable(t.mensagens()));
        painel()->setFocus();
        poeCursorNaLinha(falha);
        QTest::keyClick(painel(), Qt::Key_F1);
        QTRY_VERIFY(ajuda()->isVisible());
        QCOMPARE(ajuda()->codigo(), CodigoMensagem::conversaoNumero);
    }

    void menuDeContextoTemAjudaDestaMensagem() {
        montaComErros();
        const int simbolo = linhaDoPainel(QStringLiteral("1 (ERRO) - Uso de símbolo incorreto"));
        const int malFormado = linhaDoPainel(QStringLiteral("1 (ERRO) - Operando mal formado"));
        QVERIFY(simbolo > 0 && malFormado > 0);
        painel()->setFocus();
        poeCursorNaLinha(simbolo);  // the menu follows the mouse, not the caret

        // Right-click on a message; its menu's item chosen with the keyboard.
        bool habilitada = false;
        auto escolhe = [&habilitada](bool aciona) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            auto* item = menu->findChild<QAction*>(QStringLiteral("acaoAjudaMensagem"));
            QVERIFY(item != nullptr);
            QCOMPARE(item->text(), QStringLiteral("Ajuda desta mensagem"));
            habilitada = item->isEnabled();
            if (aciona) {
                menu->setActiveAction(item);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        };
        auto menuEm = [this](QPoint ponto) {
            QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, painel()->viewport()->mapToGlobal(ponto));
            QApplication::sendEvent(painel()->viewport(), &e);
        };
        QTimer::singleShot(0, this, [&] { escolhe(true); });
        menuEm(pontoDaLinha(painel(), malFormado));
        QVERIFY(habilitada);
        QTRY_VERIFY(ajuda() != nullptr && ajuda()->isVisible());
        QCOMPARE(ajuda()->codigo(), CodigoMensagem::operandoMalFormado);
        auto* leitura = ajuda()->findChild<QTextBrowser*>(QStringLiteral("textoAjuda"));
        QTRY_COMPARE(QApplication::focusWidget(), leitura);
        QTest::keyClick(leitura, Qt::Key_Escape);
        QTRY_VERIFY(painel()->hasFocus());

        // Below the last message there is none: the item is there, disabled.
        QTimer::singleShot(0, this, [&] { escolhe(false); });
        menuEm(QPoint(10, painel()->viewport()->height() - 3));
        QVERIFY(!habilitada);
        QVERIFY(!ajuda()->isVisible());
    }
};

QTEST_MAIN(TesteAjuda)
#include "ajuda_teste.moc"
