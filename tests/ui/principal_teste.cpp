// The main window, driven through its widgets: captions, typing, assembling, files, closing.
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QApplication>
#include <chrono>
#include <memory>

#include "janela_de_teste.hpp"
#include "maquinas/registro.hpp"
#include "ui/about.hpp"
#include "ui/editor.hpp"
#include "ui/mapa.hpp"
#include "ui/principal.hpp"
#include "ui/recuperacao.hpp"
#include "ui/dialogos.hpp"

using brivox::ui::JanelaPrincipal;

namespace {
// Drives the main window as a user would and reads the results back from its widgets, its status
// bar, its caption and the files on disk. The dialogs are fakes with scripted answers, so a test
// must set the answer or path before it triggers the action that asks. The fakes also record what
// they were asked, and those lists and counters add up over a test. Several tests close or destroy
// the window and open another to see what survives between runs; the fakes and the scratch folder
// outlive the window. The constant here is the message pane's whole text after an assembly without
// messages.
const QString sucesso = QStringLiteral(" Código gerado sem erros ");

// A missing file and an empty one both give an empty array. Where the difference matters, the
// tests ask QFile::exists as well or check that the bytes are not empty.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. The file is closed when f goes out of scope, so the bytes are on
// disk before the window reads them. A failed check here records the failure but returns only from
// this helper; the calling test goes on.
void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}
}  // namespace

// Private slots are the tests. A slot ending in _data fills a table for the slot of the same name,
// which then runs once per row, with init and cleanup around each run. Rows therefore do not share
// a window, and a test must build the state it needs by itself.
class TestePrincipal : public QObject {
    Q_OBJECT

    JanelaDeTeste t;
    // References to the fixture's pointers, not copies of what they point to: when abreJanela puts
    // a new window in t.janela, janela already means the new one. They bind to members of t, so t
    // has to be declared before them.
    std::unique_ptr<DialogosFalsos>& dialogos = t.dialogos;
    std::unique_ptr<JanelaPrincipal>& janela = t.janela;

    QString caminho(const QString& nome) const { return t.caminho(nome); }
    brivox::ui::EditorFonte* editor() const { return t.editor(); }
    QPlainTextEdit* painelMensagens() const { return t.painelMensagens(); }
    QAction* acao(const char* nome) const { return t.acao(nome); }
    QButtonGroup* botoesMaquina() const { return t.botoesMaquina(); }
    QPushButton* botaoMontar() const { return t.botaoMontar(); }
    QString mensagens() const { return t.mensagens(); }
    // The index runs from 0 to 3: 0 is the message, 1 the line, 2 the column and 3 the last panel.
    // There is no bounds check, so another index would read past the array.
    QLabel* painel(int i) const {
        const char* const nomes[4] = {"statusMensagem", "statusLinha", "statusColuna", "statusFinal"};
        return t.filho<QLabel>(nomes[i]);
    }
    QString textoPainel(int i) const { return painel(i)->text(); }

    // Return is pressed between lines and not after the last, so two lines leave the caret at the
    // end of the second with no trailing newline. The keys go in where the caret stands: over a
    // file just opened, that is in front of its text.
    void digitaLinhas(const QStringList& linhas) {
        editor()->setFocus();
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (i > 0) QTest::keyClick(editor(), Qt::Key_Return);
            QTest::keyClicks(editor(), linhas[i]);
        }
    }
    // Goes through the real Open action, with the path handed to the fake dialog first. If the
    // text in the window is modified, the question about saving comes before the dialog, so the
    // caller must have set an answer. A subfolder in the name must exist already, since grava
    // creates none.
    void abre(const QString& nome, const QByteArray& bytes) {
        grava(caminho(nome), bytes);
        dialogos->paraAbrir = {caminho(nome)};
        acao("acaoAbrir")->trigger();
    }
    // Clicks the button and then asks the window itself, so a button wired to another machine is
    // noticed here rather than in a later, less clear comparison.
    void escolheMaquina(int indice) {
        QTest::mouseClick(botoesMaquina()->button(indice), Qt::LeftButton);
        QCOMPARE(janela->indiceMaquina(), indice);
    }
    // The click runs the assembly before it returns, so the callers read messages and files
    // straight after it. Only the button's access letter needs waiting for.
    void monta() { QTest::mouseClick(botaoMontar(), Qt::LeftButton); }

private slots:
    void init() { t.prepara(); }
    void cleanup() { t.desfaz(); }

    void controlesAoAbrirOPrograma() {
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Multi Assembler"));
        QCOMPARE(janela->size(), QSize(752, 530));
        QCOMPARE(t.filho<QGroupBox>("grupoMaquina")->title(), QStringLiteral("Máquina Alvo"));
        const QStringList maquinas{"Pelvo", "Kostil", "Virlo", "Torvik"};
        for (int i = 0; i < 4; ++i) QCOMPARE(botoesMaquina()->button(i)->text(), maquinas[i]);
        // Index 2 is Virlo, the third button. It is the choice when the settings hold none, which
        // is why tests that pick no machine expect virlo.mem.
        QCOMPARE(janela->indiceMaquina(), 2);
        QCOMPARE(t.filho<QToolButton>("botaoSalvar")->text(), QStringLiteral("Salvar"));
        // Without focus of its own, the button leaves the caret in the text when it is clicked.
        QCOMPARE(t.filho<QToolButton>("botaoSalvar")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(botaoMontar()->text(), QStringLiteral("Executar &Montagem"));
        QCOMPARE(t.filho<QLabel>("rotuloFonte")->text(), QStringLiteral("Código Fonte:"));
        QCOMPARE(t.filho<QLabel>("rotuloMensagens")->text(), QStringLiteral("Saída de Avisos:"));
        QCOMPARE(textoPainel(0), QString());
        // Both counters stand at 0 until a key or a click moves them. From then on they count from
        // 1, and "Novo" sets them to 1, not back to 0.
        QCOMPARE(textoPainel(1), QStringLiteral("Linha: 0"));
        QCOMPARE(textoPainel(2), QStringLiteral("Coluna: 0"));
        QCOMPARE(textoPainel(3), QString());
        QVERIFY(painel(0)->width() >= 200);
        // Line and column of a 16 MB text are never cut.
        for (int i : {1, 2})
            QVERIFY(painel(i)->contentsRect().width() >=
                    painel(i)->fontMetrics().horizontalAdvance(QStringLiteral("Coluna: 16777216")));
        QVERIFY(painelMensagens()->isReadOnly());
        QVERIFY(mensagens().isEmpty());
        const QFontMetrics fixa(editor()->font());
        // The narrowest and the widest letter having the same advance shows that the font really
        // found has a fixed pitch, whatever its name is on this system.
        QCOMPARE(fixa.horizontalAdvance(QLatin1Char('i')), fixa.horizontalAdvance(QLatin1Char('W')));
        QCOMPARE(editor()->font().pixelSize(), 11);
        QVERIFY(painelMensagens()->font().bold());
        QCOMPARE(painelMensagens()->font().pixelSize(), 11);
        QVERIFY(!janela->textoModificado());
        QVERIFY(!t.filho<brivox::ui::JanelaMapa>("janelaMapa")->isVisible());
        QVERIFY(!acao("acaoMapa")->isChecked());
        // The editor has the focus from the start.
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor()));
    }

    // The selector shows the registry's machines in the order of their indexes, each button
    // assembles for its own machine, and the window starts on the registry's default, also when
    // the settings name a machine it does not offer.
    void seletorDoRegistro() {
        // Reads the layout and not the button group: the group knows the indexes, while only the
        // layout tells in which order the user sees the buttons. Comparing the two counts further
        // down shows that the group has no button missing from the box.
        QLayout* radios = t.filho<QGroupBox>("grupoMaquina")->layout();
        QStringList ordem;
        for (int i = 0; i < radios->count(); ++i)
            if (auto* r = qobject_cast<QRadioButton*>(radios->itemAt(i)->widget())) ordem << r->text();
        QCOMPARE(ordem, (QStringList{"Pelvo", "Kostil", "Virlo", "Torvik"}));
        QCOMPARE(botoesMaquina()->buttons().size(), ordem.size());
        for (const brivox::DescricaoMaquina* m : brivox::maquinasDoSeletor()) {
            // The registry's texts are passed with their length, so nothing here relies on a
            // closing NUL.
            const QString rotulo = QString::fromLatin1(m->rotuloSeletor.data(), m->rotuloSeletor.size());
            QCOMPARE(botoesMaquina()->button(m->indiceSeletor)->text(), rotulo);
            escolheMaquina(m->indiceSeletor);
            editor()->setPlainText(QStringLiteral(" DB 1"));
            monta();
            QCOMPARE(mensagens(), sucesso);
            const QString imagem = QString::fromLatin1(m->nomeArquivoPadrao.data(), m->nomeArquivoPadrao.size());
            // The image starts with four bytes, of which the last three name the machine. For
            // Pelvo they are 03 50 4C 56, and mid(1, 3) takes "PLV". The file can only hold this
            // machine's identifier if the button assembled for this machine.
            QCOMPARE(le(caminho(imagem)).mid(1, 3), QByteArray(m->identificador.data(), m->identificador.size()));
        }
        QVERIFY(janela->close());
        // 9 is outside the selector's indexes 0 to 3. It is stored after the window has closed, so
        // nothing the closing window saves can replace it before the next window reads the
        // settings.
        QSettings().setValue(QStringLiteral("maquina"), 9);
        t.abreJanela();
        QCOMPARE(janela->indiceMaquina(), brivox::maquinaPadrao().indiceSeletor);
    }

    void menus() {
        QStringList titulos;
        for (QAction* a : janela->menuBar()->actions()) titulos << a->text();
        QCOMPARE(titulos, (QStringList{"&Arquivo", "&Editar", "&Visualizar", "Aj&uda"}));

        struct Item {
            QAction* acao;
            const char* texto;
            QKeySequence atalho;
        };
        // An empty {} stands for an item without a shortcut. It is compared like the others, so a
        // shortcut added to "Salvar &Como", for example, makes the test fail until this table is
        // changed too.
        const Item itens[] = {
            {acao("acaoNovo"), "&Novo", QKeySequence(Qt::CTRL | Qt::Key_N)},
            {acao("acaoAbrir"), "&Abrir", QKeySequence(Qt::CTRL | Qt::Key_A)},
            {acao("acaoSalvar"), "&Salvar", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {acao("acaoSalvarComo"), "Salvar &Como", {}},
            {acao("acaoSalvarListagem"), "Salvar &Listagem...", {}},
            {acao("acaoSair"), "Sai&r", {}},
            {acao("acaoRecortar"), "Recor&tar", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {acao("acaoCopiar"), "&Copiar", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {acao("acaoColar"), "C&olar", QKeySequence(Qt::CTRL | Qt::Key_V)},
            {acao("acaoMapa"), "&Mapa de Memória", QKeySequence(Qt::CTRL | Qt::Key_M)},
            {acao("acaoListagem"), "&Listagem", QKeySequence(Qt::CTRL | Qt::Key_L)},
            {acao("acaoVerificar"), "&Verificar ao Digitar", {}},
            {acao("acaoSobre"), "&Sobre", {}},
            {acao("acaoMontar"), "Executar Montagem", QKeySequence(Qt::Key_F9)},
        };
        for (const Item& i : itens) {
            QCOMPARE(i.acao->text(), QString::fromUtf8(i.texto));
            QCOMPARE(i.acao->shortcut(), i.atalho);
        }
        QVERIFY(acao("acaoMapa")->isCheckable());
        QVERIFY(acao("acaoVerificar")->isCheckable());
        // Without recent files one separator shows, between "Salvar &Listagem..." and "Sai&r".
        QStringList arquivo;
        // The entries for recent files exist as actions even while there is nothing to show in
        // them, and are only hidden. The list is therefore built from the visible actions;
        // counting the hidden ones would give a longer menu than the user sees.
        for (QAction* a : janela->menuBar()->actions().first()->menu()->actions())
            if (a->isVisible()) arquivo << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(arquivo,
                 (QStringList{"&Novo", "&Abrir", "&Salvar", "Salvar &Como", "Salvar &Listagem...", "-", "Sai&r"}));
        // Every item of "&Editar" has a picture.
        for (QAction* a : janela->menuBar()->actions()[1]->menu()->actions())
            if (!a->isSeparator()) QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
    }

    void dialogosDeArquivoComOsFiltrosECancelar() {
        // No path was given to the fake dialog, which then answers as if the user had cancelled.
        // The filters can be read afterwards because the fake keeps what it was called with.
        acao("acaoAbrir")->trigger();
        QCOMPARE(dialogos->filtroAbrir,
                 QStringLiteral("Arquivos Fonte para Pelvo (*.ped);;Arquivos Fonte para Kostil (*.kod);;"
                                "Arquivos Fonte para Virlo (*.vid);;Arquivos Texto (*.txt);;Todos os Arquivos (*)"));
        QCOMPARE(dialogos->selecionadoAbrir, QStringLiteral("Todos os Arquivos (*)"));
        digitaLinhas({"DB 1"});
        // Save on a text that never had a file is Save As; cancelling it changes nothing.
        acao("acaoSalvar")->trigger();
        QCOMPARE(dialogos->vezesSalvar, 1);
        // Not the same text as the filter for opening: here it is "Arquivos fonte" and "Arquivos
        // de texto", there "Arquivos Fonte" and "Arquivos Texto". One shared constant would break
        // one of the two comparisons.
        QCOMPARE(dialogos->filtroSalvar,
                 QStringLiteral("Arquivos fonte para Pelvo (*.ped);;Arquivos fonte para Kostil (*.kod);;"
                                "Arquivos fonte para Virlo (*.vid);;Arquivos de texto (*.txt);;Todos os Arquivos (*)"));
        QCOMPARE(dialogos->selecionadoSalvar, QStringLiteral("Todos os Arquivos (*)"));
        QTest::mouseClick(t.filho<QToolButton>("botaoSalvar"), Qt::LeftButton);
        QCOMPARE(dialogos->vezesSalvar, 2);
        QCOMPARE(editor()->toPlainText(), QStringLiteral("DB 1"));
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Multi Assembler*"));
        QVERIFY(janela->textoModificado());
        // An empty image name in the destination marks a text without a file. It is filled when a
        // file is opened or saved, and decides whether an assembly uses the default names.
        QVERIFY(janela->destino().nomeArquivoMem.empty());
    }

    // The dialogs start in the folder of the current file.
    void dialogosComecamNaPastaDoArquivo() {
        QDir(t.pasta->path()).mkdir(QStringLiteral("sub"));
        acao("acaoSalvar")->trigger();
        // Before the first file there is no folder to propose, so the dialog gets an empty one.
        // This Save is cancelled too, and leaves the window unnamed and unmodified; that is why
        // the following open asks nothing.
        QCOMPARE(dialogos->pastaSalvar, QString());
        abre("sub/a.vid", " DB 1");
        acao("acaoAbrir")->trigger();
        QCOMPARE(dialogos->pastaAbrir, caminho("sub"));
        acao("acaoSalvarComo")->trigger();
        QCOMPARE(dialogos->pastaSalvar, caminho("sub"));
    }

    void montaEGravaAoLadoDaFonte() {
        escolheMaquina(0);
        digitaLinhas({"inicio: DB H20", " DB 128"});
        editor()->insertPlainText(QStringLiteral("\nletra: DB 'é'"));
        dialogos->paraSalvar = {caminho("prog.ped")};
        acao("acaoSalvarComo")->trigger();
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Assembler - ") + caminho("prog.ped"));
        // The destination follows the source as soon as it has a name: prog.ped gives prog.mem in
        // the same folder. The name is held in the file system's encoding, so the expected value
        // goes through encodeName before the comparison.
        QCOMPARE(janela->destino().nomeArquivoMem, QFile::encodeName(caminho("prog.mem")).toStdString());
        monta();
        QCOMPARE(mensagens(), sucesso);
        QCOMPARE(textoPainel(0), QStringLiteral("Montagem: gravados prog.mem e prog.map"));
        QCOMPARE(painel(0)->toolTip(), QStringLiteral("Montagem: gravados prog.mem e prog.map em ") + t.pasta->path());
        const QByteArray imagem = le(caminho("prog.mem"));
        // Four bytes of header and two for each of the 256 addresses: 4 + 2 * 256 = 516.
        QCOMPARE(imagem.size(), 516);
        // After the header, each stored byte is followed by a zero. H20 gives 20 00, 128 gives 80
        // 00, and 'é' gives E9 00, its single byte in Windows-1252. The length 10 has to be given
        // because the literal contains zeros, where a plain one would end.
        QCOMPARE(imagem.left(10), QByteArray("\x03PLV\x20\x00\x80\x00\xE9\x00", 10));
        const QByteArray listagem = le(caminho("prog.map"));
        // Labels appear in capitals whatever way they were typed, and the lines end in CR LF. The
        // three DB lines store one byte each at addresses 0, 1 and 2, so INICIO is 0 and LETRA is
        // 2.
        QVERIFY(listagem.contains("INICIO                  0                   0\r\n"));
        QVERIFY(listagem.contains("LETRA                   2                   2\r\n"));
        QVERIFY(dialogos->erros.isEmpty());
    }

    void semArquivoUsaOsNomesPadrao() {
        digitaLinhas({"DW 1"});
        monta();
        QCOMPARE(mensagens(), sucesso);
        // Virlo's image has one byte per address after the four of the header, without the filler
        // byte of the machines with 256 addresses. Torvik, assembled below from the same text, has
        // 516 bytes for that reason.
        QCOMPARE(le(caminho("virlo.mem")).size(), 4 + 65536);
        QVERIFY(QFile::exists(caminho("tabSimb.txt")));
        // A text without a file says where its files went.
        QCOMPARE(painel(0)->toolTip(),
                 QStringLiteral("Montagem: gravados virlo.mem e tabSimb.txt em ") + t.pasta->path());
        // Torvik, the fourth choice, assembles under its own default name.
        escolheMaquina(3);
        monta();
        QCOMPARE(mensagens(), sucesso);
        QCOMPARE(textoPainel(0), QStringLiteral("Montagem: gravados torvik.mem e tabSimb.txt"));
        QCOMPARE(le(caminho("torvik.mem")).size(), 516);
        // An assembly with errors writes nothing and says nothing of files.
        editor()->setPlainText(QStringLiteral(" FOO"));
        monta();
        QCOMPARE(textoPainel(0), QStringLiteral("Montagem: 1 erro, 0 avisos"));
    }

    // Word wrap shows a long line on several display lines; the assembler and the messages still
    // count it as one.
    void mensagensContamAsLinhasDigitadas() {
        // Narrow enough that the 302 characters of the first line cannot fit in one display line.
        // The check on lineCount guards the test itself: without a wrapped line, the counts below
        // would be right even if display lines were being counted.
        janela->resize(400, 530);
        const QString longa = QStringLiteral("; ") + QString(300, QLatin1Char('x'));
        digitaLinhas({longa, "FOO 1", " DB 1"});
        QVERIFY(editor()->document()->firstBlock().layout()->lineCount() > 1);
        // Three typed lines, with the caret after the five characters of " DB 1", so the column is
        // 6. Counting display lines would give a larger line number.
        QCOMPARE(textoPainel(1), QStringLiteral("Linha: 3"));
        QCOMPARE(textoPainel(2), QStringLiteral("Coluna: 6"));
        monta();
        QCOMPARE(mensagens(),
                 QStringLiteral("2 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha "));
        QVERIFY(!QFile::exists(caminho("virlo.mem")));
        // A second assembly shows only its own messages.
        editor()->setPlainText(QStringLiteral(" DB 1"));
        monta();
        QCOMPARE(mensagens(), sucesso);
    }

    void falhaDoMotorNumaCaixaDeErro_data() {
        QTest::addColumn<QString>("nomeFonte");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("mensagensAntes");
        QTest::addColumn<QString>("textoDaFalha");
        QTest::newRow("literal que não cabe em 32 bits")
            << "lit.vid" << QStringList{"FOO 1", " DB H"}
            << "1 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha "
            << "Não foi possível converter em número de 32 bits: H (linha 2)";
        // The output names come from the source's name with another extension, so a source called
        // x.mem would be overwritten by its own image and x.map by its own listing. The engine
        // must refuse before it writes.
        QTest::newRow("fonte chamada .mem") << "x.mem" << QStringList{" DB 1"} << ""
                                            << "O arquivo de saída seria o próprio arquivo fonte: ";
        QTest::newRow("fonte chamada .map") << "x.map" << QStringList{" DB 1"} << ""
                                            << "O arquivo de saída seria o próprio arquivo fonte: ";
    }
    void falhaDoMotorNumaCaixaDeErro() {
        QFETCH(QString, nomeFonte);
        QFETCH(QStringList, linhas);
        QFETCH(QString, mensagensAntes);
        QFETCH(QString, textoDaFalha);
        digitaLinhas(linhas);
        dialogos->paraSalvar = {caminho(nomeFonte)};
        acao("acaoSalvarComo")->trigger();
        // Read before the assembly and compared with the file afterwards, which shows that the
        // refusal came before a byte of the source was touched. It must not be empty, or the later
        // comparison would also hold for a file that was never written.
        const QByteArray fonte = le(caminho(nomeFonte));
        QVERIFY(!fonte.isEmpty());
        monta();
        QCOMPARE(dialogos->erros.size(), 1);
        // Only the start is compared, because for the sources named .mem and .map the rest of the
        // message goes on after the colon.
        QVERIFY2(dialogos->erros[0].startsWith(textoDaFalha), qPrintable(dialogos->erros[0]));
        // The pane keeps what was reported before the failure and ends with the failure's text.
        QCOMPARE(mensagens(),
                 (mensagensAntes.isEmpty() ? QString() : mensagensAntes + QLatin1Char('\n')) + dialogos->erros[0]);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor()));
        QCOMPARE(le(caminho(nomeFonte)), fonte);
        // The source is the only file in the folder: a failed assembly leaves neither an image nor
        // a listing, not even a partly written one.
        QCOMPARE(QDir(t.pasta->path()).entryList(QDir::Files), QStringList{nomeFonte});
        // The program goes on: a good source in a file of its own assembles.
        editor()->setPlainText(QStringLiteral(" DB 1"));
        dialogos->paraSalvar = {caminho("bom.vid")};
        acao("acaoSalvarComo")->trigger();
        monta();
        QCOMPARE(mensagens(), sucesso);
        QCOMPARE(dialogos->erros.size(), 1);
        QVERIFY(QFile::exists(caminho("bom.mem")));
    }

    // A file the window saved opens again, whatever its size up to 16 MiB.
    void limiteDeTamanhoAoAbrir_data() {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<bool>("aceito");
        // The rows stand on both sides of the limit: 16777216 bytes are accepted and 16777217 are
        // not. The 60 KB row, 61440 bytes, covers a size far below it.
        QTest::newRow("60 KB, acima do limite antigo") << 60 * 1024 << true;
        QTest::newRow("16 MiB exatos") << 16 * 1024 * 1024 << true;
        QTest::newRow("16 MiB mais um byte") << 16 * 1024 * 1024 + 1 << false;
    }
    void limiteDeTamanhoAoAbrir() {
        QFETCH(int, tamanho);
        QFETCH(bool, aceito);
        // Gives the window a text, a message and a modified mark before the open. An accepted file
        // must replace all three, and a refused one must leave all three as they are; an empty
        // window could not show the difference.
        digitaLinhas({"DB 1"});
        monta();
        dialogos->respostas = {DialogosFalsos::Resposta::Nao};
        QByteArray bytes(tamanho, 'x');
        // A newline in place of every 80th byte, at 79, 159 and so on, gives lines of 79
        // characters instead of a single line of 16 MB. With plain LF and ASCII, one byte is one
        // character in the editor, so the text's size can be compared with the file's.
        for (int i = 79; i < tamanho; i += 80) bytes[i] = '\n';
        abre("grande.txt", bytes);
        if (aceito) {
            QVERIFY(dialogos->mensagens.isEmpty());
            QCOMPARE(editor()->toPlainText().size(), tamanho);
            QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Assembler - ") + caminho("grande.txt"));
            QVERIFY(mensagens().isEmpty());
            QVERIFY(!janela->textoModificado());
            QCOMPARE(janela->destino().nomeArquivoMem, QFile::encodeName(caminho("grande.mem")).toStdString());
        } else {
            QCOMPARE(dialogos->mensagens, QStringList{"Essa versão trabalha somente com textos de até 16 MB!"});
            QCOMPARE(editor()->toPlainText(), QStringLiteral("DB 1"));
            QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Multi Assembler*"));
            QCOMPARE(mensagens(), sucesso);
            QVERIFY(janela->textoModificado());
            QVERIFY(janela->destino().nomeArquivoMem.empty());
        }
        // Opening leaves the status bar as the last key left it.
        QCOMPARE(textoPainel(1), QStringLiteral("Linha: 1"));
        QCOMPARE(textoPainel(2), QStringLiteral("Coluna: 5"));
    }

    // Save writes nothing that Open would refuse; the text stays, marked modified.
    void salvarAcimaDoLimiteRecusa() {
        QString texto;
        // The loop adds 80 characters at a time and stops at the first size over the limit. 209715
        // rounds give 16777200, still within it, and one more gives 16777280. The overshoot is at
        // most 80, so the reserved room is enough and the string does not move while it grows.
        texto.reserve(16 * 1024 * 1024 + 80);
        while (texto.size() <= 16 * 1024 * 1024) texto += QString(79, QLatin1Char('x')) + QLatin1Char('\n');
        editor()->insertPlainText(texto);  // as a paste would
        QVERIFY(janela->textoModificado());
        dialogos->paraSalvar = {caminho("grande.txt")};
        acao("acaoSalvar")->trigger();
        QCOMPARE(dialogos->mensagens, QStringList{"Essa versão trabalha somente com textos de até 16 MB!"});
        QVERIFY(!QFile::exists(caminho("grande.txt")));
        QVERIFY(janela->textoModificado());
        // Takes the mark off again, so that this text, which cannot be saved, leaves no question
        // for a later close.
        editor()->document()->setModified(false);
    }

    // Failures name the file and the cause in Portuguese, and the pane ends with them.
    void falhasDeArquivoEmPortugues() {
        digitaLinhas({" FOO"});
        monta();
        const QString antes = mensagens();
        QVERIFY(!antes.isEmpty());
        // The text is modified and stays so after each failed open, so each of the three attempts
        // asks about saving first and needs its own "Não". Without the answer the attempt would
        // not get as far as the file.
        dialogos->respostas = {DialogosFalsos::Resposta::Nao};
        dialogos->paraAbrir = {caminho("nada.vid")};
        acao("acaoAbrir")->trigger();
        const QString naoAbriu = QStringLiteral("Não foi possível abrir o arquivo %1: arquivo ou pasta inexistente")
                                     .arg(caminho("nada.vid"));
        QCOMPARE(dialogos->erros, QStringList{naoAbriu});
        QCOMPARE(mensagens(), antes + QLatin1Char('\n') + naoAbriu);
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Multi Assembler*"));
        QCOMPARE(editor()->toPlainText(), QStringLiteral(" FOO"));

        dialogos->respostas = {DialogosFalsos::Resposta::Nao};
        dialogos->paraAbrir = {t.pasta->path()};
        acao("acaoAbrir")->trigger();
        // The list of errors keeps growing during the test, so the second failure is at 1 and the
        // third at 2. value() gives an empty text for a missing entry, which fails the comparison
        // instead of ending the program.
        QCOMPARE(dialogos->erros.value(1),
                 QStringLiteral("Não foi possível ler o arquivo %1: é uma pasta").arg(t.pasta->path()));
        QVERIFY(mensagens().endsWith(dialogos->erros.value(1)));

        // A file holding NUL bytes is no text: refused whole, as brivox-asm refuses it.
        dialogos->respostas = {DialogosFalsos::Resposta::Nao};
        // The length is given because the literal contains NULs: without it the array would end
        // after "DB 1\n", and the file would be an ordinary text that opens.
        abre("programa.vid", QByteArray("DB 1\n\0\0\x1B\n", 8));
        QCOMPARE(dialogos->erros.value(2), QStringLiteral("O arquivo não é um texto: %1").arg(caminho("programa.vid")));
        QVERIFY(mensagens().endsWith(dialogos->erros.value(2)));
        QCOMPARE(editor()->toPlainText(), QStringLiteral(" FOO"));
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Multi Assembler*"));
    }

    // Open decodes as the command line does; Save writes the file's own form, or UTF-8 when that
    // is the only way to keep the text, so opening again gives back what was typed.
    void abreESalvaSemPerderTexto_data() {
        QTest::addColumn<QByteArray>("noDisco");
        QTest::addColumn<QString>("noEditor");
        QTest::addColumn<QString>("acrescimo");
        QTest::addColumn<QByteArray>("gravado");
        // E1 followed by CR is not valid UTF-8, so the file is read as Windows-1252. The editor
        // holds plain newlines, and saving puts the CR LF pairs back; the added é becomes the
        // single byte E9.
        QTest::newRow("Windows-1252 com CR LF") << QByteArray("; ol\xE1\r\nDB 1\r\n") << "; olá\nDB 1\n"
                                                << "; é" << QByteArray("; ol\xE1\r\nDB 1\r\n; \xE9");
        QTest::newRow("UTF-8 continua UTF-8") << QByteArray("; ol\xC3\xA1\n") << "; olá\n"
                                              << "x" << QByteArray("; ol\xC3\xA1\nx");
        QTest::newRow("UTF-8 com marca") << QByteArray("\xEF\xBB\xBF; \xC3\xA1\n") << "; á\n"
                                         << "" << QByteArray("\xEF\xBB\xBF; \xC3\xA1\n");
        // A lone CR counts as a line end when reading but is not kept as a form of its own: the
        // file comes back with LF, even though nothing was typed.
        QTest::newRow("CR sozinho") << QByteArray("a\rb") << "a\nb"
                                    << "" << QByteArray("a\nb");
        QTest::newRow("euro cabe no Windows-1252") << QByteArray("; a\n") << "; a\n"
                                                   << "€" << QByteArray("; a\n\x80");
        // Ω has no byte in Windows-1252, so the whole file changes encoding and not just the new
        // letter: the á that was E1 on disk becomes C3 A1.
        QTest::newRow("caractere fora do Windows-1252 vai em UTF-8") << QByteArray("; \xE1\n") << "; á\n"
                                                                     << "Ω" << QByteArray("; \xC3\xA1\n\xCE\xA9");
        // In Windows-1252 these two letters would be C3 A9, which is also é in UTF-8, and the next
        // open would show é. Written as UTF-8 they are C3 83 C2 A9 and can be read in one way
        // only.
        QTest::newRow("bytes que se leriam como UTF-8 vão em UTF-8") << QByteArray("; a\n") << "; a\n"
                                                                     << "Ã©" << QByteArray("; a\n\xC3\x83\xC2\xA9");
    }
    void abreESalvaSemPerderTexto() {
        QFETCH(QByteArray, noDisco);
        QFETCH(QString, noEditor);
        QFETCH(QString, acrescimo);
        QFETCH(QByteArray, gravado);
        abre("f.txt", noDisco);
        QCOMPARE(editor()->toPlainText(), noEditor);
        editor()->moveCursor(QTextCursor::End);
        editor()->insertPlainText(acrescimo);
        // Taken from the editor and not put together from the table, so the last comparison is
        // between what the user saw before the save and what the second open shows.
        const QString digitado = editor()->toPlainText();
        acao("acaoSalvar")->trigger();
        QCOMPARE(le(caminho("f.txt")), gravado);
        QVERIFY(!janela->textoModificado());
        // Save went straight to the file that was opened; a count above 0 would mean that it had
        // asked for a name.
        QCOMPARE(dialogos->vezesSalvar, 0);
        dialogos->paraAbrir = {caminho("f.txt")};
        acao("acaoAbrir")->trigger();
        QCOMPARE(editor()->toPlainText(), digitado);
    }

    void falhaAoSalvarMostraOErroEMantemOEstado() {
        digitaLinhas({"DB 1"});
        dialogos->paraSalvar = {t.pasta->path()};  // a folder cannot be replaced by the text
        acao("acaoSalvarComo")->trigger();
        QCOMPARE(dialogos->erros,
                 QStringList{QStringLiteral("Não foi possível gravar o arquivo %1: é uma pasta").arg(t.pasta->path())});
        QCOMPARE(mensagens(), dialogos->erros[0]);
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Multi Assembler*"));
        QVERIFY(janela->textoModificado());
        QVERIFY(janela->destino().nomeArquivoMem.empty());
        // The file names did not change, so Save still asks where.
        acao("acaoSalvar")->trigger();
        QCOMPARE(dialogos->vezesSalvar, 2);
    }

    // The close question: "Sim" saves and stays, "Não" closes and loses, "Cancelar" (also Esc and the
    // box's close button) keeps the window and the text; a failed or cancelled save keeps the mark.
    void perguntaAoFechar_data() {
        using R = DialogosFalsos::Resposta;
        // An empty salvarComo leaves the fake dialog without a path, which is a cancelled Save As.
        // "." names the scratch folder itself, so the write fails as it does for a folder. In
        // these rows "Sim" must leave the text marked, because nothing reached the disk.
        QTest::addColumn<QList<R>>("respostas");
        QTest::addColumn<QString>("salvarComo");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<bool>("salvou");
        QTest::newRow("Não fecha e perde") << QList<R>{R::Nao} << "" << true << false;
        QTest::newRow("Cancelar fica com o texto") << QList<R>{R::Cancelar} << "" << false << false;
        QTest::newRow("Sim salva e fica") << QList<R>{R::Sim} << "a.vid" << false << true;
        QTest::newRow("Sim com Salvar Como cancelado fica") << QList<R>{R::Sim} << "" << false << false;
        QTest::newRow("Sim com gravação que falha fica") << QList<R>{R::Sim} << "." << false << false;
    }
    void perguntaAoFechar() {
        QFETCH(QList<DialogosFalsos::Resposta>, respostas);
        QFETCH(QString, salvarComo);
        QFETCH(bool, fecha);
        QFETCH(bool, salvou);
        digitaLinhas({" DB 1"});
        dialogos->respostas = respostas;
        if (!salvarComo.isEmpty()) dialogos->paraSalvar = {caminho(salvarComo)};
        // close() returns whether the window accepted to close. It is false after a successful
        // save too: "Sim" saves and leaves the window open, so the user closes it a second time.
        QCOMPARE(janela->close(), fecha);
        QCOMPARE(dialogos->perguntas, QStringList{"O Arquivo foi modificado. Deseja Salvar?"});
        QCOMPARE(dialogos->titulosPerguntas, QStringList{"Brivox Multi Assembler"});
        if (fecha) return;
        QVERIFY(janela->isVisible());
        QCOMPARE(editor()->toPlainText(), QStringLiteral(" DB 1"));
        QCOMPARE(janela->textoModificado(), !salvou);
        if (salvou) {
            QCOMPARE(le(caminho(salvarComo)), QByteArray(" DB 1"));
            // Nothing differs from the file now: the next close asks nothing.
            QVERIFY(janela->close());
            QCOMPARE(dialogos->perguntas.size(), 1);
        } else {
            // The text is still unsaved, so the question must come again; having been answered
            // once does not silence it. This also shows that a failed or cancelled save did not
            // clear the mark unseen.
            dialogos->respostas = {DialogosFalsos::Resposta::Cancelar};
            QVERIFY(!janela->close());
            QCOMPARE(dialogos->perguntas.size(), 2);
        }
    }

    // The real box: its buttons, and Esc or its own close button mean "Cancelar".
    void perguntaAoFecharNaCaixaReal_data() {
        QTest::addColumn<bool>("pelaTeclaEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("botão de fechar da caixa") << false;
    }
    void perguntaAoFecharNaCaixaReal() {
        QFETCH(bool, pelaTeclaEsc);
        // Real dialogs and a second window, apart from the fixture's. Nothing is scripted here, so
        // the box must be answered by the test while it is on the screen.
        brivox::ui::DialogosQt reais;
        brivox::ui::JanelaPrincipal real(reais);
        real.show();
        QVERIFY(QTest::qWaitForWindowExposed(&real));
        auto* editorReal = real.findChild<QPlainTextEdit*>(QStringLiteral("editorFonte"));
        editorReal->setFocus();
        QTest::keyClicks(editorReal, " DB 1");
        QStringList botoes;
        QString texto;
        bool respondida = false;
        QTimer espera;
        espera.setInterval(10);
        // close() does not return while the box is open, since the box runs an event loop of its
        // own. The timer has to be started before close() and fires inside that loop, looking
        // every 10 ms for the modal box. The flag keeps a later tick from answering a second time
        // while the box is going away.
        connect(&espera, &QTimer::timeout, this, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (caixa == nullptr || respondida) return;
            respondida = true;
            texto = caixa->text();
            for (QAbstractButton* b : caixa->buttons()) botoes << b->text();
            if (pelaTeclaEsc)
                QTest::keyClick(caixa, Qt::Key_Escape);
            else
                caixa->close();
        });
        espera.start();
        QVERIFY(!real.close());
        espera.stop();
        QVERIFY(respondida);
        QCOMPARE(texto, QStringLiteral("O Arquivo foi modificado. Deseja Salvar?"));
        // The order of the buttons depends on the platform's style, so the captions are sorted
        // before they are compared.
        botoes.sort();
        QCOMPARE(botoes, (QStringList{"Cancelar", "Não", "Sim"}));
        QVERIFY(real.isVisible());
        QCOMPARE(editorReal->toPlainText(), QStringLiteral(" DB 1"));
        QVERIFY(real.textoModificado());
        // With the mark off, the window has no more reason to open the real box, which nothing
        // would answer now that the timer has stopped.
        editorReal->document()->setModified(false);
    }

    // "Abrir" and "Novo" ask the same question before the text is replaced.
    void abrirENovoPerguntamAntes_data() {
        using R = DialogosFalsos::Resposta;
        QTest::addColumn<QString>("acao");
        QTest::addColumn<R>("resposta");
        QTest::addColumn<QString>("textoDepois");
        QTest::newRow("Abrir, Cancelar") << "acaoAbrir" << R::Cancelar << " DB 1";
        QTest::newRow("Abrir, Não") << "acaoAbrir" << R::Nao << " DB 9";
        QTest::newRow("Abrir, Sim") << "acaoAbrir" << R::Sim << " DB 9";
        QTest::newRow("Novo, Cancelar") << "acaoNovo" << R::Cancelar << " DB 1";
        QTest::newRow("Novo, Não") << "acaoNovo" << R::Nao << "";
        QTest::newRow("Novo, Sim") << "acaoNovo" << R::Sim << "";
    }
    void abrirENovoPerguntamAntes() {
        QFETCH(QString, acao);
        QFETCH(DialogosFalsos::Resposta, resposta);
        QFETCH(QString, textoDepois);
        grava(caminho("outro.vid"), " DB 9");
        // Gives the text a file, empty so far. "Sim" can then save without asking for a name, and
        // the file's content tells whether a save took place: " DB 1" after "Sim" and nothing
        // after the other answers.
        abre("meu.vid", "");
        digitaLinhas({" DB 1"});
        // The open just above already counted as one use of the dialog, so the test compares the
        // difference and not the total.
        const int aberturas = dialogos->vezesAbrir;
        dialogos->respostas = {resposta};
        dialogos->paraAbrir = {caminho("outro.vid")};
        // The fetched text named acao hides the method of the same name in this function, so the
        // method has to be called through this.
        this->acao(qPrintable(acao))->trigger();
        QCOMPARE(dialogos->perguntas, QStringList{"O Arquivo foi modificado. Deseja Salvar?"});
        QCOMPARE(editor()->toPlainText(), textoDepois);
        // Both "Sim" and "Não" let the action go on, and the text that takes the old one's place
        // is unmodified. Only "Cancelar" keeps the old text, together with its mark.
        const bool trocou = resposta != DialogosFalsos::Resposta::Cancelar;
        QCOMPARE(janela->textoModificado(), !trocou);
        QCOMPARE(le(caminho("meu.vid")), QByteArray(resposta == DialogosFalsos::Resposta::Sim ? " DB 1" : ""));
        QCOMPARE(dialogos->vezesAbrir - aberturas, acao == QLatin1String("acaoAbrir") && trocou ? 1 : 0);
        if (acao == QLatin1String("acaoNovo") && trocou) {
            QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Multi Assembler"));
            QVERIFY(janela->destino().nomeArquivoMem.empty());
        }
        // Ctrl+N is "Novo"; with nothing changed it asks nothing.
        editor()->document()->setModified(false);
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(editor()->toPlainText(), QString());
        QCOMPARE(dialogos->perguntas.size(), 1);
    }

    // A save whose answer "Sim" fails keeps the text: Open does not go on.
    void abrirNaoSegueQuandoOSalvarFalha() {
        digitaLinhas({" DB 1"});
        grava(caminho("outro.vid"), " DB 9");
        dialogos->respostas = {DialogosFalsos::Resposta::Sim};
        // A folder as the target makes the save fail after the question has been answered with
        // "Sim". A file to open is ready as well, so a window that went on regardless would
        // replace the text and be noticed.
        dialogos->paraSalvar = {t.pasta->path()};
        dialogos->paraAbrir = {caminho("outro.vid")};
        acao("acaoAbrir")->trigger();
        QCOMPARE(dialogos->erros.size(), 1);
        QCOMPARE(dialogos->vezesAbrir, 0);
        QCOMPARE(editor()->toPlainText(), QStringLiteral(" DB 1"));
        QVERIFY(janela->textoModificado());
    }

    // Modified means "differs from the file": keys that change nothing, a key released after a
    // dialog, undoing back to the saved text and erasing what was typed leave it clear; the caption
    // shows the mark.
    void modificadoSegueODocumento() {
        abre("m.vid", " DB 1\n");
        QVERIFY(!janela->textoModificado());
        editor()->setFocus();
        // Down moves the caret to the empty second line, and the keys after it cannot leave that
        // line. The letters typed below therefore land after the newline, as the saved " DB 1\nY"
        // shows.
        for (auto tecla : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Control, Qt::Key_Shift, Qt::Key_End})
            QTest::keyClick(editor(), tecla);
        // Releases without a press, as the editor gets them when a dialog that took the press has
        // closed. They must not count as typing.
        QTest::keyRelease(editor(), Qt::Key_Return);
        QTest::keyRelease(editor(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!janela->textoModificado());
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Assembler - ") + caminho("m.vid"));
        QTest::keyClicks(editor(), "X");
        QVERIFY(janela->textoModificado());
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Assembler - ") + caminho("m.vid") + QLatin1Char('*'));
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!janela->textoModificado());
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Assembler - ") + caminho("m.vid"));
        QTest::keyClicks(editor(), "Y");
        acao("acaoSalvar")->trigger();
        QVERIFY(!janela->textoModificado());
        QCOMPARE(le(caminho("m.vid")), QByteArray(" DB 1\nY"));
        // A letter typed and erased by hand (not undone): the text is the file's again.
        QTest::keyClicks(editor(), "Q");
        QVERIFY(janela->textoModificado());
        QTest::keyClick(editor(), Qt::Key_Backspace);
        // Erasing by hand is a new edit and not a step back in the undo history, so the mark goes
        // only once the text has been compared with the file's. That comes a moment later, hence
        // the repeated check.
        QTRY_VERIFY(!janela->textoModificado());
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Assembler - ") + caminho("m.vid"));
        // The same length but another letter is a change.
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QTest::keyClicks(editor(), "Z");
        // Leaves time for the same delayed comparison. Checked at once, the mark would be there
        // simply because a key had been pressed, and the test would not show that " DB 1\nZ" and "
        // DB 1\nY", both 7 characters long, are told apart.
        QTest::qWait(20);
        QVERIFY(janela->textoModificado());
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QTest::keyClicks(editor(), "Y");
        QTRY_VERIFY(!janela->textoModificado());
        QVERIFY(janela->close());
        QVERIFY(dialogos->perguntas.isEmpty());
    }

    // The extension chooses the machine; others keep the choice.
    void extensaoEscolheAMaquina_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("maquina");
        QTest::newRow(".ped") << "a.ped" << 0;
        // In capitals on purpose: the extension is matched without regard to case.
        QTest::newRow(".KOD") << "a.KOD" << 1;
        QTest::newRow(".vid") << "a.vid" << 2;
        QTest::newRow(".txt mantém Torvik") << "a.txt" << 3;
        QTest::newRow("sem extensão mantém Torvik") << "a" << 3;
    }
    void extensaoEscolheAMaquina() {
        QFETCH(QString, nome);
        QFETCH(int, maquina);
        // Torvik is the start because none of the extensions in the table chooses it. A result of
        // 3 then means that the choice was kept, and another index that the extension decided.
        escolheMaquina(3);
        abre(nome, " DB 1");
        QCOMPARE(janela->indiceMaquina(), maquina);
        // Also when the file is named at start, as on the command line.
        t.janela.reset();
        t.abreJanela();
        // The new window may start on the machine remembered from the one before, which would
        // already be the expected one. Going back to Torvik makes the extension decide again.
        escolheMaquina(3);
        janela->inicia(caminho(nome));
        QCOMPARE(editor()->toPlainText(), QStringLiteral(" DB 1"));
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Assembler - ") + caminho(nome));
        QCOMPARE(janela->indiceMaquina(), maquina);
    }

    // The last eight files, newest first, open from "Arquivo" and are kept between runs.
    void arquivosRecentes() {
        // Nine files for eight places, so r1.vid, the oldest, must drop out. They are opened one
        // after another without typing, so no question about saving comes between them.
        for (int i = 1; i <= 9; ++i) abre(QStringLiteral("r%1.vid").arg(i), " DB 1");
        auto visiveis = [this] {
            QStringList r;
            for (int i = 1; i <= brivox::ui::JanelaPrincipal::maximoRecentes; ++i) {
                QAction* a = acao(qPrintable(QStringLiteral("acaoRecente%1").arg(i)));
                if (a->isVisible()) r << a->text();
            }
            return r;
        };
        QStringList esperado;
        // The digit is the place in the menu and serves as its access key: i = 9 gives "&1
        // ...r9.vid" and i = 2 gives "&8 ...r2.vid".
        for (int i = 9; i >= 2; --i)
            esperado << QStringLiteral("&%1 %2").arg(10 - i).arg(caminho(QStringLiteral("r%1.vid").arg(i)));
        QCOMPARE(visiveis(), esperado);
        // The third entry is r7.vid. Opening it moves it to the front and the list becomes r7, r9,
        // r8, r6 and so on, so acaoRecente2 is r9.vid in the step below.
        acao("acaoRecente3")->trigger();
        QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Assembler - ") + caminho("r7.vid"));
        QVERIFY(visiveis().first().endsWith(QStringLiteral("r7.vid")));
        // A file that is gone shows the failure and leaves the list.
        QVERIFY(QFile::remove(caminho("r9.vid")));
        acao("acaoRecente2")->trigger();
        QCOMPARE(dialogos->erros.size(), 1);
        // The failed r9.vid leaves the list and nothing moves into its place from outside, as
        // r1.vid was forgotten when the ninth file was opened: 8 - 1 = 7.
        QCOMPARE(visiveis().size(), 7);
        QVERIFY(!visiveis().join(QLatin1Char(' ')).contains(QStringLiteral("r9.vid")));
        const QStringList antes = visiveis();
        QVERIFY(janela->close());
        t.abreJanela();
        QCOMPARE(visiveis(), antes);
    }

    // F9 and the button's access letter assemble; the editor has the focus back after it.
    void montarPeloTeclado() {
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        digitaLinhas({" DB 1"});
        QTest::keyClick(editor(), Qt::Key_F9);
        QCOMPARE(mensagens(), sucesso);
        editor()->setPlainText(QStringLiteral(" FOO"));
        // Alt+M comes from the & in the caption "Executar &Montagem"; changing the caption can
        // change the key.
        QTest::keyClick(editor(), Qt::Key_M, Qt::AltModifier);
        // The access letter presses the button as a click would, after a moment.
        QTRY_VERIFY(mensagens().startsWith(QStringLiteral("1 (ERRO) - ")));
        QTest::mouseClick(botaoMontar(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor()));
    }

    // Size, divider and machine come back in the next run; a size larger than the screen is
    // brought within its available area.
    void configuracoesEntreExecucoes() {
        escolheMaquina(1);
        janela->resize(700, 450);
        auto* divisor = t.filho<QSplitter>("divisor");
        divisor->setSizes({200, 150});
        // The splitter fits the sizes it is given to the room it has, so 200 and 150 are only a
        // proportion. What it really used is read back and compared with the next run.
        const QList<int> partes = divisor->sizes();
        QVERIFY(janela->close());
        t.abreJanela();
        QCOMPARE(janela->indiceMaquina(), 1);
        QCOMPARE(janela->size(), QSize(700, 450));
        QCOMPARE(t.filho<QSplitter>("divisor")->sizes(), partes);

        const QRect area = janela->screen()->availableGeometry();
        // Twice the screen in both directions, so the size that is remembered cannot fit. The next
        // window must shrink to the available area and lie inside it, and not just move.
        janela->setGeometry(area.x() + 10, area.y() + 10, area.width() * 2, area.height() * 2);
        QVERIFY(janela->close());
        t.abreJanela();
        QVERIFY2(area.contains(janela->geometry()), qPrintable(QStringLiteral("%1x%2+%3+%4")
                                                                   .arg(janela->width())
                                                                   .arg(janela->height())
                                                                   .arg(janela->x())
                                                                   .arg(janela->y())));
    }

    // An unsaved text is copied while it changes; a save or a clean exit takes the copy away, and a
    // copy left by a window that never closed (a crash) is offered at the next start.
    void copiaDeRecuperacao_data() {
        using R = DialogosFalsos::Resposta;
        QTest::addColumn<R>("resposta");
        QTest::newRow("Sim recupera") << R::Sim;
        QTest::newRow("Não descarta") << R::Nao;
        QTest::newRow("Depois (Esc) guarda para a próxima vez") << R::Cancelar;
    }
    void copiaDeRecuperacao() {
        using R = DialogosFalsos::Resposta;
        QFETCH(R, resposta);
        const QDir pastaCopias(brivox::ui::Recuperacao::pasta());
        // Lists the folder again at each call, so the same lambda serves before and after the
        // copies come and go.
        auto copias = [&] { return pastaCopias.entryList({QStringLiteral("*.json")}, QDir::Files); };
        // A short rest, so that the test does not wait on the real one.
        janela->defineIntervaloRecuperacao(std::chrono::milliseconds(20));
        escolheMaquina(1);
        abre("rec.kod", " DB 1\n");
        // The caret is at the start of the opened file, so the typed text goes in front of " DB
        // 1\n". This is the text the recovery must bring back further down.
        digitaLinhas({"X: DB 2"});
        QTRY_COMPARE_WITH_TIMEOUT(copias().size(), 1, 5000);
        // The crash: the copy stays behind with no window to hold it.
        QVERIFY(
            QFile::copy(pastaCopias.filePath(copias().first()), pastaCopias.filePath(QStringLiteral("anterior.json"))));
        // The save takes away the copy the running window owns, known by its file name. The
        // duplicate under another name stays, as the copy of a window that is gone would.
        acao("acaoSalvar")->trigger();
        QCOMPARE(copias(), QStringList{"anterior.json"});
        // Leaves 2 as the remembered machine, so finding 1 after the recovery cannot come from the
        // settings.
        escolheMaquina(2);
        QVERIFY(janela->close());

        // Started as `brivox rec.kod` would be: a recovered text of that file is the file, open.
        t.abreJanela();
        dialogos->outrasRespostas = {resposta};
        janela->inicia(resposta == R::Sim ? caminho("rec.kod") : QString());
        // One question about the copy and none about saving: in the "Sim" case the named file and
        // the recovered text are the same document, so opening one must not ask about the other.
        QCOMPARE(dialogos->outrasPerguntas.size(), 1);
        QVERIFY(dialogos->perguntas.isEmpty());
        QVERIFY(dialogos->outrasPerguntas[0].contains(QStringLiteral("uma cópia do arquivo ") + caminho("rec.kod")));
        if (resposta == R::Sim) {
            QCOMPARE(editor()->toPlainText(), QStringLiteral("X: DB 2 DB 1\n"));
            QVERIFY(janela->textoModificado());
            QCOMPARE(janela->indiceMaquina(), 1);
            QCOMPARE(t.tituloMostrado(), QStringLiteral("Brivox Assembler - ") + caminho("rec.kod") + QLatin1Char('*'));
            // Kept under the new window's name until it is saved or the window closes.
            QCOMPARE(copias().size(), 1);
            // The new window has taken the text over in a copy of its own, and the old file is
            // gone. If the program stopped here, the text would still be offered once, not twice.
            QVERIFY(copias().first() != QStringLiteral("anterior.json"));
            dialogos->respostas = {DialogosFalsos::Resposta::Nao};
            QVERIFY(janela->close());
        } else {
            QCOMPARE(editor()->toPlainText(), QString());
            QVERIFY(!janela->textoModificado());
            QVERIFY(janela->close());
        }
        // Answered, it is offered no more; put off, it comes back at the next start.
        const bool adiada = resposta == R::Cancelar;
        QCOMPARE(copias(), adiada ? QStringList{"anterior.json"} : QStringList());
        t.abreJanela();
        dialogos->outrasRespostas = {R::Nao};
        janela->inicia();
        // The list of questions goes on growing over the three windows. A copy that was put off is
        // asked about again, which makes 2; after "Sim" or "Não" there is nothing left to offer,
        // and the count stays at 1. The "Não" given here then removes the copy.
        QCOMPARE(dialogos->outrasPerguntas.size(), adiada ? 2 : 1);
        QCOMPARE(copias(), QStringList());
    }

    // The menu's Cut and Paste and a drop change the text without a key: they mark it too.
    void mudancasSemTeclaMarcamOTexto() {
        abre("c.vid", "DB 1\nDB 2\n");
        QVERIFY(!janela->textoModificado());
        editor()->selectAll();
        acao("acaoCopiar")->trigger();
        QVERIFY(!janela->textoModificado());
        acao("acaoRecortar")->trigger();
        QVERIFY(editor()->toPlainText().isEmpty());
        QVERIFY(janela->textoModificado());
        // Saves the empty text, so that the paste below differs from the file. Without this save
        // the pasted text would equal the file's first content and could not be expected to be
        // marked.
        acao("acaoSalvar")->trigger();
        QVERIFY(!janela->textoModificado());
        acao("acaoColar")->trigger();
        QCOMPARE(editor()->toPlainText(), QStringLiteral("DB 1\nDB 2\n"));
        QVERIFY(janela->textoModificado());
        acao("acaoSalvar")->trigger();

        // A dropped line separator starts a typed line rather than only a display line.
        QMimeData dados;
        // U+2028 would break the line on the screen while the document kept one block, and the
        // assembler would see a single line. The editor has to turn it into a real line end.
        dados.setText(QStringLiteral("A: DB 3") + QChar(QChar::LineSeparator) + QStringLiteral("B: DB 4"));
        QWidget* area = editor()->viewport();
        const QPoint ponto(5, 5);
        // Qt's editor expects the whole sequence: entering, moving, then dropping. The three
        // events share the same data object, which must live until the last of them has been
        // handled.
        QDragEnterEvent entra(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &entra);
        QDragMoveEvent move(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &move);
        QDropEvent solta(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &solta);
        QVERIFY(janela->textoModificado());
        // The point (5, 5) lies at the start of the first line, so the drop goes in front of "DB
        // 1": "A: DB 3" gets a line of its own and "B: DB 4" joins the old first line.
        QCOMPARE(editor()->linhasDigitadas(), (QStringList{"A: DB 3", "B: DB 4DB 1", "DB 2", ""}));
    }

    void barraDeStatusSegueOCliqueEmLinhasDigitadas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna");
        QTest::newRow("terceira linha") << "um\ndois\ntres" << 2 << 0;
        QTest::newRow("depois de uma linha quebrada na tela")
            << QStringLiteral("; ") + QString(400, QLatin1Char('y')) + QStringLiteral("\nDB 1") << 1 << 3;
    }
    void barraDeStatusSegueOCliqueEmLinhasDigitadas() {
        QFETCH(QString, texto);
        QFETCH(int, linha);
        QFETCH(int, coluna);
        abre("s.txt", texto.toUtf8());
        QTextCursor c(editor()->document()->findBlockByNumber(linha));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, coluna);
        const QRect r = editor()->cursorRect(c);
        // One pixel to the right of the caret's place, so the click falls on the character after
        // it, near its left edge, and the caret goes back to exactly this column.
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, r.center() + QPoint(1, 0));
        QCOMPARE(textoPainel(1), QStringLiteral("Linha: %1").arg(linha + 1));
        QCOMPARE(textoPainel(2), QStringLiteral("Coluna: %1").arg(coluna + 1));
        QVERIFY(!janela->textoModificado());
    }

    // Nothing of a text or an edit left behind: "Novo" puts the column back, a line emptied by undoing
    // the lines added has no listing row, and Enter at the end of a marked line keeps its underline.
    void estadoAntigoNaoFica() {
        acao("acaoVerificar")->trigger();  // the marks of the assembly alone
        acao("acaoListagem")->setChecked(true);
        digitaLinhas({"  XYZ R1", "  NOP"});
        monta();
        QCOMPARE(editor()->marcaDaLinha(1), brivox::ui::TipoMarca::erro);
        // Counts the underlines of the editor, and gives -1 as soon as one lies outside the first
        // line or covers more or less than "XYZ R1". The comparisons with 1 therefore check
        // number, place and extent at once. Block numbers count from 0, while marcaDaLinha counts
        // from 1.
        auto sublinhados = [&] {
            int n = 0;
            for (const auto& s : editor()->extraSelections())
                if (s.format.underlineStyle() != QTextCharFormat::NoUnderline) {
                    ++n;
                    if (s.cursor.block().blockNumber() != 0 || s.cursor.selectedText() != QStringLiteral("XYZ R1"))
                        return -1;
                }
            return n;
        };
        QCOMPARE(sublinhados(), 1);
        QTextCursor c(editor()->document()->findBlockByNumber(0));
        c.movePosition(QTextCursor::EndOfBlock);
        editor()->setTextCursor(c);
        QTest::keyClick(editor(), Qt::Key_Return);
        // Lets delayed work on the marks finish, so that the check sees the state that stays and
        // not the one right after the key.
        QTest::qWait(20);
        QCOMPARE(editor()->marcaDaLinha(1), brivox::ui::TipoMarca::erro);
        QCOMPARE(sublinhados(), 1);
        // Takes the Enter back, so the text has two lines again and "DW 7" becomes the third,
        // block 2.
        editor()->undo();

        // Lines added after the assembly that stored for them, then undone: the emptied line shows nothing.
        QTextCursor fim(editor()->document());
        fim.movePosition(QTextCursor::End);
        editor()->setTextCursor(fim);
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClicks(editor(), "DW 7");
        monta();
        const QTextBlock adicionada = editor()->document()->findBlockByNumber(2);
        QVERIFY(!editor()->textoListagem(adicionada).isEmpty());
        editor()->undo();
        QCOMPARE(editor()->document()->findBlockByNumber(2).text().trimmed(), QString());
        // It does not matter whether the undo leaves an empty third line or removes it: a block
        // that does not exist also has an empty text. In both cases the listing must not show what
        // "DW 7" had stored.
        QCOMPARE(editor()->textoListagem(editor()->document()->findBlockByNumber(2)), QString());

        dialogos->respostas = {DialogosFalsos::Resposta::Nao};
        acao("acaoNovo")->trigger();
        QCOMPARE(textoPainel(1), QStringLiteral("Linha: 1"));
        QCOMPARE(textoPainel(2), QStringLiteral("Coluna: 1"));
    }

    // The files an assembly wrote are named whole in the bar, however long, and their folder is
    // in the tooltip.
    void arquivosGravadosCabemNaBarra() {
        QDir().mkpath(caminho("uma pasta de nome bem comprido para os programas do curso"));
        dialogos->paraSalvar = {caminho("uma pasta de nome bem comprido para os programas do curso/virlo_tabela.vid")};
        digitaLinhas({"DW 1"});
        acao("acaoSalvarComo")->trigger();
        monta();
        QCOMPARE(textoPainel(0), QStringLiteral("Montagem: gravados virlo_tabela.mem e virlo_tabela.map"));
        QVERIFY(
            painel(0)->toolTip().endsWith(QStringLiteral("uma pasta de nome bem comprido para os programas do curso")));
        // The text must fit with 4 pixels to spare. The panel is measured after the assembly,
        // since it may need more than its starting width for names as long as these.
        QVERIFY(painel(0)->fontMetrics().horizontalAdvance(textoPainel(0)) <= painel(0)->contentsRect().width() - 4);
    }

    void shiftEnterComecaUmaLinhaDigitada() {
        editor()->setFocus();
        QTest::keyClicks(editor(), "DB 1");
        // In Qt's plain text editor Shift+Enter puts in a line separator, which breaks the line
        // only on the screen. Here it has to begin a new line for the assembler and for the status
        // bar as well.
        QTest::keyClick(editor(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(editor(), "DB 2");
        QCOMPARE(editor()->linhasDigitadas(), (QStringList{"DB 1", "DB 2"}));
        QCOMPARE(textoPainel(1), QStringLiteral("Linha: 2"));
    }

    // Ctrl+V and "C&olar" with nothing ever copied (a clipboard without a single format, as on a
    // fresh login) paste nothing and keep the text; a copied line still pastes.
    void colarComAreaDeTransferenciaVazia() {
        editor()->setFocus();
        QTest::keyClicks(editor(), "DB 1");
        // A data object without a single format, which is not the same as an empty text. The
        // clipboard takes ownership of it, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        acao("acaoColar")->trigger();
        // Checked after both ways of pasting, the key and the menu item, so a change made by
        // either of them is seen.
        QCOMPARE(editor()->textoDigitado(), QStringLiteral("DB 1"));
        QGuiApplication::clipboard()->setText(QStringLiteral(" 2"));
        acao("acaoColar")->trigger();
        QCOMPARE(editor()->textoDigitado(), QStringLiteral("DB 1 2"));
    }

    // A character the machine cannot hold is an error on its line; in a comment it is only text.
    void caractereForaDe1252EhErro() {
        editor()->setFocus();
        for (const QChar c : QStringLiteral("DAB '→漢'\nDB 1 ; ☺")) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(editor(), Qt::Key_Return);
            else  // typed as a keyboard that has the character would send it
                QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        // Makes sure the characters reached the editor whole. If they had been replaced on the way
        // in, the assembly below would be judging another text.
        QCOMPARE(editor()->linhasDigitadas(), (QStringList{QStringLiteral("DAB '→漢'"), QStringLiteral("DB 1 ; ☺")}));
        monta();
        // One message for the line, naming the first character that does not fit, → or U+2192,
        // although 漢 does not fit either. The ☺ on the second line gives none, because it follows
        // the semicolon.
        QCOMPARE(mensagens(), QStringLiteral("1 (ERRO) - Caractere não representável em 8 bits: U+2192"));
        QVERIFY(!QFile::exists(caminho(QStringLiteral("virlo.mem"))));
    }

    void ctrlAAbreTambemComOFocoNoTexto() {
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        // Qt's text controls use Ctrl+A to select everything, so whichever has the focus would
        // keep the key from the menu. Both are tried, with a text in them, since a selection in an
        // empty control could not be seen.
        for (QPlainTextEdit* controle : {static_cast<QPlainTextEdit*>(editor()), painelMensagens()}) {
            const int antes = dialogos->vezesAbrir;
            controle->setPlainText(QStringLiteral("DB 1"));
            controle->setFocus();
            QTest::keyClick(controle, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(dialogos->vezesAbrir, antes + 1);
            QVERIFY(!controle->textCursor().hasSelection());
        }
    }

    // TAB is a character in the editor; from the message pane it moves on to the next control.
    void tabNoEditorENoPainel() {
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        editor()->setFocus();
        QTest::keyClicks(editor(), "A:");
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(editor()->toPlainText(), QStringLiteral("A:\t"));
        QVERIFY(editor()->hasFocus());
        monta();
        // Both directions are tried: a pane that kept only Shift+Tab would still trap a user who
        // works with the keyboard.
        for (auto tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
            painelMensagens()->setFocus();
            QTest::keyClick(painelMensagens(), tecla);
            QVERIFY(!painelMensagens()->hasFocus());
        }
        // The pane still has just the assembly's message, so neither key was written into it as
        // text.
        QCOMPARE(mensagens(), sucesso);
    }

    void sobreMostraOsTextosDoProgramaSemBloquear() {
        acao("acaoSobre")->trigger();
        // Can be looked up right after the trigger because the box is shown without waiting for an
        // answer. If it waited, trigger() would not return and the test would hang here.
        auto* caixa = t.filho<brivox::ui::CaixaSobre>("caixaSobre");
        QVERIFY(caixa->isVisible());
        QVERIFY(!caixa->isModal());
        QCOMPARE(caixa->windowTitle(), QStringLiteral("About"));
        QStringList textos;
        for (QLabel* l : caixa->findChildren<QLabel*>()) textos << l->text();
        QVERIFY(textos.contains(QStringLiteral("Brivox Multi Assembler")));
        QVERIFY(textos.contains(QStringLiteral("Versão ") + QString::fromUtf8(BRIVOX_VERSAO)));
        // Exactly one label may hold the text: none means that it is missing, and two that it is
        // shown twice.
        QVERIFY(textos.filter(QStringLiteral("Equipe Brivox")).size() == 1);
        QVERIFY(textos.filter(QStringLiteral(" de 2026")).size() == 1);
        auto* ok = caixa->findChild<QPushButton*>();
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!caixa->isVisible());
        // The box must open again after OK closed it, whether the program keeps the first one or
        // makes another.
        acao("acaoSobre")->trigger();
        QVERIFY(caixa->isVisible());
    }
};

QTEST_MAIN(TestePrincipal)
#include "principal_teste.moc"
