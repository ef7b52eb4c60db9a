// The memory map window, driven from the main window: toggling, rows, display modes, column widths,
// the address field, written bytes, and what it keeps between runs.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "janela_de_teste.hpp"
#include "ui/mapa.hpp"

using brivox::ui::JanelaMapa;

class TesteMapa : public QObject {
    Q_OBJECT

    JanelaDeTeste t;

    QWidget* janela() const { return t.janela.get(); }
    QAction* acaoMapa() const { return t.acao("acaoMapa"); }
    QAbstractButton* maquina(int indice) const { return t.botoesMaquina()->button(indice); }
    QPlainTextEdit* editor() const { return t.editor(); }
    QPlainTextEdit* mensagens() const { return t.painelMensagens(); }

    JanelaMapa* mapa() const { return janela()->findChild<JanelaMapa*>(); }
    // Finds a child of the map by type and object name. findChild gives null when nothing matches,
    // and qFatal then ends the run with the name, so callers can use the result without a check.
    template <class T> T* doMapa(const char* nome) const {
        T* w = mapa()->findChild<T*>(QLatin1String(nome));
        if (w == nullptr) qFatal("o mapa não tem %s", nome);
        return w;
    }
    QTableView* grade() const { return doMapa<QTableView>("gradeMapa"); }
    QAction* decimal() const { return doMapa<QAction>("acaoDecimal"); }
    QAction* hexadecimal() const { return doMapa<QAction>("acaoHexadecimal"); }
    QLineEdit* campo() const { return doMapa<QLineEdit>("campoEndereco"); }
    QAbstractItemModel* modelo() const { return grade()->model(); }
    QString celula(int linha, int coluna) const { return modelo()->index(linha, coluna).data().toString(); }

    // Replaces the whole source and assembles it for the machine at indiceMaquina. The machine is
    // clicked first because the choice has to be in place when the assemble button is pressed.
    void monta(int indiceMaquina, const QString& fonte) {
        QTest::mouseClick(maquina(indiceMaquina), Qt::LeftButton);
        editor()->setPlainText(fonte);
        QTest::mouseClick(t.botaoMontar(), Qt::LeftButton);
    }
    // The menu item is a toggle, so it is triggered only while the map is hidden; a second trigger
    // would hide it. A failed QVERIFY here returns from this helper alone, and the calling test
    // goes on with the failure recorded.
    void mostraMapa() {
        if (!mapa()->isVisible()) acaoMapa()->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(mapa()));
    }

private slots:
    // Settings go to a scratch folder of each test (JanelaDeTeste), never the user's.
    void init() { t.prepara(); }
    void cleanup() { t.desfaz(); }

    void janelaEMenu() {
        acaoMapa()->trigger();
        QCOMPARE(mapa()->windowTitle(), QStringLiteral("Mapa da Memória"));
        QVERIFY(mapa()->windowFlags().testFlag(Qt::Tool));
        QVERIFY(mapa()->height() <= 569);  // less only where the screen has no room for it
        QVERIFY(mapa()->width() >= 162);
        QStringList itens;
        for (QAction* a : mapa()->menuBar()->actions().first()->menu()->actions())
            itens << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char(' ') + a->shortcut().toString());
        QCOMPARE(mapa()->menuBar()->actions().first()->text(), QStringLiteral("&Visualizar"));
        QCOMPARE(itens, (QStringList{"&Decimal Ctrl+D", "&Hexadecimal Ctrl+H", "-", "Sai&r "}));
        QVERIFY(hexadecimal()->isChecked());
        QVERIFY(!decimal()->isChecked());
        QCOMPARE(modelo()->columnCount(), 2);
        QCOMPARE(modelo()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("End."));
        QCOMPARE(modelo()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
        QVERIFY(!(modelo()->flags(modelo()->index(0, 1)) & Qt::ItemIsEditable));
    }

    void alternaEFechaComAMarca() {
        acaoMapa()->trigger();
        QVERIFY(acaoMapa()->isChecked());
        QVERIFY(mapa()->isVisible());
        acaoMapa()->trigger();
        QVERIFY(!acaoMapa()->isChecked());
        QVERIFY(!mapa()->isVisible());

        // Its "Sai&r", its close button and Esc hide it and take the mark off; the item shows it again.
        for (auto fecha : {+[](JanelaMapa* m) { m->findChild<QAction*>(QStringLiteral("acaoSair"))->trigger(); },
                           +[](JanelaMapa* m) { m->close(); },
                           +[](JanelaMapa* m) {
                               QTest::keyClick(m->findChild<QTableView*>(QStringLiteral("gradeMapa")), Qt::Key_Escape);
                           }}) {
            // Each round starts with the map hidden, so this trigger shows it. The unary plus in
            // the list turns the three captureless lambdas into plain function pointers, giving
            // the braced list the single element type it needs.
            acaoMapa()->trigger();
            QVERIFY(mapa()->isVisible());
            mapa()->activateWindow();
            // The window has to be active before the Esc round sends its key to the grid; the
            // other two rounds simply wait as well.
            QVERIFY(QTest::qWaitForWindowActive(mapa()));
            fecha(mapa());
            QVERIFY(!mapa()->isVisible());
            QVERIFY(!acaoMapa()->isChecked());
        }
        acaoMapa()->trigger();
        QVERIFY(mapa()->isVisible());
        QVERIFY(acaoMapa()->isChecked());

        // Ctrl+M from the main window.
        janela()->activateWindow();
        // The map was the active window until here, and the shortcut under test belongs to the
        // main window, so activation has to be complete before the key is sent.
        QVERIFY(QTest::qWaitForWindowActive(janela()));
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!mapa()->isVisible());
        QVERIFY(!acaoMapa()->isChecked());
    }

    // Each row gives the selector index, the row count, the last address in both bases and the
    // summary text. The last address is the count less one: 256 rows end at 255, or FF, and 65536
    // rows end at 65535, or FFFF.
    void linhasSeguemOSeletor_data() {
        QTest::addColumn<int>("maquina");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("ultimaHexa");
        QTest::addColumn<QString>("ultimaDecimal");
        QTest::addColumn<QString>("resumo");
        QTest::newRow("Pelvo") << 0 << 256 << "FF"
                               << "255"
                               << "Pelvo: 256 bytes, 0 gravados";
        QTest::newRow("Kostil") << 1 << 256 << "FF"
                                << "255"
                                << "Kostil: 256 bytes, 0 gravados";
        QTest::newRow("Virlo") << 2 << 65536 << "FFFF"
                               << "65535"
                               << "Virlo: 65536 bytes, 0 gravados";
        QTest::newRow("Torvik") << 3 << 256 << "FF"
                                << "255"
                                << "Torvik: 256 bytes, 0 gravados";
    }
    void linhasSeguemOSeletor() {
        QFETCH(int, maquina);
        QFETCH(int, linhas);
        QFETCH(QString, ultimaHexa);
        QFETCH(QString, ultimaDecimal);
        QFETCH(QString, resumo);
        acaoMapa()->trigger();
        // The map is already open, so this checks that a visible map follows the selector. QFETCH
        // declares a local named maquina that hides the accessor, hence the this->.
        QTest::mouseClick(this->maquina(maquina), Qt::LeftButton);
        QCOMPARE(modelo()->rowCount(), linhas);
        QCOMPARE(celula(linhas - 1, 0), ultimaHexa);
        QCOMPARE(doMapa<QLabel>("resumoMapa")->text(), resumo);
        decimal()->trigger();
        QCOMPARE(celula(linhas - 1, 0), ultimaDecimal);
    }

    // The selector decides, not the machine of the last assembly.
    void imagemPelvoVistaComOSeletorEmVirlo() {
        // Stores three bytes from address 0: 1 and 2 from the DAB, then 255 from the DB. That is
        // where the 3 in the summary further down comes from.
        monta(0, QStringLiteral(" DAB 1, 2\n DB 255"));
        QCOMPARE(mensagens()->toPlainText(), QStringLiteral(" Código gerado sem erros "));
        acaoMapa()->trigger();
        QCOMPARE(modelo()->rowCount(), 256);
        // Moved along the selector with the arrow keys, as well as by clicks.
        maquina(0)->setFocus();
        QTest::keyClick(maquina(0), Qt::Key_Right);
        // The first Right moved the choice and the focus from button 0 to button 1, so the second
        // key has to go to button 1 to reach index 2.
        QTest::keyClick(maquina(1), Qt::Key_Right);
        QVERIFY(maquina(2)->isChecked());
        QCOMPARE(modelo()->rowCount(), 65536);
        // The map is in hexadecimal, so 255 reads FF. Address 3 was not written and reads 0, as do
        // the addresses past 255 that the smaller machine does not have.
        const QStringList esperado{"1", "2", "FF", "0"};
        for (int a = 0; a < 4; ++a) QCOMPARE(celula(a, 1), esperado[a]);
        QCOMPARE(celula(300, 1), QStringLiteral("0"));
        QCOMPARE(celula(65535, 1), QStringLiteral("0"));
        QCOMPARE(doMapa<QLabel>("resumoMapa")->text(), QStringLiteral("Virlo: 65536 bytes, 3 gravados"));
    }

    void hexadecimalEDecimalPeloTeclado() {
        monta(2, QStringLiteral(" ORG 10\n DAB 255, 10\n FOO"));  // an error: the map still shows the bytes
        QVERIFY(mensagens()->toPlainText().startsWith(QStringLiteral("3 (ERRO) - ")));
        acaoMapa()->trigger();
        QCOMPARE(celula(10, 0), QStringLiteral("A"));
        QCOMPARE(celula(10, 1), QStringLiteral("FF"));
        QCOMPARE(celula(11, 1), QStringLiteral("A"));

        grade()->setFocus();
        // The map's own shortcuts work while it is the active window.
        mapa()->activateWindow();
        // Activation arrives through the event loop, so the comparison is polled until it holds.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(mapa()));
        // Any place away from the top will do; with row 0 in view, a model reset that jumps back
        // to the start would go unnoticed.
        grade()->verticalScrollBar()->setValue(1000);
        QTest::keyClick(grade(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(decimal()->isChecked());
        QVERIFY(!hexadecimal()->isChecked());
        QCOMPARE(celula(10, 0), QStringLiteral("10"));
        QCOMPARE(celula(10, 1), QStringLiteral("255"));
        QCOMPARE(celula(11, 1), QStringLiteral("10"));
        // Switching the base keeps the place in the grid.
        QCOMPARE(grade()->verticalScrollBar()->value(), 1000);

        QTest::keyClick(grade(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(hexadecimal()->isChecked());
        QVERIFY(!decimal()->isChecked());
        QCOMPARE(celula(10, 1), QStringLiteral("FF"));

        // The mode lasts while the window is hidden.
        decimal()->trigger();
        // The first trigger hides the map and the second shows it again.
        acaoMapa()->trigger();
        acaoMapa()->trigger();
        QCOMPARE(celula(11, 1), QStringLiteral("10"));
    }

    // Each assembly tells the view to redraw the bytes it shows.
    void assembleiaAvisaAVisao() {
        acaoMapa()->trigger();
        QSignalSpy mudou(modelo(), &QAbstractItemModel::dataChanged);
        // One source that assembles and one that fails, as both change what the map shows. Exactly
        // one signal is expected per assembly, however many bytes it covers.
        for (const char* fonte : {" DB 7", " FOO"}) {
            const qsizetype antes = mudou.size();
            editor()->setPlainText(QString::fromLatin1(fonte));
            QTest::mouseClick(t.botaoMontar(), Qt::LeftButton);
            QCOMPARE(mudou.size(), antes + 1);
        }
        // The failing source ran last, so the 7 stored at address 0 by the first one has to be
        // gone.
        QCOMPARE(celula(0, 1), QStringLiteral("0"));
    }

    // Every address, every byte and both headers fit their columns whole, in both bases and at a
    // small and a large font; written rows are bold, so bold is measured too.
    void colunasCabemOTextoMaisLargo_data() {
        QTest::addColumn<int>("pontos");
        QTest::addColumn<bool>("hexa");
        for (int pontos : {6, 30})
            for (bool hexa : {false, true})
                QTest::addRow("%d pt %s", pontos, hexa ? "hexadecimal" : "decimal") << pontos << hexa;
    }
    // Measures the widest text each column can hold and requires the column to be at least that
    // wide plus the cell margins. The font is set on the map before the base is triggered, so the
    // widths have to follow both changes.
    void colunasCabemOTextoMaisLargo() {
        QFETCH(int, pontos);
        QFETCH(bool, hexa);
        mostraMapa();
        QFont fonte = mapa()->font();
        fonte.setPointSize(pontos);
        // The font is set on the window and reaches the grid and its header by Qt's font
        // propagation, so the metrics below are taken from the grid and header themselves.
        mapa()->setFont(fonte);
        (hexa ? hexadecimal() : decimal())->trigger();
        QCOMPARE(modelo()->rowCount(), 65536);

        QFont negrito = grade()->font();
        negrito.setBold(true);
        const QFontMetrics normal(grade()->font()), largo(negrito), cabecalho(grade()->horizontalHeader()->font());
        // Takes the wider of the normal and bold widths, since a font does not promise that bold
        // is the wider of the two for a given text.
        const auto advance = [&](const QString& s) {
            return std::max(normal.horizontalAdvance(s), largo.horizontalAdvance(s));
        };
        int textoMaisLargo[2] = {cabecalho.horizontalAdvance(QStringLiteral("End.")),
                                 cabecalho.horizontalAdvance(QStringLiteral("Valor"))};
        // Goes through all addresses instead of measuring only the last one: in a proportional
        // font a number with the same count of digits may be wider than the highest one.
        for (int a = 0; a < 65536; ++a) textoMaisLargo[0] = std::max(textoMaisLargo[0], advance(celula(a, 0)));
        // The byte texts are built here instead of read from cells, because the memory does not
        // hold all 256 values. The format must match the model's: upper case hexadecimal without
        // leading zeros.
        for (int v = 0; v < 256; ++v)
            textoMaisLargo[1] =
                std::max(textoMaisLargo[1], advance(hexa ? QString::number(v, 16).toUpper() : QString::number(v)));
        // The style's text margin on each side of a cell.
        const int margem = grade()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade()) + 1;
        for (int coluna : {0, 1})
            QVERIFY2(grade()->columnWidth(coluna) >= textoMaisLargo[coluna] + 2 * margem,
                     qPrintable(QStringLiteral("coluna %1: %2 < %3")
                                    .arg(coluna)
                                    .arg(grade()->columnWidth(coluna))
                                    .arg(textoMaisLargo[coluna])));
        QVERIFY(grade()->rowHeight(0) >= largo.height());
        // Both columns in view side by side, without a horizontal scroll.
        QTRY_VERIFY(grade()->viewport()->width() >= grade()->columnWidth(0) + grade()->columnWidth(1));
    }

    void irParaEndereco_data() {
        QTest::addColumn<int>("maquina");
        QTest::addColumn<bool>("hexa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("endereco");  // -1: shown as invalid
        QTest::newRow("hexa A0DD") << 2 << true << "A0DD" << 0xA0DD;
        QTest::newRow("hexa minúsculas") << 2 << true << "ffff" << 0xFFFF;
        QTest::newRow("hexa 0x") << 2 << true << "0x1F" << 0x1F;
        // Spaces around the number and a trailing h are accepted, whereas the space inside "1 2"
        // further down makes the text invalid.
        QTest::newRow("hexa h") << 2 << true << " 20h " << 0x20;
        QTest::newRow("decimal 65535") << 2 << false << "65535" << 65535;
        QTest::newRow("decimal 0") << 0 << false << "0" << 0;
        // 10000 in hexadecimal is 65536, one past the last row 65535. The next case is the same
        // edge on a 256 byte machine, where 100 is 256 and the last row is 255.
        QTest::newRow("hexa depois do fim") << 2 << true << "10000" << -1;
        QTest::newRow("8 bits depois do fim") << 1 << true << "100" << -1;
        QTest::newRow("hexa no modo decimal") << 2 << false << "FF" << -1;
        QTest::newRow("sinal") << 2 << false << "-1" << -1;
        QTest::newRow("espaço no meio") << 2 << true << "1 2" << -1;
        QTest::newRow("fora do Windows-1252") << 2 << true << QStringLiteral("→漢") << -1;
        // Too long for any built-in integer type, so a conversion that wraps round would show up
        // as a jump to some row.
        QTest::newRow("enorme") << 2 << false << "99999999999999999999999" << -1;
    }
    void irParaEndereco() {
        QFETCH(int, maquina);
        QFETCH(bool, hexa);
        QFETCH(QString, texto);
        QFETCH(int, endereco);
        QTest::mouseClick(this->maquina(maquina), Qt::LeftButton);
        mostraMapa();
        (hexa ? hexadecimal() : decimal())->trigger();
        campo()->setFocus();
        // As key events with their text (keyClicks takes Latin-1 only). A valid start of the text
        // moves the grid; the key that spoils it must not.
        int posicaoAntesDaUltima = -1;
        // Remembers the scroll position just before each key, so after the loop it holds the place
        // reached by all but the last one. For "10000" the first four digits move the grid to row
        // 4096, and the final 0 makes the address invalid and must leave it there.
        for (QChar c : texto) {
            posicaoAntesDaUltima = grade()->verticalScrollBar()->value();
            QTest::sendKeyEvent(QTest::Click, campo(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCOMPARE(campo()->text(), texto);
        auto* aviso = doMapa<QLabel>("avisoEndereco");
        if (endereco < 0) {
            QVERIFY(aviso->isVisible());
            QVERIFY(aviso->text().startsWith(QStringLiteral("Endereço inválido: use ")));
            QCOMPARE(campo()->palette().color(QPalette::Text), QColor(Qt::red));
            QCOMPARE(grade()->verticalScrollBar()->value(), posicaoAntesDaUltima);
            // Emptying the field clears the mark.
            campo()->selectAll();
            QTest::keyClick(campo(), Qt::Key_Delete);
            QVERIFY(!aviso->isVisible());
            QVERIFY(campo()->palette().color(QPalette::Text) != QColor(Qt::red));
            return;
        }
        QVERIFY(!aviso->isVisible());
        QCOMPARE(grade()->currentIndex().row(), endereco);
        // Being the current row is not enough: the whole cell must lie inside the viewport, so the
        // grid has to have scrolled to it.
        const QRect celulaVista = grade()->visualRect(modelo()->index(endereco, 0));
        QVERIFY(grade()->viewport()->rect().contains(celulaVista));
        // Enter hands the keys to the grid, on that row.
        QTest::keyClick(campo(), Qt::Key_Return);
        QVERIFY(grade()->hasFocus());
        QTest::keyClick(grade(), Qt::Key_Up);
        // Up goes one row back, from 32 to 31 for " 20h ", and stays on row 0 when the address is
        // 0, hence the max.
        QCOMPARE(grade()->currentIndex().row(), std::max(endereco - 1, 0));
    }

    void trocarABaseReescreveOCampo() {
        mostraMapa();
        campo()->setFocus();
        QTest::keyClicks(campo(), QStringLiteral("A0DD"));
        decimal()->trigger();
        // A0DD is 10 * 4096 + 0 * 256 + 13 * 16 + 13 = 41181. The field keeps the address and
        // rewrites its digits, so switching back gives the first text again.
        QCOMPARE(campo()->text(), QStringLiteral("41181"));
        QCOMPARE(campo()->placeholderText(), QStringLiteral("decimal"));
        hexadecimal()->trigger();
        QCOMPARE(campo()->text(), QStringLiteral("A0DD"));
        // Fewer rows: the same text names no address any more.
        QTest::mouseClick(maquina(0), Qt::LeftButton);
        // Pelvo has 256 rows, so A0DD is now past the end and the warning appears without a key
        // being typed.
        QVERIFY(doMapa<QLabel>("avisoEndereco")->isVisible());
    }

    // The bytes the last assembly stored, zeros included, stand out from the untouched ones; the
    // next assembly starts over.
    void bytesGravadosDestacados() {
        // The zero goes to address 5 and the 7 to address 6, so rows 4 and 7 are the untouched
        // neighbours used for comparison. The count of 2 shows that a stored zero counts as
        // written.
        monta(0, QStringLiteral(" ORG 5\n DB 0\n DB 7"));
        mostraMapa();
        // Rows 4 to 7 must be inside the viewport, because fundo samples pixels from a picture of
        // the visible part only.
        grade()->scrollToTop();
        QCOMPARE(doMapa<QLabel>("resumoMapa")->text(), QStringLiteral("Pelvo: 256 bytes, 2 gravados"));
        // Paints the viewport into an image and returns one background pixel of the row's value
        // cell, so it checks what is drawn and not merely what the model reports.
        const auto fundo = [this](int linha) {
            const QImage imagem = grade()->viewport()->grab().toImage();
            const QRect r = grade()->visualRect(modelo()->index(linha, 1));
            return imagem.pixelColor(r.right() - 3, r.center().y());  // past the text, before the column line
        };
        const auto negrito = [this](int linha) {
            return modelo()->index(linha, 1).data(Qt::FontRole).value<QFont>().bold();
        };
        for (int linha : {5, 6}) {
            QVERIFY(negrito(linha));
            QVERIFY(fundo(linha) != fundo(4));
        }
        for (int linha : {4, 7}) QVERIFY(!negrito(linha));
        QCOMPARE(fundo(4), fundo(7));
        QVERIFY(modelo()->index(4, 1).data(Qt::ForegroundRole) != modelo()->index(5, 1).data(Qt::ForegroundRole));

        // The new assembly writes only address 0, so row 5 must lose its bold font and its
        // background, and the summary uses the singular "gravado".
        monta(0, QStringLiteral(" DB 1"));
        QVERIFY(negrito(0));
        QVERIFY(!negrito(5));
        QCOMPARE(fundo(5), fundo(7));
        QCOMPARE(doMapa<QLabel>("resumoMapa")->text(), QStringLiteral("Pelvo: 256 bytes, 1 gravado"));
    }

    // The base and the map's place and size come back at the next run.
    void lembraBaseEGeometria() {
        mostraMapa();
        decimal()->trigger();
        const QRect lugar(60, 70, 260, 400);
        mapa()->setGeometry(lugar);
        acaoMapa()->trigger();  // hidden, as at the end of a run
        // The old window has to be gone before the next one opens, so that whatever it saves on
        // the way out is there to be read.
        t.janela.reset();
        t.abreJanela();
        // Checked before the map is shown: the base is restored when the window is built, not on
        // first display.
        QVERIFY(decimal()->isChecked());
        QCOMPARE(celula(255, 0), QStringLiteral("255"));
        mostraMapa();
        QCOMPARE(mapa()->geometry(), lugar);
    }

    // Ctrl+A in the map stays there: in "Ir para" it selects the text, on the grid it does nothing,
    // and never opens the main window's "Abrir"; the map still shares the main window's other keys,
    // F9 among them.
    void ctrlANoCampoSelecionaOTexto() {
        mostraMapa();
        mapa()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mapa()));
        campo()->setFocus();
        QTest::keyClicks(campo(), QStringLiteral("1F"));
        QTest::keyClick(mapa()->windowHandle(), Qt::Key_A, Qt::ControlModifier);  // as the keyboard sends it
        QCOMPARE(campo()->selectedText(), QStringLiteral("1F"));
        QCOMPARE(t.dialogos->vezesAbrir, 0);
        // On the grid too: the key stays in the map.
        t.editor()->setPlainText(QStringLiteral("DB 1"));
        grade()->setFocus();
        QTest::keyClick(mapa()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(t.dialogos->vezesAbrir, 0);
        QVERIFY(t.dialogos->perguntas.isEmpty());
        QTest::keyClick(grade(), Qt::Key_F9);
        QCOMPARE(t.mensagens(), QStringLiteral(" Código gerado sem erros "));
    }

    // Shown for the first time, the map covers none of the main window's menus, machine choice and
    // buttons, lies within the screen, and is wide enough for its caption.
    void primeiroLugarAoLadoDaJanela() {
        mostraMapa();
        const QRect noMapa = mapa()->frameGeometry();
        const QRect area = mapa()->screen()->availableGeometry();
        QVERIFY(area.contains(noMapa));
        for (const char* nome : {"grupoMaquina", "botaoMontar", "botaoSalvar"}) {
            auto* w = t.filho<QWidget>(nome);
            QVERIFY2(!noMapa.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())), nome);
        }
        QWidget* menus = t.janela->menuBar();
        QVERIFY(!noMapa.intersects(QRect(menus->mapToGlobal(QPoint(0, 0)), menus->size())));
        QVERIFY(mapa()->width() >= mapa()->larguraParaOTitulo());
        QCOMPARE(mapa()->height(), std::min(569, area.bottom() + 1 - mapa()->y()));
        // Moved by the user, it keeps its place the next time.
        const QPoint lugar = mapa()->pos() + QPoint(-10, 5);
        mapa()->move(lugar);
        acaoMapa()->trigger();
        mostraMapa();
        QCOMPARE(mapa()->pos(), lugar);
    }

    // A size remembered from a larger screen, or a place off it, is brought inside the screen.
    void foraDaTelaVoltaParaDentro() {
        QWidget enorme;
        // A hidden helper widget produces a geometry blob in Qt's own format, far off to the right
        // and larger than the screens this is meant for.
        enorme.setGeometry(5000, 4000, 3000, 5000);
        QSettings().setValue(QStringLiteral("mapa/geometria"), enorme.saveGeometry());
        t.janela.reset();
        t.abreJanela();
        mostraMapa();
        const QRect area = mapa()->screen()->availableGeometry();
        // Uses frameGeometry, so the title bar and borders must fit in the available area too. The
        // message carries position and size, since a bare failed contains would not tell which
        // side sticks out.
        QVERIFY2(area.contains(mapa()->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                        .arg(mapa()->x())
                                                                        .arg(mapa()->y())
                                                                        .arg(mapa()->width())
                                                                        .arg(mapa()->height())));
        // The remembered height of 5000 should be cut to the screen and not replaced by some small
        // size, so more than half of the screen height has to remain.
        QVERIFY(mapa()->height() > area.height() / 2);
    }
};

QTEST_MAIN(TesteMapa)
#include "mapa_teste.moc"
