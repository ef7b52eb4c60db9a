// "Verificar ao Digitar": the text checked on a worker a moment after the last change, its marks and
// messages shown without an assembly and without a file; a result for an older text never shown.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "janela_de_teste.hpp"
#include "ui/verificacao.hpp"

using brivox::ui::ResultadoVerificacao;
using brivox::ui::TipoMarca;
using brivox::ui::VerificacaoAoDigitar;

namespace {
const QString sucesso = QStringLiteral(" Código gerado sem erros ");

// Holds the worker before its assembly until let go; from then on every check runs through.
struct Trava {
    std::mutex m;
    std::condition_variable cv;
    bool presa = true;
    int entradas = 0;
    void espera() {
        std::unique_lock l(m);
        ++entradas;
        cv.wait(l, [this] { return !presa; });
    }
    void solta() {
        {
            std::lock_guard l(m);
            presa = false;
        }
        cv.notify_all();
    }
    int quantasEntraram() {
        std::lock_guard l(m);
        return entradas;
    }
};
}  // namespace

class TesteVerificacao : public QObject {
    Q_OBJECT

    JanelaDeTeste t;
    std::shared_ptr<Trava> trava;

    QString barra() const { return t.filho<QLabel>("statusMensagem")->text(); }
    VerificacaoAoDigitar* verificacao() const { return t.filho<VerificacaoAoDigitar>("verificacao"); }
    // Types the text, Enter at each '\n'.
    void digita(const QString& texto) {
        t.editor()->setFocus();
        const QStringList linhas = texto.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (i > 0) QTest::keyClick(t.editor(), Qt::Key_Return);
            QTest::keyClicks(t.editor(), linhas[i]);
        }
    }
    void prende() {
        trava = std::make_shared<Trava>();
        verificacao()->defineAntesDeMontar([tr = trava] { tr->espera(); });
    }
    bool semArquivos() const { return QDir(t.pasta->path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty(); }

private slots:
    void init() { t.prepara(); }
    void cleanup() {
        if (trava) trava->solta();  // a worker still held would keep the window from closing
        trava.reset();
        t.desfaz();
    }

    void erroDigitadoApareceSemMontar() {
        QAction* verificar = t.acao("acaoVerificar");
        QVERIFY(verificar->isCheckable());
        QVERIFY(verificar->isChecked());  // on by default
        digita(QStringLiteral("inicio: DW 1\n FOO\n DW naoha"));
        QTRY_COMPARE(t.editor()->marcaDaLinha(2), TipoMarca::erro);
        QCOMPARE(t.editor()->marcaDaLinha(3), TipoMarca::erro);
        QCOMPARE(t.editor()->marcaDaLinha(1), TipoMarca::nenhuma);
        QVERIFY2(t.mensagens().startsWith(QStringLiteral("2 (ERRO) - ")), qPrintable(t.mensagens()));
        QCOMPARE(barra(), QStringLiteral("Verificado: 3 erros, 0 avisos"));
        // Nothing written, and the window's own state (map, listing) still that of no assembly.
        QVERIFY(semArquivos());
        QVERIFY(t.janela->estado().diagnosticos.mensagens.empty());
        QVERIFY(!t.acao("acaoSalvarListagem")->isEnabled());

        // Mended: no line of success, since nothing was generated; the bar says so.
        t.editor()->setPlainText(QString());
        digita(QStringLiteral("inicio: DW 1\n DW inicio"));
        QTRY_COMPARE(barra(), QStringLiteral("Verificado: sem erros"));
        QCOMPARE(t.mensagens(), QString());
        QCOMPARE(t.editor()->marcaDaLinha(2), TipoMarca::nenhuma);
        QVERIFY(semArquivos());

        // F9 still assembles, writes and says so.
        QTest::keyClick(t.editor(), Qt::Key_F9);
        QCOMPARE(t.mensagens(), sucesso);
        QCOMPARE(barra(), QStringLiteral("Montagem: gravados virlo.mem e tabSimb.txt"));
        QVERIFY(QFile::exists(t.caminho(QStringLiteral("virlo.mem"))));

        // Off: typing shows nothing more, and the choice is kept for the next run.
        verificar->trigger();
        digita(QStringLiteral("\n FOO"));
        QTest::qWait(3 * brivox::ui::JanelaPrincipal::intervaloVerificacao.count());
        QCOMPARE(t.mensagens(), sucesso);
        QCOMPARE(t.editor()->marcaDaLinha(3), TipoMarca::nenhuma);
        t.dialogos->respostas = {DialogosFalsos::Resposta::Nao};
        t.abreJanela();
        QVERIFY(!t.acao("acaoVerificar")->isChecked());
    }

    // An assembly that cannot go on: the check shows the messages before it and its text, with no box
    // popping up while the student types.
    void falhaNaVerificacaoSemCaixa() {
        digita(QStringLiteral("FOO 1\n DB H"));
        QTRY_VERIFY(barra().startsWith(QStringLiteral("Verificado:")));
        QCOMPARE(t.mensagens(),
                 QStringLiteral("1 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha \n"
                                "Não foi possível converter em número de 32 bits: H (linha 2)"));
        QCOMPARE(barra(), QStringLiteral("Verificado: 1 erro, 0 avisos"));
        QVERIFY(t.dialogos->erros.isEmpty());
        QVERIFY(semArquivos());
    }

    // A text with more messages than a check shows: the first ones are shown and marked, the bar
    // counts them all; F9 still shows every one.
    void verificacaoMostraAsPrimeirasMensagens() {
        const int linhas = static_cast<int>(ResultadoVerificacao::maximoMensagens) + 500;
        QStringList fonte;
        for (int i = 0; i < linhas; ++i) fonte << QStringLiteral(" FOO");
        t.editor()->setPlainText(fonte.join(QLatin1Char('\n')));
        QTRY_VERIFY(barra().startsWith(QStringLiteral("Verificado:")));
        QCOMPARE(barra(), QStringLiteral("Verificado: %1 erros, 0 avisos; mostradas as %2 primeiras mensagens")
                              .arg(linhas)
                              .arg(ResultadoVerificacao::maximoMensagens));
        QCOMPARE(t.painelMensagens()->blockCount(), static_cast<int>(ResultadoVerificacao::maximoMensagens));
        QCOMPARE(t.editor()->marcaDaLinha(static_cast<int>(ResultadoVerificacao::maximoMensagens)), TipoMarca::erro);
        QCOMPARE(t.editor()->marcaDaLinha(static_cast<int>(ResultadoVerificacao::maximoMensagens) + 1),
                 TipoMarca::nenhuma);
        t.botaoMontar()->click();
        QCOMPARE(t.painelMensagens()->blockCount(), linhas);
        QCOMPARE(barra(), QStringLiteral("Montagem: %1 erros, 0 avisos").arg(linhas));
    }

    // A check held on the worker while the text changes: its result is dropped when it comes, and
    // the check of the newer text is the one shown; an assembly meanwhile outweighs it too.
    void resultadoDeTextoAntigoDescartado() {
        prende();
        QSignalSpy resultados(verificacao(), &VerificacaoAoDigitar::verificado);
        digita(QStringLiteral(" FOO"));
        QTRY_COMPARE(trava->quantasEntraram(), 1);
        // Changed while the worker holds " FOO", and let go before the next check is due.
        digita(QStringLiteral("\n BAR"));
        trava->solta();
        QTRY_COMPARE(resultados.count(), 1);
        QCOMPARE(t.mensagens(), QString());
        QCOMPARE(t.editor()->marcaDaLinha(1), TipoMarca::nenhuma);
        // Then the newer text's check.
        QTRY_COMPARE(resultados.count(), 2);
        QCOMPARE(t.editor()->marcaDaLinha(1), TipoMarca::erro);
        QCOMPARE(t.editor()->marcaDaLinha(2), TipoMarca::erro);
        QCOMPARE(barra(), QStringLiteral("Verificado: 2 erros, 0 avisos"));

        // F9 while a check is held: the assembly's messages stay.
        prende();
        digita(QStringLiteral("\n BAZ"));
        QTRY_COMPARE(trava->quantasEntraram(), 1);
        t.botaoMontar()->click();
        const QString montadas = t.mensagens();
        QVERIFY(montadas.contains(QStringLiteral("3 (ERRO) - ")));
        trava->solta();
        QTRY_COMPARE(resultados.count(), 3);
        QTest::qWait(2 * brivox::ui::JanelaPrincipal::intervaloVerificacao.count());
        QCOMPARE(t.mensagens(), montadas);
        QCOMPARE(barra(), QStringLiteral("Montagem: 3 erros, 0 avisos"));
    }

    // Keys go into the text at once while a check runs; the newer text's check starts beside it, not
    // behind it, and is the one shown, whichever ends first.
    void digitarSegueDuranteVerificacaoLonga() {
        prende();
        QSignalSpy resultados(verificacao(), &VerificacaoAoDigitar::verificado);
        digita(QStringLiteral(" FOO"));
        QTRY_COMPARE(trava->quantasEntraram(), 1);
        digita(QStringLiteral("\n\nXYZ\nDW 1"));  // Enter keeps the indentation
        QCOMPARE(t.editor()->textoDigitado(), QStringLiteral(" FOO\n \n XYZ\n DW 1"));
        // The first is still held, and the second is under way already.
        QTRY_COMPARE(trava->quantasEntraram(), 2);
        QCOMPARE(t.mensagens(), QString());
        trava->solta();
        QTRY_COMPARE(t.editor()->marcaDaLinha(3), TipoMarca::erro);
        QCOMPARE(t.editor()->marcaDaLinha(1), TipoMarca::erro);
        QTRY_VERIFY(!verificacao()->ocupada());
        QCOMPARE(resultados.count(), 1);  // the older text's never came out
        QCOMPARE(trava->quantasEntraram(), 2);
    }
};

QTEST_MAIN(TesteVerificacao)
#include "verificacao_teste.moc"
