// What each line became, in the window: the listing column beside the line numbers, the link
// between the source and the memory map both ways, and "Salvar Listagem...".
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/texto.hpp"
#include "janela_de_teste.hpp"
#include "maquinas/registro.hpp"
#include "montagem/montador.hpp"
#include "../apoio/listagens_digitadas.hpp"
#include "saidas/listagem_montagem.hpp"
#include "ui/dialogos.hpp"
#include "ui/editor.hpp"
#include "ui/mapa.hpp"
#include "ui/numeracao.hpp"

using brivox::ui::EditorFonte;
using brivox::ui::JanelaMapa;

namespace {
constexpr int pelvo = 0, kostil = 1, virlo = 2, torvik = 3;

// Sources whose bytes were worked out by hand from the machines' opcode tables.
const QString fonteTorvik = QStringLiteral(
    "inicio:\n"
    " LDA dado\n"
    " HLT\n"
    " ORG 1\n"
    " NOT\n"
    "dado: DAB 'ABCDEFGHIJ'");
const QString fonteKostil = QStringLiteral(
    " NOP\n"
    " HLT\n"
    "x: DW 258\n"
    " DB 'a'\n"
    " ORG 0\n"
    " HLT");
const QString fonteVirlo = QStringLiteral(
    " ORG H100\n"
    "ini: MOV val, R1\n"
    " CLR R3\n"
    " HLT\n"
    "val: 4660\n"
    " DAW 'ABCDE'");

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The listing of a file's bytes as brivox-asm makes it for one assembly of the machine.
QByteArray listagemDoMotor(const QByteArray& bytes, int indiceMaquina) {
    std::string fonte = bytes.toStdString();
    std::vector<brivox::CaractereForaDe1252> fora;
    brivox::deUtf8FonteNoLugar(fonte, &fora);
    const auto linhas = brivox::divideLinhas(fonte);
    const auto foraDe1252 = brivox::foraDe1252PorLinha(fonte, linhas, fora);
    brivox::Estado estado;
    estado.gravaListagem = true;
    brivox::montar(estado, linhas, indiceMaquina, foraDe1252);
    const std::string s =
        brivox::textoListagemMontagem(*brivox::maquinaPorIndice(indiceMaquina), linhas, estado.gravacao,
                                      estado.diagnosticos, estado.tabSimbolos, foraDe1252);
    return QByteArray::fromStdString(s);
}
QByteArray listagemDoMotor(const QString& texto, int indiceMaquina) {
    return listagemDoMotor(texto.toUtf8(), indiceMaquina);
}
}  // namespace

class TesteListagem : public QObject {
    Q_OBJECT

    JanelaDeTeste t;

    EditorFonte* editor() const { return t.editor(); }
    QAction* acao(const char* nome) const { return t.acao(nome); }
    JanelaMapa* mapa() const { return t.janela->findChild<JanelaMapa*>(); }
    QTableView* grade() const { return mapa()->findChild<QTableView*>(QStringLiteral("gradeMapa")); }
    QTextBlock bloco(int linha) const { return editor()->document()->findBlockByNumber(linha - 1); }
    QString coluna(int linha) const { return editor()->textoListagem(bloco(linha)); }
    bool esmaecida(int linha) const { return editor()->listagemDesatualizada(bloco(linha)); }
    int linhaDoCursor() const { return editor()->textCursor().blockNumber() + 1; }
    QString barra() const { return t.filho<QLabel>("statusMensagem")->text(); }

    void monta(int indiceMaquina, const QString& fonte) {
        QTest::mouseClick(t.botoesMaquina()->button(indiceMaquina), Qt::LeftButton);
        editor()->setPlainText(fonte);
        QTest::mouseClick(t.botaoMontar(), Qt::LeftButton);
    }
    void mostraMapa() {
        if (!mapa()->isVisible()) acao("acaoMapa")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(mapa()));
    }
    void clicaNaLinha(int linha) {
        const QRect r = editor()->cursorRect(QTextCursor(bloco(linha)));
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, r.center() + QPoint(2, 0));
        QCOMPARE(linhaDoCursor(), linha);
    }
    void cliqueDuploNoMapa(int endereco) {
        const QModelIndex i = grade()->model()->index(endereco, 0);
        grade()->scrollTo(i);
        const QPoint p = grade()->visualRect(i).center();
        // A double click is a click followed by the double-click event, as a real mouse sends it.
        QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grade()->viewport(), Qt::LeftButton, {}, p);
    }
    // How much ink the listing column has beside the line: what the margin really paints there.
    double tintaNaColuna(int linha) const {
        auto* margem = editor()->margem();
        const QImage imagem = margem->grab().toImage();
        const qreal escala = imagem.devicePixelRatio();
        const int largura = brivox::ui::ColunaListagem().largura(*editor());
        const QRect r = editor()->cursorRect(QTextCursor(bloco(linha)));
        const QColor fundo = margem->palette().color(QPalette::AlternateBase);
        double tinta = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = margem->width() - 4 - largura; x < margem->width() - 4; ++x) {
                const QColor c = imagem.pixelColor(int(x * escala), int(y * escala));
                tinta += std::abs(c.lightnessF() - fundo.lightnessF());
            }
        return tinta;
    }

private slots:
    void init() { t.prepara(); }
    void cleanup() { t.desfaz(); }

    // The column after an assembly: address in the machine's width, the first four bytes, "…"
    // when the line stored more; ORG lines their new address; lines storing nothing, nothing.
    void colunaAposAMontagem_data() {
        QTest::addColumn<int>("maquina");
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QStringList>("colunas");
        QTest::newRow("Torvik: rótulo só, ORG de volta, DAB de dez bytes")
            << torvik << fonteTorvik << QStringList{"", "00 20 02", "02 F0", "01", "01 60", "02 41 42 43 44…"};
        QTest::newRow("Kostil: DW em dois bytes")
            << kostil << fonteKostil << QStringList{"00 00", "01 FF", "02 01 02", "04 61", "00", "00 FF"};
        QTest::newRow("Virlo: quatro dígitos")
            << virlo << fonteVirlo
            << QStringList{"0100", "0100 9B C1 01 07", "0104 80 03", "0106 F0", "0107 12 34", "0109 00 41 00 42…"};
        QTest::newRow("Pelvo: linha com erro e valor além da memória")
            << pelvo << QStringLiteral(" XYZ 3\n ORG 255\n LDA 5\n 7") << QStringList{"", "FF", "FF 20", ""};
    }
    void colunaAposAMontagem() {
        QFETCH(int, maquina);
        QFETCH(QString, fonte);
        QFETCH(QStringList, colunas);
        monta(maquina, fonte);
        for (int i = 0; i < colunas.size(); ++i) QCOMPARE(coluna(i + 1), colunas[i]);
        for (int i = 0; i < colunas.size(); ++i) QVERIFY(!esmaecida(i + 1));
    }

    // Pausing over the column shows the line's bytes as the listing file does, in rows of 8 with
    // their addresses; a line of hundreds of bytes, its first 16 rows and how many it has.
    void dicaMostraOsBytesEmLinhasDeOito() {
        monta(virlo, QStringLiteral(" ORG H10\n DAB 'abcdefghij'\n DAB [300]\n ORG 2"));
        acao("acaoListagem")->trigger();
        QVERIFY(editor()->listagemVisivel());
        auto dica = [this](int linha) {
            auto* margem = editor()->margem();
            const int largura = brivox::ui::ColunaListagem().largura(*editor());
            const QPoint p(margem->width() - 4 - largura / 2,
                           editor()->cursorRect(QTextCursor(bloco(linha))).center().y());
            QHelpEvent e(QEvent::ToolTip, p, margem->mapToGlobal(p));
            QApplication::sendEvent(margem, &e);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(dica(2), QStringLiteral("0010 61 62 63 64 65 66 67 68\n0018 69 6A"));
        QStringList linhas;
        for (int r = 0; r < 16; ++r)
            linhas << QStringLiteral("%1 00 00 00 00 00 00 00 00").arg(0x1A + 8 * r, 4, 16, QLatin1Char('0')).toUpper();
        QCOMPARE(dica(3), linhas.join(QLatin1Char('\n')) + QStringLiteral("\n\u2026 (300 bytes)"));
        QCOMPARE(dica(4), QStringLiteral("0002"));  // ORG: the address alone
    }

    // Ctrl+L shows the column (wider margin, the text drawn) and the choice is kept between runs.
    void ctrlLMostraAColunaEGuardaAEscolha() {
        QAction* listagem = acao("acaoListagem");
        QCOMPARE(listagem->text(), QStringLiteral("&Listagem"));
        QVERIFY(listagem->isCheckable());
        QVERIFY(!listagem->isChecked());
        QVERIFY(!editor()->listagemVisivel());
        monta(virlo, fonteVirlo);
        const int semColuna = editor()->margem()->width();

        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(listagem->isChecked());
        QVERIFY(editor()->listagemVisivel());
        // Room for "0100 9B C1 01 07…" beside the numbers, which stay.
        const QFontMetrics fm(editor()->font());
        QVERIFY(editor()->margem()->width() >= semColuna + fm.horizontalAdvance(QStringLiteral("0109 00 41 00 42…")));
        QVERIFY(tintaNaColuna(2) > 0);
        QVERIFY(tintaNaColuna(1) > 0);  // ORG: the address alone
        QVERIFY(tintaNaColuna(1) < tintaNaColuna(2));

        t.janela.reset();
        t.abreJanela();
        QVERIFY(acao("acaoListagem")->isChecked());
        QVERIFY(editor()->listagemVisivel());
        QTest::keyClick(editor(), Qt::Key_L, Qt::ControlModifier);
        t.janela.reset();
        t.abreJanela();
        QVERIFY(!acao("acaoListagem")->isChecked());
    }

    // An edited line goes faint, and only it; lines inserted or removed above carry each row with
    // its line, whether the new line is started at the end of the line above or at the start of
    // the line itself.
    void edicaoEsmaeceELinhasLevamSuasLinhas() {
        acao("acaoListagem")->trigger();
        monta(kostil, fonteKostil);
        const double fresca = tintaNaColuna(3);
        clicaNaLinha(3);
        QTest::keyClick(editor(), Qt::Key_End);
        QTest::keyClicks(editor(), " ; dois bytes");
        QVERIFY(esmaecida(3));
        QVERIFY(!esmaecida(2));
        QVERIFY(!esmaecida(4));
        QCOMPARE(coluna(3), QStringLiteral("02 01 02"));  // still what it stored, only faint
        QTRY_VERIFY(tintaNaColuna(3) < 0.8 * fresca);
        QVERIFY(tintaNaColuna(3) > 0);

        // Enter at the start of line 1: every row goes one line down.
        editor()->setTextCursor(QTextCursor(editor()->document()));
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::qWait(0);
        const QStringList abaixo{"", "00 00", "01 FF", "02 01 02", "04 61", "00", "00 FF"};
        for (int i = 0; i < abaixo.size(); ++i) QCOMPARE(coluna(i + 1), abaixo[i]);
        QVERIFY(!esmaecida(2));
        QVERIFY(esmaecida(4));
        QVERIFY(!esmaecida(5));

        // Enter at the end of line 2, a line typed there, then the first line removed.
        clicaNaLinha(2);
        QTest::keyClick(editor(), Qt::Key_End);
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClicks(editor(), "NOP");
        QTest::qWait(0);
        QCOMPARE(coluna(3), QString());
        QCOMPARE(coluna(4), QStringLiteral("01 FF"));
        QTextCursor c(editor()->document());
        c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        QTest::qWait(0);
        const QStringList depois{"00 00", "", "01 FF", "02 01 02", "04 61", "00", "00 FF"};
        for (int i = 0; i < depois.size(); ++i) QCOMPARE(coluna(i + 1), depois[i]);
        QVERIFY(esmaecida(4));

        // Enter after the blank that indents line 5, then undone: the row goes down and back.
        editor()->setTextCursor(QTextCursor(bloco(5)));
        QTest::keyClick(editor(), Qt::Key_Right);
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::qWait(0);
        QCOMPARE(editor()->linhasDigitadas().mid(4, 2), (QStringList{" ", " DB 'a'"}));
        QCOMPARE(linhaDoCursor(), 6);
        QCOMPARE(coluna(5), QString());
        QCOMPARE(coluna(6), QStringLiteral("04 61"));
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        QTest::qWait(0);
        for (int i = 0; i < depois.size(); ++i) QCOMPARE(coluna(i + 1), depois[i]);

        // The next assembly takes the text as it is now.
        QTest::mouseClick(t.botaoMontar(), Qt::LeftButton);
        const QStringList remontado{"00 00", "01 00", "02 FF", "03 01 02", "05 61", "00", "00 FF"};
        for (int i = 0; i < remontado.size(); ++i) {
            QCOMPARE(coluna(i + 1), remontado[i]);
            QVERIFY(!esmaecida(i + 1));
        }
    }

    // Caret onto a line: its bytes selected in the shown map and in view; a line that stored
    // nothing selects nothing; the map shown later selects the caret's line at once.
    void linhaDoCursorSelecionaNoMapa() {
        monta(virlo, fonteVirlo);
        clicaNaLinha(6);
        mostraMapa();
        QCOMPARE(mapa()->enderecosSelecionados(),
                 (std::vector<int>{0x109, 0x10A, 0x10B, 0x10C, 0x10D, 0x10E, 0x10F, 0x110, 0x111, 0x112}));
        clicaNaLinha(2);
        QCOMPARE(mapa()->enderecosSelecionados(), (std::vector<int>{0x100, 0x101, 0x102, 0x103}));
        QVERIFY(grade()->viewport()->rect().contains(grade()->visualRect(grade()->model()->index(0x100, 0))));
        QTest::keyClick(editor(), Qt::Key_Down);
        QCOMPARE(mapa()->enderecosSelecionados(), (std::vector<int>{0x104, 0x105}));
        QTest::keyClick(editor(), Qt::Key_Up);
        QTest::keyClick(editor(), Qt::Key_Up);
        QCOMPARE(mapa()->enderecosSelecionados(), std::vector<int>{});

        // Scrolled away, typing on the same line leaves the map where it is.
        QTest::keyClick(editor(), Qt::Key_Down);
        grade()->scrollToBottom();
        const int rolagem = grade()->verticalScrollBar()->value();
        QTest::keyClick(editor(), Qt::Key_End);
        QTest::keyClicks(editor(), " ; x");
        QCOMPARE(grade()->verticalScrollBar()->value(), rolagem);

        // After an assembly the map shows the caret's line as now assembled.
        editor()->setPlainText(QStringLiteral(" ORG H2000\n HLT\n CLR R3"));
        QTest::mouseClick(t.botaoMontar(), Qt::LeftButton);
        clicaNaLinha(3);
        QCOMPARE(mapa()->enderecosSelecionados(), (std::vector<int>{0x2001, 0x2002}));
        QVERIFY(grade()->viewport()->rect().contains(grade()->visualRect(grade()->model()->index(0x2001, 0))));
    }

    // Double-click on a map row: the caret to the line that stored the byte, the last one when
    // several did, and the main window raised; an untouched byte says so and moves nothing.
    void cliqueDuploNoMapaVaiALinha() {
        monta(kostil, fonteKostil);
        mostraMapa();
        mapa()->activateWindow();
        cliqueDuploNoMapa(3);
        QCOMPARE(linhaDoCursor(), 3);
        QTRY_COMPARE(QApplication::activeWindow(), t.janela.get());
        QVERIFY(editor()->hasFocus());
        QCOMPARE(mapa()->enderecosSelecionados(), (std::vector<int>{2, 3}));  // then the line's bytes
        // Address 0: line 1 stored it, line 6 (after ORG 0) stored over it.
        cliqueDuploNoMapa(0);
        QCOMPARE(linhaDoCursor(), 6);
        cliqueDuploNoMapa(1);
        QCOMPARE(linhaDoCursor(), 2);
        cliqueDuploNoMapa(0x50);
        QCOMPARE(linhaDoCursor(), 2);
        QCOMPARE(barra(), QStringLiteral("Nenhuma linha da última montagem gravou o endereço 50h"));
    }

    // Through the dialog seam: offered beside the image under its name, in the listing's filter;
    // the file holds the engine's listing; never over the source; errors in Portuguese.
    void salvarListagemPeloDialogo() {
        QAction* salvar = acao("acaoSalvarListagem");
        QCOMPARE(salvar->text(), QStringLiteral("Salvar &Listagem..."));
        QVERIFY(!salvar->isEnabled());

        const QString fonte = t.caminho(QStringLiteral("prog.kod"));
        QFile f(fonte);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fonteKostil.toUtf8() + "\n");  // the last line's end: no line of its own for brivox-asm
        f.close();
        t.dialogos->paraAbrir << fonte;
        acao("acaoAbrir")->trigger();
        QVERIFY(!salvar->isEnabled());
        QTest::mouseClick(t.botaoMontar(), Qt::LeftButton);
        QVERIFY(salvar->isEnabled());

        t.dialogos->paraSalvar << t.caminho(QStringLiteral("saida.lst"));
        salvar->trigger();
        QCOMPARE(t.dialogos->pastaSalvar, t.caminho(QStringLiteral("prog.lst")));
        QCOMPARE(t.dialogos->filtroSalvar, QStringLiteral("Listagem (*.lst)"));
        QCOMPARE(t.dialogos->selecionadoSalvar, QStringLiteral("Listagem (*.lst)"));
        const QByteArray esperada = listagemDoMotor(fonteKostil + QLatin1Char('\n'), kostil);
        QVERIFY(esperada.startsWith("   1  00  00                        NOP\n"));
        QVERIFY(esperada.contains("   6  00  FF                        HLT\n") && !esperada.contains("\n   7"));
        QCOMPARE(le(t.caminho(QStringLiteral("saida.lst"))), esperada);
        QVERIFY(barra().endsWith(QStringLiteral("saida.lst")));

        // Edits after the assembly do not change what it listed.
        editor()->appendPlainText(QStringLiteral(" NOP"));
        t.dialogos->paraSalvar << t.caminho(QStringLiteral("de novo.lst"));
        salvar->trigger();
        QCOMPARE(le(t.caminho(QStringLiteral("de novo.lst"))), esperada);

        // Never over the open source.
        t.dialogos->paraSalvar << fonte;
        salvar->trigger();
        QCOMPARE(le(fonte), fonteKostil.toUtf8() + "\n");
        QCOMPARE(t.dialogos->erros.size(), 1);
        QVERIFY(
            t.dialogos->erros.last().startsWith(QStringLiteral("O arquivo de saída seria o próprio arquivo fonte")));

        // A folder that is not there: the system's error in Portuguese, in the box and the pane.
        t.dialogos->paraSalvar << t.caminho(QStringLiteral("nao/ha.lst"));
        salvar->trigger();
        QCOMPARE(t.dialogos->erros.size(), 2);
        QVERIFY2(t.dialogos->erros.last().contains(QStringLiteral("arquivo ou pasta inexistente")),
                 qPrintable(t.dialogos->erros.last()));
        QVERIFY(t.mensagens().endsWith(t.dialogos->erros.last()));

        // Cancelled: nothing written.
        const int antes = static_cast<int>(QDir(t.pasta->path()).count());
        salvar->trigger();
        QCOMPARE(static_cast<int>(QDir(t.pasta->path()).count()), antes);

        // A new text has no listing until it is assembled.
        t.dialogos->respostas << DialogosFalsos::Resposta::Nao;
        acao("acaoNovo")->trigger();
        QVERIFY(!salvar->isEnabled());
    }

    // Each line as typed, as brivox-asm lists the same file: a character outside Windows-1252 in a
    // comment or (with its error) before one, CR LF; a file in Windows-1252 is listed converted.
    void salvarListagemComoDigitada() {
        const QString fonte = t.caminho(QStringLiteral("prog.ped"));
        const QString destino = t.caminho(QStringLiteral("prog.lst"));
        for (const auto& c : apoio::listagensDigitadas) {
            QFile f(fonte);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(c.fonte);
            f.close();
            t.dialogos->paraAbrir << fonte;
            acao("acaoAbrir")->trigger();
            QTest::mouseClick(t.botaoMontar(), Qt::LeftButton);
            t.dialogos->paraSalvar << destino;
            acao("acaoSalvarListagem")->trigger();
            QCOMPARE(le(destino), QByteArray(c.listagem));
            QCOMPARE(listagemDoMotor(QByteArray(c.fonte), pelvo), QByteArray(c.listagem));
            editor()->document()->setModified(false);
        }
    }

    // A text never saved: the listing is offered in the current folder, under the image's name.
    void salvarListagemDeTextoSemArquivo() {
        monta(virlo, fonteVirlo);
        t.dialogos->paraSalvar << t.caminho(QStringLiteral("v.lst"));
        acao("acaoSalvarListagem")->trigger();
        const QString imagem =
            QString::fromStdString(brivox::nomeListagemMontagem(brivox::maquinaPorIndice(virlo)->nomeArquivoPadrao));
        QCOMPARE(t.dialogos->pastaSalvar, QDir::current().absoluteFilePath(imagem));
        QCOMPARE(le(t.caminho(QStringLiteral("v.lst"))), listagemDoMotor(fonteVirlo, virlo));
    }

    // Once through the real file dialog, answered by a timer as a user would.
    void salvarListagemNoDialogoReal() {
        brivox::ui::DialogosQt reais;
        brivox::ui::JanelaPrincipal real(reais);
        real.show();
        QVERIFY(QTest::qWaitForWindowExposed(&real));
        real.findChild<QAbstractButton*>(QStringLiteral("radioTorvik"))->click();
        auto* editorReal = real.findChild<EditorFonte*>(QStringLiteral("editorFonte"));
        editorReal->setPlainText(fonteTorvik);
        QTest::mouseClick(real.findChild<QPushButton*>(QStringLiteral("botaoMontar")), Qt::LeftButton);

        const QString destino = t.caminho(QStringLiteral("real.lst"));
        QString pasta, nome;
        QStringList filtros;
        bool respondido = false;
        QTimer espera;
        espera.setInterval(10);
        connect(&espera, &QTimer::timeout, this, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialogo == nullptr || respondido || !dialogo->isVisible()) return;
            respondido = true;
            pasta = dialogo->directory().absolutePath();
            const QStringList escolhidos = dialogo->selectedFiles();
            nome = escolhidos.isEmpty() ? QString() : QFileInfo(escolhidos.first()).fileName();
            filtros = dialogo->nameFilters();
            // Typed into the name field, as a user does: selectFile() leaves the field alone once it
            // has the focus, so it would race with the dialog taking it.
            auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (campo == nullptr) {
                respondido = false;  // the test fails below, without leaving the dialog open
                dialogo->reject();
                return;
            }
            campo->setText(destino);
            static_cast<QDialog*>(dialogo)->accept();  // as the Save button does
        });
        espera.start();
        real.findChild<QAction*>(QStringLiteral("acaoSalvarListagem"))->trigger();
        espera.stop();
        QVERIFY(respondido);
        QCOMPARE(pasta, QDir::current().absolutePath());
        QCOMPARE(nome, QString::fromStdString(
                           brivox::nomeListagemMontagem(brivox::maquinaPorIndice(torvik)->nomeArquivoPadrao)));
        QCOMPARE(filtros, QStringList{QStringLiteral("Listagem (*.lst)")});
        const QByteArray esperada = listagemDoMotor(fonteTorvik, torvik);
        QVERIFY(esperada.contains("   6  02  41 42 43 44 45 46 47 48  dado: DAB 'ABCDEFGHIJ'\n      0A  49 4A\n"));
        QCOMPARE(le(destino), esperada);
        editorReal->document()->setModified(false);
    }
};

QTEST_MAIN(TesteListagem)
#include "listagem_teste.moc"
