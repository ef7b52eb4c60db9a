// Time of one key in the main window's editor: in a 40,000-character line (word wrap on), in a
// 53 KB source, and in a 16 MB source with "Verificar ao Digitar" off and on (on: the keys come while
// the worker checks the text, and the events of the window are handled after each, so its result
// arrives and is dropped), with everything the window does on each key; the window's own part of
// one check of the 16 MB text (the copy handed to the worker, the messages and marks shown); and of
// one assembly in the window of
// the sources named in BRIVOX_FONTES_BENCH (paths separated by ':', VIRLO sources from
// bench/gen_source.py, in UTF-8: iconv -f CP1252 -t UTF-8), messages, marks, map and listing column
// included. For figures steady on a busy
// machine, count the process's own time: -perf -perfcounter task-clock.
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include "janela_de_teste.hpp"
#include "ui/editor.hpp"
#include "ui/verificacao.hpp"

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

    // A source of about that size: each line with a label, or (a program that assembles clean) labels
    // only up to the size of the symbol table and values that fit the instruction.
    static QString fonteDe(qsizetype tamanho, bool rotuloEmTodas) {
        QString texto;
        texto.reserve(tamanho + 64);
        for (int i = 0; texto.size() < tamanho; ++i) {
            if (rotuloEmTodas || i < 900)
                texto += QStringLiteral("ROT%1: MOV #%1, 4(R%2) ; linha %1\n").arg(i).arg(i % 8);
            else
                texto += QStringLiteral("       MOV #%1, 4(R%2) ; linha %3\n").arg(i % 1000).arg(i % 8).arg(i);
        }
        return texto;
    }
    static constexpr qsizetype dezesseisMB = 16 * 1024 * 1024 - 64;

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
        const QString texto = fonteDe(53 * 1024, true);
        e->setPlainText(texto);
        QTextCursor c = e->textCursor();
        c.setPosition(texto.size() / 2);
        e->setTextCursor(c);
        e->centerCursor();
        e->setFocus();
        QTest::qWait(50);
        QBENCHMARK { teclaPintada(e); }
    }

    void teclaEmFonteDe16MB_data() {
        QTest::addColumn<bool>("verificar");
        QTest::newRow("sem verificar") << false;
        QTest::newRow("verificando") << true;
    }
    void teclaEmFonteDe16MB() {
        QFETCH(bool, verificar);
        EditorFonte* e = editor();
        QAction* verificacao = t.acao("acaoVerificar");
        if (verificacao->isChecked() != verificar) verificacao->trigger();
        auto* trabalhador = t.janela->findChild<brivox::ui::VerificacaoAoDigitar*>();
        QVERIFY(trabalhador != nullptr);
        const QString texto = fonteDe(dezesseisMB, false);
        e->setPlainText(texto);
        QTextCursor c = e->textCursor();
        c.setPosition(static_cast<int>(texto.size() / 2));
        e->setTextCursor(c);
        e->centerCursor();
        e->setFocus();
        // The first layout; with checking on, until the check of the text is under way (it takes some
        // 0.4 s: run few keys, -iterations 50, so that they all come while it runs).
        QTest::qWait(100);
        if (verificar)
            QVERIFY(QTest::qWaitFor([&] { return trabalhador->ocupada(); }, 5000));
        else
            QTest::qWait(brivox::ui::JanelaPrincipal::intervaloVerificacao.count());
        QBENCHMARK {
            teclaPintada(e);
            QCoreApplication::processEvents();
        }
        if (verificar) {
            qInfo("o trabalhador %s ao fim das teclas", trabalhador->ocupada() ? "ainda verificava" : "já terminara");
            QVERIFY(QTest::qWaitFor([&] { return !trabalhador->ocupada(); }, 60000));
        }
    }

    // The window's thread's part of one check of the 16 MB text: the text copied for the worker when
    // it is asked for, and the result shown (the pane's messages, the marks of the lines).
    void verificacaoDe16MBNaJanela() {
        EditorFonte* e = editor();
        auto* trabalhador = t.janela->findChild<brivox::ui::VerificacaoAoDigitar*>();
        auto* relogio = t.janela->findChild<QTimer*>(QStringLiteral("relogioVerificacao"));
        QVERIFY(trabalhador != nullptr && relogio != nullptr);
        e->setPlainText(fonteDe(dezesseisMB, false));
        QVERIFY(QTest::qWaitFor([&] { return !relogio->isActive() && !trabalhador->ocupada(); }, 60000));
        QSignalSpy resultados(trabalhador, &brivox::ui::VerificacaoAoDigitar::verificado);
        QElapsedTimer pedido, ateOResultado;
        pedido.start();
        ateOResultado.start();
        QMetaObject::invokeMethod(relogio, "timeout", Qt::DirectConnection);
        const qint64 nsPedido = pedido.nsecsElapsed();
        // Events handled one round at a time, without waiting inside: the round that brought the
        // result is the time of showing it.
        qint64 nsMostrado = 0;
        QElapsedTimer limite;
        limite.start();
        while (resultados.count() == 0 && limite.elapsed() < 60000) {
            QElapsedTimer rodada;
            rodada.start();
            QCoreApplication::processEvents();
            nsMostrado = rodada.nsecsElapsed();
            if (resultados.count() == 0) QThread::msleep(1);
        }
        QCOMPARE(resultados.count(), 1);
        const qint64 msTotal = ateOResultado.elapsed();
        qInfo(
            "texto entregue ao trabalhador: %.1f ms; do pedido ao resultado: %lld ms; resultado mostrado: %.1f ms; "
            "mensagens: %lld",
            nsPedido / 1e6, static_cast<long long>(msTotal), nsMostrado / 1e6,
            static_cast<long long>(t.mensagens().count(QLatin1Char('\n')) + 1));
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
