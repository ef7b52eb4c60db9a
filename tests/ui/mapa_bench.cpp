// Repaint time of the memory map over all 65536 rows: switching the base and scrolling.
#include <QAction>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "base/emissor.hpp"
#include "base/memoria.hpp"
#include "ui/mapa.hpp"

// Times how fast the map window repaints when the digit base changes and when the grid jumps.
// initTestCase runs once and fills the shared memory and line record, and both benchmarks then
// show them in a window of their own. The windows are found through their object names, so the
// benchmarks depend on those names.
class BenchMapa : public QObject {
    Q_OBJECT

    brivox::Memoria memoria;
    brivox::GravacaoLinhas gravacao;
    QTemporaryDir pastaConfiguracao;

    static QTableView* grade(brivox::ui::JanelaMapa& m) {
        return m.findChild<QTableView*>(QStringLiteral("gradeMapa"));
    }
    static QAction* acao(brivox::ui::JanelaMapa& m, const char* nome) {
        return m.findChild<QAction*>(QLatin1String(nome));
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pastaConfiguracao.path());
        // Every other byte written, each by a line of its own, so both kinds of row are drawn.
        gravacao.comeca(brivox::Memoria::tamanho, brivox::Memoria::tamanho / 2);
        brivox::Emissor emissor(memoria, &gravacao);
        for (int a = 0; a < brivox::Memoria::tamanho; a += 2) {
            emissor.linha(a);
            emissor.byte(a, static_cast<uint8_t>(a * 7));
        }
    }

    void trocaDeBaseERedesenha() {
        brivox::ui::JanelaMapa mapa(memoria, gravacao, [] { return 2; });
        mapa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mapa));
        grade(mapa)->verticalScrollBar()->setValue(30000);
        // Kept outside the benchmark body, which runs many times, so that a pass switches to the
        // other base instead of choosing the same one again.
        bool decimal = false;
        QBENCHMARK {
            decimal = !decimal;
            acao(mapa, decimal ? "acaoDecimal" : "acaoHexadecimal")->trigger();
            grade(mapa)->viewport()->repaint();
        }
    }

    void rolaERedesenha() {
        brivox::ui::JanelaMapa mapa(memoria, gravacao, [] { return 2; });
        mapa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mapa));
        QScrollBar* barra = grade(mapa)->verticalScrollBar();
        // Carried from pass to pass: 0, 4099, 8198 and so on. The remainder by maximum + 1 wraps
        // the value back into the bar's range, so setValue is not clamped at the end.
        int valor = 0;
        QBENCHMARK {
            valor = (valor + 4099) % (barra->maximum() + 1);  // jumps across the whole image
            barra->setValue(valor);
            grade(mapa)->viewport()->repaint();
        }
    }
};

QTEST_MAIN(BenchMapa)
#include "mapa_bench.moc"
