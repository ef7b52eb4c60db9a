// The memory map window, driven from the main window: toggling, rows, display modes.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "janela_de_teste.hpp"
#include "ui/editor.hpp"
#include "ui/mapa.hpp"
#include "ui/principal.hpp"

using brivox::ui::JanelaPrincipal;

class TesteMapa : public QObject {
    Q_OBJECT

    JanelaDeTeste t;
    std::unique_ptr<DialogosFalsos>& dialogos = t.dialogos;
    std::unique_ptr<JanelaPrincipal>& janela = t.janela;

    brivox::ui::TFormMapa* mapa() const { return t.filho<brivox::ui::TFormMapa>("FormMapa"); }
    QAction* acao(const char* nome) const { return t.acao(nome); }
    QButtonGroup* botoesMaquina() const { return t.botoesMaquina(); }
    QPlainTextEdit* painelMensagens() const { return t.painelMensagens(); }
    brivox::ui::EditorFonte* editor() const { return t.editor(); }
    QPushButton* botaoMontar() const { return t.botaoMontar(); }
    QAbstractItemModel* modelo() const { return mapa()->StringGrid1->model(); }
    QString celula(int linha, int coluna) const { return modelo()->index(linha, coluna).data().toString(); }

    void monta(int maquina, const QString& fonte) {
        QTest::mouseClick(botoesMaquina()->button(maquina), Qt::LeftButton);
        editor()->setPlainText(fonte);
        QTest::mouseClick(botaoMontar(), Qt::LeftButton);
    }

private slots:
    void init() { t.prepara(); }
    void cleanup() { t.desfaz(); }

    void janelaEMenu() {
        acao("acaoMapa")->trigger();
        QCOMPARE(mapa()->windowTitle(), QStringLiteral("Mapa da Memória"));
        QVERIFY(mapa()->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(mapa()->size(), QSize(162, 569));
        QStringList itens;
        for (QAction* a : mapa()->menuBar()->actions().first()->menu()->actions())
            itens << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char(' ') + a->shortcut().toString());
        QCOMPARE(mapa()->menuBar()->actions().first()->text(), QStringLiteral("&Visualizar"));
        QCOMPARE(itens, (QStringList{"&Decimal Ctrl+D", "&Hexadecimal Ctrl+H", "-", "Sai&r "}));
        QVERIFY(mapa()->Hexadecimal1->isChecked());
        QVERIFY(!mapa()->Decimal1->isChecked());
        QCOMPARE(modelo()->columnCount(), 2);
        QCOMPARE(modelo()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("End."));
        QCOMPARE(modelo()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
        QCOMPARE(mapa()->StringGrid1->columnWidth(0), 40);
        QCOMPARE(mapa()->StringGrid1->rowHeight(0), 16);
        QVERIFY(!(modelo()->flags(modelo()->index(0, 1)) & Qt::ItemIsEditable));
    }

    void alternaEFechaComAMarca() {
        acao("acaoMapa")->trigger();
        QVERIFY(acao("acaoMapa")->isChecked());
        QVERIFY(mapa()->isVisible());
        acao("acaoMapa")->trigger();
        QVERIFY(!acao("acaoMapa")->isChecked());
        QVERIFY(!mapa()->isVisible());

        // Its "Sai&r" and its close button hide it and take the mark off; the item shows it again.
        for (auto fecha : {+[](brivox::ui::TFormMapa* m) { m->Exit1->trigger(); },
                           +[](brivox::ui::TFormMapa* m) { m->close(); }}) {
            acao("acaoMapa")->trigger();
            QVERIFY(mapa()->isVisible());
            fecha(mapa());
            QVERIFY(!mapa()->isVisible());
            QVERIFY(!acao("acaoMapa")->isChecked());
        }
        acao("acaoMapa")->trigger();
        QVERIFY(mapa()->isVisible());
        QVERIFY(acao("acaoMapa")->isChecked());

        // Ctrl+M from the main window.
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!mapa()->isVisible());
        QVERIFY(!acao("acaoMapa")->isChecked());
    }

    void linhasSeguemOSeletor_data() {
        QTest::addColumn<int>("maquina");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("ultimaHexa");
        QTest::addColumn<QString>("ultimaDecimal");
        QTest::newRow("Pelvo") << 0 << 256 << "FF" << "255";
        QTest::newRow("Kostil") << 1 << 256 << "FF" << "255";
        QTest::newRow("Virlo") << 2 << 65536 << "FFFF" << "65535";
    }
    void linhasSeguemOSeletor() {
        QFETCH(int, maquina);
        QFETCH(int, linhas);
        QFETCH(QString, ultimaHexa);
        QFETCH(QString, ultimaDecimal);
        acao("acaoMapa")->trigger();
        QTest::mouseClick(botoesMaquina()->button(maquina), Qt::LeftButton);
        QCOMPARE(modelo()->rowCount(), linhas);
        QCOMPARE(celula(linhas - 1, 0), ultimaHexa);
        mapa()->Decimal1->trigger();
        QCOMPARE(celula(linhas - 1, 0), ultimaDecimal);
    }

    // The selector decides, not the machine of the last assembly.
    void imagemPelvoVistaComOSeletorEmVirlo() {
        monta(0, QStringLiteral(" DAB 1, 2\n DB 255"));
        QCOMPARE(painelMensagens()->toPlainText(), QStringLiteral(" Código gerado sem erros "));
        acao("acaoMapa")->trigger();
        QCOMPARE(modelo()->rowCount(), 256);
        // Moved along the selector with the arrow keys, as well as by clicks.
        QAbstractButton* pelvo = botoesMaquina()->button(0);
        pelvo->setFocus();
        QTest::keyClick(pelvo, Qt::Key_Right);
        QTest::keyClick(botoesMaquina()->button(1), Qt::Key_Right);
        QCOMPARE(janela->indiceMaquina(), 2);
        QCOMPARE(modelo()->rowCount(), 65536);
        const QStringList esperado{"1", "2", "FF", "0"};
        for (int a = 0; a < 4; ++a) QCOMPARE(celula(a, 1), esperado[a]);
        QCOMPARE(celula(300, 1), QStringLiteral("0"));
        QCOMPARE(celula(65535, 1), QStringLiteral("0"));
    }

    void hexadecimalEDecimalPeloTeclado() {
        monta(2, QStringLiteral(" ORG 10\n DAB 255, 10\n FOO"));  // an error: the map still shows the bytes
        QVERIFY(painelMensagens()->toPlainText().startsWith(QStringLiteral("3 (ERRO) - ")));
        acao("acaoMapa")->trigger();
        QCOMPARE(celula(10, 0), QStringLiteral("A"));
        QCOMPARE(celula(10, 1), QStringLiteral("FF"));
        QCOMPARE(celula(11, 1), QStringLiteral("A"));

        mapa()->StringGrid1->setFocus();
        // The map's own shortcuts work while it is the active window.
        mapa()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(mapa()));
        mapa()->StringGrid1->verticalScrollBar()->setValue(1000);
        QTest::keyClick(mapa()->StringGrid1, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(mapa()->Decimal1->isChecked());
        QVERIFY(!mapa()->Hexadecimal1->isChecked());
        QCOMPARE(celula(10, 0), QStringLiteral("10"));
        QCOMPARE(celula(10, 1), QStringLiteral("255"));
        QCOMPARE(celula(11, 1), QStringLiteral("10"));
        // Switching the base keeps the place in the grid.
        QCOMPARE(mapa()->StringGrid1->verticalScrollBar()->value(), 1000);

        QTest::keyClick(mapa()->StringGrid1, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(mapa()->Hexadecimal1->isChecked());
        QVERIFY(!mapa()->Decimal1->isChecked());
        QCOMPARE(celula(10, 1), QStringLiteral("FF"));

        // The mode lasts while the window is hidden.
        mapa()->Decimal1->trigger();
        acao("acaoMapa")->trigger();
        acao("acaoMapa")->trigger();
        QCOMPARE(celula(11, 1), QStringLiteral("10"));
    }

    // Each assembly tells the view to redraw the bytes it shows.
    void assembleiaAvisaAVisao() {
        acao("acaoMapa")->trigger();
        QSignalSpy mudou(modelo(), &QAbstractItemModel::dataChanged);
        for (const char* fonte : {" DB 7", " FOO"}) {
            const qsizetype antes = mudou.size();
            editor()->setPlainText(QString::fromLatin1(fonte));
            QTest::mouseClick(botaoMontar(), Qt::LeftButton);
            QCOMPARE(mudou.size(), antes + 1);
        }
        QCOMPARE(celula(0, 1), QStringLiteral("0"));
    }
};

QTEST_MAIN(TesteMapa)
#include "mapa_teste.moc"
