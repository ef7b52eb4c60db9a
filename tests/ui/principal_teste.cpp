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
#include <memory>

#include "janela_de_teste.hpp"
#include "ui/about.hpp"
#include "ui/editor.hpp"
#include "ui/mapa.hpp"
#include "ui/principal.hpp"

using brivox::ui::TformPrincipal;

namespace {
const QString sucesso = QStringLiteral(" Código gerado sem erros ");

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}
}  // namespace

class TestePrincipal : public QObject {
    Q_OBJECT

    JanelaDeTeste t;
    std::unique_ptr<DialogosFalsos>& dialogos = t.dialogos;
    std::unique_ptr<TformPrincipal>& janela = t.janela;

    QString caminho(const QString& nome) const { return t.caminho(nome); }
    QString mensagens() const { return janela->MemoSaidaErros->toPlainText(); }
    QString painel(int i) const { return janela->paineisStatus[i]->text(); }

    void digitaLinhas(const QStringList& linhas) {
        janela->MemoCodigoFonte->setFocus();
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (i > 0) QTest::keyClick(janela->MemoCodigoFonte, Qt::Key_Return);
            QTest::keyClicks(janela->MemoCodigoFonte, linhas[i]);
        }
    }
    void abre(const QString& nome, const QByteArray& bytes) {
        grava(caminho(nome), bytes);
        dialogos->paraAbrir = {caminho(nome)};
        janela->Open1->trigger();
    }
    void escolheMaquina(int indice) {
        QTest::mouseClick(janela->botoesMaquina->button(indice), Qt::LeftButton);
        QCOMPARE(janela->indiceMaquina(), indice);
    }
    void monta() { QTest::mouseClick(janela->BitBtnMonta, Qt::LeftButton); }

private slots:
    void init() { t.prepara(); }
    void cleanup() { t.desfaz(); }

    void controlesAoAbrirOPrograma() {
        QCOMPARE(janela->windowTitle(), QStringLiteral("Brivox Multi Assembler"));
        QCOMPARE(janela->size(), QSize(752, 530));
        QCOMPARE(janela->RadioGroupMaquina->title(), QStringLiteral("Máquina Alvo"));
        const QStringList maquinas{QStringLiteral("Pelvo"), QStringLiteral("Kostil"), QStringLiteral("Virlo")};
        for (int i = 0; i < 3; ++i) QCOMPARE(janela->botoesMaquina->button(i)->text(), maquinas[i]);
        QCOMPARE(janela->indiceMaquina(), 2);
        QCOMPARE(janela->SpeedButton2->text(), QStringLiteral("Salvar"));
        QCOMPARE(janela->SpeedButton2->focusPolicy(), Qt::NoFocus);
        QCOMPARE(janela->BitBtnMonta->text(), QStringLiteral("Executar Montagem"));
        QCOMPARE(janela->LabelCodigoFonte->text(), QStringLiteral("Código Fonte:"));
        QCOMPARE(janela->LabelSaidaErros->text(), QStringLiteral("Saída de Avisos:"));
        QCOMPARE(painel(0), QString());
        QCOMPARE(painel(1), QStringLiteral("Linha: 0"));
        QCOMPARE(painel(2), QStringLiteral("Coluna: 0"));
        QCOMPARE(painel(3), QString());
        QVERIFY(janela->paineisStatus[0]->width() >= 200);
        QVERIFY(janela->MemoSaidaErros->isReadOnly());
        QVERIFY(mensagens().isEmpty());
        const QFontMetrics fixa(janela->MemoCodigoFonte->font());
        QCOMPARE(fixa.horizontalAdvance(QLatin1Char('i')), fixa.horizontalAdvance(QLatin1Char('W')));
        QCOMPARE(janela->MemoCodigoFonte->font().pixelSize(), 11);
        QVERIFY(janela->MemoSaidaErros->font().bold());
        QCOMPARE(janela->MemoSaidaErros->font().pixelSize(), 11);
        QVERIFY(!janela->textoModificado());
        QVERIFY(!janela->FormMapa->isVisible());
        QVERIFY(!janela->MapadeMemoria1->isChecked());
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
        const Item itens[] = {
            {janela->Open1, "&Abrir", QKeySequence(Qt::CTRL | Qt::Key_A)},
            {janela->Save1, "&Salvar", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {janela->SaveAs1, "Salvar &Como", {}},
            {janela->Exit1, "Sai&r", {}},
            {janela->Cut1, "Recor&tar", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {janela->Copy1, "&Copiar", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {janela->Paste1, "C&olar", QKeySequence(Qt::CTRL | Qt::Key_V)},
            {janela->MapadeMemoria1, "&Mapa de Memória", QKeySequence(Qt::CTRL | Qt::Key_M)},
            {janela->About1, "&Sobre", {}},
        };
        for (const Item& i : itens) {
            QCOMPARE(i.acao->text(), QString::fromUtf8(i.texto));
            QCOMPARE(i.acao->shortcut(), i.atalho);
        }
        QVERIFY(janela->MapadeMemoria1->isCheckable());
        // The separator stands between "Salvar &Como" and "Sai&r".
        const QList<QAction*> arquivo = janela->menuBar()->actions().first()->menu()->actions();
        QCOMPARE(arquivo.size(), 5);
        QVERIFY(arquivo[3]->isSeparator());
    }

    void dialogosDeArquivoComOsFiltrosECancelar() {
        digitaLinhas({"DB 1"});
        janela->Open1->trigger();
        QCOMPARE(dialogos->filtroAbrir,
                 QStringLiteral("Arquivos Fonte para Pelvo (*.ped);;Arquivos Fonte para Kostil (*.kod);;"
                                "Arquivos Fonte para Virlo (*.vid);;Arquivos Texto (*.txt);;Todos os Arquivos (*)"));
        QCOMPARE(dialogos->selecionadoAbrir, QStringLiteral("Todos os Arquivos (*)"));
        // Save on a text that never had a file is Save As; cancelling it changes nothing.
        janela->Save1->trigger();
        QCOMPARE(dialogos->vezesSalvar, 1);
        QCOMPARE(dialogos->filtroSalvar,
                 QStringLiteral("Arquivos fonte para Pelvo (*.ped);;Arquivos fonte para Kostil (*.kod);;"
                                "Arquivos fonte para Virlo (*.vid);;Arquivos de texto (*.txt);;Todos os Arquivos (*)"));
        QCOMPARE(dialogos->selecionadoSalvar, QStringLiteral("Todos os Arquivos (*)"));
        QTest::mouseClick(janela->SpeedButton2, Qt::LeftButton);
        QCOMPARE(dialogos->vezesSalvar, 2);
        QCOMPARE(janela->MemoCodigoFonte->toPlainText(), QStringLiteral("DB 1"));
        QCOMPARE(janela->windowTitle(), QStringLiteral("Brivox Multi Assembler"));
        QVERIFY(janela->textoModificado());
        QVERIFY(janela->estado().nomeArquivoMem.empty());
    }

    void montaEGravaAoLadoDaFonte() {
        escolheMaquina(0);
        digitaLinhas({"inicio: DB H20", " DB 128"});
        janela->MemoCodigoFonte->insertPlainText(QStringLiteral("\nletra: DB 'é'"));
        dialogos->paraSalvar = {caminho("prog.ped")};
        janela->SaveAs1->trigger();
        QCOMPARE(janela->windowTitle(), QStringLiteral("Brivox Assembler - ") + caminho("prog.ped"));
        QCOMPARE(janela->estado().nomeArquivoMem, QFile::encodeName(caminho("prog.mem")).toStdString());
        monta();
        QCOMPARE(mensagens(), sucesso);
        const QByteArray imagem = le(caminho("prog.mem"));
        QCOMPARE(imagem.size(), 516);
        QCOMPARE(imagem.left(10), QByteArray("\x03PLV\x20\x00\x80\x00\xE9\x00", 10));
        const QByteArray listagem = le(caminho("prog.map"));
        QVERIFY(listagem.contains("INICIO                  0                   0\r\n"));
        QVERIFY(listagem.contains("LETRA                   2                   2\r\n"));
        QVERIFY(dialogos->erros.isEmpty());
    }

    void semArquivoUsaOsNomesPadrao() {
        digitaLinhas({"DW 1"});
        monta();
        QCOMPARE(mensagens(), sucesso);
        QCOMPARE(le(caminho("virlo.mem")).size(), 4 + 65536);
        QVERIFY(QFile::exists(caminho("tabSimb.txt")));
    }

    // Word wrap shows a long line on several display lines; the assembler and the messages still
    // count it as one.
    void mensagensContamAsLinhasDigitadas() {
        janela->resize(400, 530);
        const QString longa = QStringLiteral("; ") + QString(300, QLatin1Char('x'));
        digitaLinhas({longa, "FOO 1", " DB 1"});
        QVERIFY(janela->MemoCodigoFonte->document()->firstBlock().layout()->lineCount() > 1);
        QCOMPARE(painel(1), QStringLiteral("Linha: 3"));
        QCOMPARE(painel(2), QStringLiteral("Coluna: 6"));
        monta();
        QCOMPARE(mensagens(),
                 QStringLiteral("2 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha "));
        QVERIFY(!QFile::exists(caminho("virlo.mem")));
        // A second assembly shows only its own messages.
        janela->MemoCodigoFonte->setPlainText(QStringLiteral(" DB 1"));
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
        janela->SaveAs1->trigger();
        const QByteArray fonte = le(caminho(nomeFonte));
        QVERIFY(!fonte.isEmpty());
        monta();
        QCOMPARE(dialogos->erros.size(), 1);
        QVERIFY2(dialogos->erros[0].startsWith(textoDaFalha), qPrintable(dialogos->erros[0]));
        QCOMPARE(mensagens(), mensagensAntes);
        QCOMPARE(le(caminho(nomeFonte)), fonte);
        QCOMPARE(QDir(t.pasta->path()).entryList(QDir::Files), QStringList{nomeFonte});
        // The program goes on: a good source in a file of its own assembles.
        janela->MemoCodigoFonte->setPlainText(QStringLiteral(" DB 1"));
        dialogos->paraSalvar = {caminho("bom.vid")};
        janela->SaveAs1->trigger();
        monta();
        QCOMPARE(mensagens(), sucesso);
        QCOMPARE(dialogos->erros.size(), 1);
        QVERIFY(QFile::exists(caminho("bom.mem")));
    }

    void limiteDeTamanhoAoAbrir_data() {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("53248 bytes") << 53248 << true;
        QTest::newRow("53249 bytes") << 53249 << false;
    }
    void limiteDeTamanhoAoAbrir() {
        QFETCH(int, tamanho);
        QFETCH(bool, aceito);
        digitaLinhas({"DB 1"});
        monta();
        QByteArray bytes(tamanho, 'x');
        for (int i = 79; i < tamanho; i += 80) bytes[i] = '\n';
        abre("grande.txt", bytes);
        if (aceito) {
            QVERIFY(dialogos->mensagens.isEmpty());
            QCOMPARE(janela->MemoCodigoFonte->toPlainText().size(), tamanho);
            QCOMPARE(janela->windowTitle(), QStringLiteral("Brivox Assembler - ") + caminho("grande.txt"));
            QVERIFY(mensagens().isEmpty());
            QVERIFY(!janela->textoModificado());
            QCOMPARE(janela->estado().nomeArquivoMem, QFile::encodeName(caminho("grande.mem")).toStdString());
        } else {
            QCOMPARE(dialogos->mensagens, QStringList{"Essa versão trabalha somente com textos de até 52kbytes!"});
            QCOMPARE(janela->MemoCodigoFonte->toPlainText(), QStringLiteral("DB 1"));
            QCOMPARE(janela->windowTitle(), QStringLiteral("Brivox Multi Assembler"));
            QCOMPARE(mensagens(), sucesso);
            QVERIFY(janela->textoModificado());
            QVERIFY(janela->estado().nomeArquivoMem.empty());
        }
        // Opening leaves the status bar as the last key left it.
        QCOMPARE(painel(1), QStringLiteral("Linha: 1"));
        QCOMPARE(painel(2), QStringLiteral("Coluna: 5"));
    }

    void abrirArquivoQueNaoExisteMostraOErro() {
        dialogos->paraAbrir = {caminho("nada.vid")};
        janela->Open1->trigger();
        QCOMPARE(dialogos->erros.size(), 1);
        QVERIFY(dialogos->erros[0].contains(caminho("nada.vid")));
        QCOMPARE(janela->windowTitle(), QStringLiteral("Brivox Multi Assembler"));
    }

    // Open decodes as the command line does; Save writes the file's own form, or UTF-8 when that
    // is the only way to keep the text, so opening again gives back what was typed.
    void abreESalvaSemPerderTexto_data() {
        QTest::addColumn<QByteArray>("noDisco");
        QTest::addColumn<QString>("noEditor");
        QTest::addColumn<QString>("acrescimo");
        QTest::addColumn<QByteArray>("gravado");
        QTest::newRow("Windows-1252 com CR LF")
            << QByteArray("; ol\xE1\r\nDB 1\r\n") << "; olá\nDB 1\n" << "; é" << QByteArray("; ol\xE1\r\nDB 1\r\n; \xE9");
        QTest::newRow("UTF-8 continua UTF-8")
            << QByteArray("; ol\xC3\xA1\n") << "; olá\n" << "x" << QByteArray("; ol\xC3\xA1\nx");
        QTest::newRow("UTF-8 com marca") << QByteArray("\xEF\xBB\xBF; \xC3\xA1\n") << "; á\n" << ""
                                         << QByteArray("\xEF\xBB\xBF; \xC3\xA1\n");
        QTest::newRow("CR sozinho") << QByteArray("a\rb") << "a\nb" << "" << QByteArray("a\nb");
        QTest::newRow("euro cabe no Windows-1252") << QByteArray("; a\n") << "; a\n" << "€" << QByteArray("; a\n\x80");
        QTest::newRow("caractere fora do Windows-1252 vai em UTF-8")
            << QByteArray("; \xE1\n") << "; á\n" << "Ω" << QByteArray("; \xC3\xA1\n\xCE\xA9");
        QTest::newRow("bytes que se leriam como UTF-8 vão em UTF-8")
            << QByteArray("; a\n") << "; a\n" << "Ã©" << QByteArray("; a\n\xC3\x83\xC2\xA9");
    }
    void abreESalvaSemPerderTexto() {
        QFETCH(QByteArray, noDisco);
        QFETCH(QString, noEditor);
        QFETCH(QString, acrescimo);
        QFETCH(QByteArray, gravado);
        abre("f.txt", noDisco);
        QCOMPARE(janela->MemoCodigoFonte->toPlainText(), noEditor);
        janela->MemoCodigoFonte->moveCursor(QTextCursor::End);
        janela->MemoCodigoFonte->insertPlainText(acrescimo);
        const QString digitado = janela->MemoCodigoFonte->toPlainText();
        janela->Save1->trigger();
        QCOMPARE(le(caminho("f.txt")), gravado);
        QVERIFY(!janela->textoModificado());
        QCOMPARE(dialogos->vezesSalvar, 0);
        dialogos->paraAbrir = {caminho("f.txt")};
        janela->Open1->trigger();
        QCOMPARE(janela->MemoCodigoFonte->toPlainText(), digitado);
    }

    void falhaAoSalvarMostraOErroEMantemOEstado() {
        digitaLinhas({"DB 1"});
        dialogos->paraSalvar = {t.pasta->path()};  // a folder cannot be replaced by the text
        janela->SaveAs1->trigger();
        QCOMPARE(dialogos->erros.size(), 1);
        QVERIFY(dialogos->erros[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
        QCOMPARE(janela->windowTitle(), QStringLiteral("Brivox Multi Assembler"));
        QVERIFY(janela->textoModificado());
        QVERIFY(janela->estado().nomeArquivoMem.empty());
        // The file names did not change, so Save still asks where.
        janela->Save1->trigger();
        QCOMPARE(dialogos->vezesSalvar, 2);
    }

    void perguntaAoFechar_data() {
        QTest::addColumn<bool>("tocar");
        QTest::addColumn<QList<bool>>("respostas");
        QTest::addColumn<QString>("salvarComo");
        QTest::addColumn<bool>("fechaNaPrimeira");
        QTest::addColumn<int>("perguntas");
        QTest::newRow("sem mudança fecha sem perguntar") << false << QList<bool>{} << "" << true << 0;
        QTest::newRow("Não fecha e perde") << true << QList<bool>{false} << "" << true << 1;
        QTest::newRow("Sim salva e fica; depois fecha sem perguntar") << true << QList<bool>{true} << "a.vid" << false << 1;
        QTest::newRow("Sim sem salvar fica e pergunta de novo") << true << QList<bool>{true, false} << "" << false << 2;
    }
    void perguntaAoFechar() {
        QFETCH(bool, tocar);
        QFETCH(QList<bool>, respostas);
        QFETCH(QString, salvarComo);
        QFETCH(bool, fechaNaPrimeira);
        QFETCH(int, perguntas);
        if (tocar) {
            // A key that changes nothing still counts as a change.
            janela->MemoCodigoFonte->setFocus();
            QTest::keyClick(janela->MemoCodigoFonte, Qt::Key_Down);
            QVERIFY(janela->textoModificado());
        }
        dialogos->respostas = respostas;
        if (!salvarComo.isEmpty()) dialogos->paraSalvar = {caminho(salvarComo)};
        QCOMPARE(janela->close(), fechaNaPrimeira);
        if (!fechaNaPrimeira) {
            QVERIFY(janela->isVisible());
            if (!salvarComo.isEmpty()) QVERIFY(QFile::exists(caminho(salvarComo)));
            QVERIFY(janela->close());
        }
        QCOMPARE(dialogos->perguntas.size(), perguntas);
        for (int i = 0; i < perguntas; ++i) {
            QCOMPARE(dialogos->perguntas[i], QStringLiteral("O Arquivo foi modificado. Deseja Salvar?"));
            QCOMPARE(dialogos->titulosPerguntas[i], QStringLiteral("Brivox Multi Assembler"));
        }
    }

    // The menu's Cut and Paste and a drop change the text without a key: they mark it too.
    void mudancasSemTeclaMarcamOTexto() {
        abre("c.vid", "DB 1\nDB 2\n");
        QVERIFY(!janela->textoModificado());
        janela->MemoCodigoFonte->selectAll();
        janela->Copy1->trigger();
        QVERIFY(!janela->textoModificado());
        janela->Cut1->trigger();
        QVERIFY(janela->MemoCodigoFonte->toPlainText().isEmpty());
        QVERIFY(janela->textoModificado());
        janela->Save1->trigger();
        QVERIFY(!janela->textoModificado());
        janela->Paste1->trigger();
        QCOMPARE(janela->MemoCodigoFonte->toPlainText(), QStringLiteral("DB 1\nDB 2\n"));
        QVERIFY(janela->textoModificado());
        janela->Save1->trigger();

        // A dropped line separator starts a typed line rather than only a display line.
        QMimeData dados;
        dados.setText(QStringLiteral("A: DB 3") + QChar(QChar::LineSeparator) + QStringLiteral("B: DB 4"));
        QWidget* area = janela->MemoCodigoFonte->viewport();
        const QPoint ponto(5, 5);
        QDragEnterEvent entra(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &entra);
        QDragMoveEvent move(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &move);
        QDropEvent solta(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &solta);
        QVERIFY(janela->textoModificado());
        QCOMPARE(janela->MemoCodigoFonte->linhasDigitadas(), (QStringList{"A: DB 3", "B: DB 4DB 1", "DB 2", ""}));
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
        QTextCursor c(janela->MemoCodigoFonte->document()->findBlockByNumber(linha));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, coluna);
        const QRect r = janela->MemoCodigoFonte->cursorRect(c);
        QTest::mouseClick(janela->MemoCodigoFonte->viewport(), Qt::LeftButton, {}, r.center() + QPoint(1, 0));
        QCOMPARE(painel(1), QStringLiteral("Linha: %1").arg(linha + 1));
        QCOMPARE(painel(2), QStringLiteral("Coluna: %1").arg(coluna + 1));
        QVERIFY(!janela->textoModificado());
    }

    void shiftEnterComecaUmaLinhaDigitada() {
        janela->MemoCodigoFonte->setFocus();
        QTest::keyClicks(janela->MemoCodigoFonte, "DB 1");
        QTest::keyClick(janela->MemoCodigoFonte, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(janela->MemoCodigoFonte, "DB 2");
        QCOMPARE(janela->MemoCodigoFonte->linhasDigitadas(), (QStringList{"DB 1", "DB 2"}));
        QCOMPARE(painel(1), QStringLiteral("Linha: 2"));
    }

    // Ctrl+V and "C&olar" with nothing ever copied (a clipboard without a single format, as on a
    // fresh login) paste nothing and keep the text; a copied line still pastes.
    void colarComAreaDeTransferenciaVazia() {
        janela->MemoCodigoFonte->setFocus();
        QTest::keyClicks(janela->MemoCodigoFonte, "DB 1");
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(janela->MemoCodigoFonte, Qt::Key_V, Qt::ControlModifier);
        janela->Paste1->trigger();
        QCOMPARE(janela->MemoCodigoFonte->textoDigitado(), QStringLiteral("DB 1"));
        QGuiApplication::clipboard()->setText(QStringLiteral(" 2"));
        janela->Paste1->trigger();
        QCOMPARE(janela->MemoCodigoFonte->textoDigitado(), QStringLiteral("DB 1 2"));
    }

    // A character the machine cannot hold is an error on its line; in a comment it is only text.
    void caractereForaDe1252EhErro() {
        janela->MemoCodigoFonte->setFocus();
        for (const QChar c : QStringLiteral("DAB '→漢'\nDB 1 ; ☺")) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(janela->MemoCodigoFonte, Qt::Key_Return);
            else  // typed as a keyboard that has the character would send it
                QTest::sendKeyEvent(QTest::Click, janela->MemoCodigoFonte, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCOMPARE(janela->MemoCodigoFonte->linhasDigitadas(), (QStringList{QStringLiteral("DAB '→漢'"), QStringLiteral("DB 1 ; ☺")}));
        monta();
        QCOMPARE(mensagens(), QStringLiteral("1 (ERRO) - Caractere não representável em 8 bits: U+2192"));
        QVERIFY(!QFile::exists(caminho(QStringLiteral("virlo.mem"))));
    }

    void ctrlAAbreTambemComOFocoNoTexto() {
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        for (QPlainTextEdit* controle : {static_cast<QPlainTextEdit*>(janela->MemoCodigoFonte), janela->MemoSaidaErros}) {
            const int antes = dialogos->vezesAbrir;
            controle->setPlainText(QStringLiteral("DB 1"));
            controle->setFocus();
            QTest::keyClick(controle, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(dialogos->vezesAbrir, antes + 1);
            QVERIFY(!controle->textCursor().hasSelection());
        }
    }

    // TAB is a character in the editor; in the message pane it does nothing and keeps the focus.
    void tabNoEditorENoPainel() {
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        janela->MemoCodigoFonte->setFocus();
        QTest::keyClicks(janela->MemoCodigoFonte, "A:");
        QTest::keyClick(janela->MemoCodigoFonte, Qt::Key_Tab);
        QCOMPARE(janela->MemoCodigoFonte->toPlainText(), QStringLiteral("A:\t"));
        QVERIFY(janela->MemoCodigoFonte->hasFocus());
        monta();
        janela->MemoSaidaErros->setFocus();
        for (auto tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QTest::keyClick(janela->MemoSaidaErros, tecla);
            QVERIFY(janela->MemoSaidaErros->hasFocus());
        }
        QCOMPARE(mensagens(), sucesso);
    }

    void sobreMostraOsTextosDoProgramaSemBloquear() {
        janela->About1->trigger();
        auto* caixa = janela->AboutBox;
        QVERIFY(caixa->isVisible());
        QVERIFY(!caixa->isModal());
        QCOMPARE(caixa->windowTitle(), QStringLiteral("About"));
        QStringList textos;
        for (QLabel* l : caixa->findChildren<QLabel*>()) textos << l->text();
        QVERIFY(textos.contains(QStringLiteral("Brivox Multi Assembler")));
        QVERIFY(textos.contains(QStringLiteral("Versão ") + QString::fromUtf8(BRIVOX_VERSAO)));
        QVERIFY(textos.filter(QStringLiteral("Equipe Brivox")).size() == 1);
        QVERIFY(textos.filter(QStringLiteral(" de 2026")).size() == 1);
        auto* ok = caixa->findChild<QPushButton*>();
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!caixa->isVisible());
        janela->About1->trigger();
        QVERIFY(caixa->isVisible());
    }
};

QTEST_MAIN(TestePrincipal)
#include "principal_teste.moc"
