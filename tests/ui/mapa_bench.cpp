// Repaint time of the memory map over all 65536 rows: switching the base and scrolling.
#include <QAction>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "base/memoria.hpp"
#include "ui/mapa.hpp"

class BenchMapa : public QObject {
    Q_OBJECT

    brivox::Memoria memoria;

private slots:
    void initTestCase() {
        for (int a = 0; a < brivox::Memoria::tamanho; ++a) memoria.armazena(a, static_cast<uint8_t>(a * 7));
    }

    void trocaDeBaseERedesenha() {
        brivox::ui::TFormMapa mapa(memoria, [] { return 2; });
        mapa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mapa));
        mapa.StringGrid1->verticalScrollBar()->setValue(30000);
        bool decimal = false;
        QBENCHMARK {
            decimal = !decimal;
            (decimal ? mapa.Decimal1 : mapa.Hexadecimal1)->trigger();
            mapa.StringGrid1->viewport()->repaint();
        }
    }

    void rolaERedesenha() {
        brivox::ui::TFormMapa mapa(memoria, [] { return 2; });
        mapa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mapa));
        QScrollBar* barra = mapa.StringGrid1->verticalScrollBar();
        int valor = 0;
        QBENCHMARK {
            valor = (valor + 4099) % (barra->maximum() + 1);  // jumps across the whole image
            barra->setValue(valor);
            mapa.StringGrid1->viewport()->repaint();
        }
    }
};

QTEST_MAIN(BenchMapa)
#include "mapa_bench.moc"
