// Time of one key in the main window's editor: in a 40,000-character line (word wrap on) and in a
// 53 KB source, with everything the window does on each key; and of one assembly in the window of
// the sources named in BRIVOX_FONTES_BENCH (paths separated by ':', VIRLO sources from
// bench/gen_source.py, in UTF-8: iconv -f CP1252 -t UTF-8), messages, marks, map and listing column
// included. For figures steady on a busy
// machine, count the process's own time: -perf -perfcounter task-clock.
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include "janela_de_teste.hpp"
#include "ui/editor.hpp"

using brivox::ui::EditorFonte;

class BenchEditor : public QObject {
    Q_OBJECT

    JanelaDeTeste t;

    EditorFonte* editor() { return t.janela->findChild<EditorFonte*>(); }

    // Types one character at the caret and paints, as a key does on screen.
    void teclaPintada(EditorFonte* e) {
        QTest::keyClick(e, Qt::Key_A);
        e->viewport()->repaint();
    }

private slots:
    void init() { t.prepara(); }
    void cleanup() { t.desfaz(); }

    void teclaEmLinhaLonga_data() {
        QTest::addColumn<QString>("trecho");
        QTest::newRow("instrucoes") << QStringLiteral("MOV #H1F, (R1)+ ADD 10(R2), R3 DB 'x', 25 ");
        // Decimal numbers joined by commas offer word wrap no place to break.
        QTest::newRow("lista de DB") << QStringLiteral("12,34,255,");
    }
    void teclaEmLinhaLonga() {
        QFETCH(QString, trecho);
        EditorFonte* e = editor();
        QVERIFY(e != nullptr);
        QString linha = QStringLiteral("TABELA: DB ");
        while (linha.size() < 40000) linha += trecho;
        linha.truncate(40000);
        e->setPlainText(QStringLiteral("INICIO: ORG 0\n") + linha + QStringLiteral("\nHLT"));
        QTextCursor c = e->textCursor();
        c.setPosition(e->document()->findBlockByNumber(1).position() + 20000);
        e->setTextCursor(c);
        e->setFocus();
        QTest::qWait(50);  // the first colouring and layout, before the keys
        QBENCHMARK { teclaPintada(e); }
        QVERIFY(e->document()->findBlockByNumber(1).length() > 40001);
    }

    void teclaEmFonteDe53KB() {
        EditorFonte* e = editor();
        QVERIFY(e != nullptr);
        QString texto;
        for (int i = 0; texto.size() < 53 * 1024; ++i)
            texto += QStringLiteral("ROT%1: MOV #%1, 4(R%2) ; linha %1\n").arg(i).arg(i % 8);
        e->setPlainText(texto);
        QTextCursor c = e->textCursor();
        c.setPosition(texto.size() / 2);
        e->setTextCursor(c);
        e->centerCursor();
        e->setFocus();
        QTest::qWait(50);
        QBENCHMARK { teclaPintada(e); }
    }

    void montagemNaJanela_data() {
        QTest::addColumn<QString>("caminho");
        const QString fontes = qEnvironmentVariable("BRIVOX_FONTES_BENCH");
        for (const QString& c : fontes.split(QLatin1Char(':'), Qt::SkipEmptyParts)) QTest::newRow(qPrintable(c)) << c;
        if (fontes.isEmpty()) QTest::newRow("nenhuma") << QString();
    }
    void montagemNaJanela() {
        QFETCH(QString, caminho);
        if (caminho.isEmpty()) QSKIP("BRIVOX_FONTES_BENCH não definida");
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        EditorFonte* e = editor();
        e->setPlainText(QString::fromUtf8(f.readAll()));
        t.botoesMaquina()->button(2)->click();
        QTest::qWait(50);
        QBENCHMARK { t.botaoMontar()->click(); }
        QVERIFY2(t.mensagens().contains(QStringLiteral("Código gerado sem erros")),
                 qPrintable(t.mensagens().left(300)));
    }
};

QTEST_MAIN(BenchEditor)
#include "editor_bench.moc"
