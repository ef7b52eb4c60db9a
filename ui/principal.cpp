#include "ui/principal.hpp"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/texto.hpp"
#include "output/saida.hpp"
#include "ui/about.hpp"
#include "ui/dialogos.hpp"
#include "ui/editor.hpp"
#include "ui/icone.hpp"
#include "ui/mapa.hpp"

namespace brivox::ui {

namespace {
const QString filtroAbrir = QStringLiteral(
    "Arquivos Fonte para Pelvo (*.ped);;Arquivos Fonte para Kostil (*.kod);;"
    "Arquivos Fonte para Virlo (*.vid);;Arquivos Texto (*.txt);;Todos os Arquivos (*)");
const QString filtroSalvar = QStringLiteral(
    "Arquivos fonte para Pelvo (*.ped);;Arquivos fonte para Kostil (*.kod);;"
    "Arquivos fonte para Virlo (*.vid);;Arquivos de texto (*.txt);;Todos os Arquivos (*)");
// `*` rather than `*.*`, which would hide names without a dot.
const QString filtroTodos = QStringLiteral("Todos os Arquivos (*)");

const QString prefixoTitulo = QStringLiteral("Brivox Assembler - ");

QString doMotor(std::string_view texto1252) { return QString::fromStdString(paraUtf8(texto1252)); }

// At the given width, or wider when the font needs it for a five-digit line or column.
QLabel* painel(int largura, const QString& maisLargo) {
    auto* p = new QLabel;
    p->setFixedWidth(std::max(largura, p->fontMetrics().horizontalAdvance(maisLargo) + 8));
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return p;
}
}  // namespace

TformPrincipal::TformPrincipal(Dialogos& dialogos, QWidget* pai) : QMainWindow(pai), dialogos_(dialogos) {
    setObjectName(QStringLiteral("formPrincipal"));
    setWindowTitle(tituloPrograma());
    setWindowIcon(iconePrograma());
    criaControles();
    criaMenus();
    setGeometry(24, 34, 752, 530);

    // Created after the main window, in this order; both live as long as it does.
    AboutBox = new TAboutBox(this);
    FormMapa = new TFormMapa(estado_.memoria, [this] { return indiceMaquina(); }, this);
    connect(FormMapa, &TFormMapa::fechado, this, [this] { MapadeMemoria1->setChecked(false); });
    estado_.atualizaMapa = [this] { FormMapa->atualiza(); };
    // The selector decides the map's rows, so a visible map follows it at once.
    connect(botoesMaquina, &QButtonGroup::idToggled, FormMapa, [this](int, bool marcado) {
        if (marcado) FormMapa->atualiza();
    });

    MemoSaidaErros->clear();
    estado_.nomeArquivoMem.clear();
    textoModificado_ = false;
}

// The map reads the image and the selector: it goes before them.
TformPrincipal::~TformPrincipal() {
    estado_.atualizaMapa = nullptr;
    delete FormMapa;
}

void TformPrincipal::criaControles() {
    RadioGroupMaquina = new QGroupBox(QStringLiteral("Máquina Alvo"));
    RadioGroupMaquina->setObjectName(QStringLiteral("RadioGroupMaquina"));
    botoesMaquina = new QButtonGroup(this);
    auto* radios = new QHBoxLayout(RadioGroupMaquina);
    radios->setContentsMargins(8, 2, 8, 4);
    const QString nomes[] = {QStringLiteral("Pelvo"), QStringLiteral("Kostil"), QStringLiteral("Virlo")};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(nomes[i]);
        r->setObjectName(QStringLiteral("RadioMaquina%1").arg(i));
        botoesMaquina->addButton(r, i);
        radios->addWidget(r, 1);
    }
    botoesMaquina->button(2)->setChecked(true);
    RadioGroupMaquina->setFixedWidth(300);

    SpeedButton2 = new QToolButton;
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Salvar"));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    SpeedButton2->setMinimumSize(42, 29);
    connect(SpeedButton2, &QToolButton::clicked, this, &TformPrincipal::save1Click);

    BitBtnMonta = new QPushButton(QStringLiteral("Executar Montagem"));
    BitBtnMonta->setObjectName(QStringLiteral("BitBtnMonta"));
    BitBtnMonta->setMinimumSize(107, 29);
    connect(BitBtnMonta, &QPushButton::clicked, this, &TformPrincipal::BitBtnMontaClick);

    auto* topo = new QHBoxLayout;
    topo->addWidget(RadioGroupMaquina);
    topo->addStretch();
    topo->addWidget(SpeedButton2, 0, Qt::AlignBottom);
    topo->addWidget(BitBtnMonta, 0, Qt::AlignBottom);

    LabelCodigoFonte = new QLabel(QStringLiteral("Código Fonte:"));
    LabelCodigoFonte->setObjectName(QStringLiteral("LabelCodigoFonte"));
    MemoCodigoFonte = new EditorFonte;
    MemoCodigoFonte->setObjectName(QStringLiteral("MemoCodigoFonte"));
    // Courier may be missing: the system's fixed-width font at the same size.
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixa.setPixelSize(11);
    MemoCodigoFonte->setFont(fixa);
    MemoCodigoFonte->setTabStopDistance(8 * QFontMetricsF(fixa).horizontalAdvance(QLatin1Char(' ')));
    MemoCodigoFonte->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    deixaAtalhoParaJanela(MemoCodigoFonte, QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(MemoCodigoFonte, &EditorFonte::teclaTratada, this, [this] {
        atualizaStatus();
        textoModificado_ = true;  // any key, also one that changes nothing
    });
    connect(MemoCodigoFonte, &EditorFonte::cliqueTratado, this, &TformPrincipal::atualizaStatus);
    // Cut, paste and drops change the text without a key of their own.
    connect(MemoCodigoFonte->document(), &QTextDocument::contentsChange, this, [this](int, int removidos, int postos) {
        if (removidos != 0 || postos != 0) textoModificado_ = true;
    });

    LabelSaidaErros = new QLabel(QStringLiteral("Saída de Avisos:"));
    LabelSaidaErros->setObjectName(QStringLiteral("LabelSaidaErros"));
    MemoSaidaErros = new QPlainTextEdit;
    MemoSaidaErros->setObjectName(QStringLiteral("MemoSaidaErros"));
    MemoSaidaErros->setReadOnly(true);
    tabNaoSaiDoControle(MemoSaidaErros);
    MemoSaidaErros->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Arial may be missing: the system's sans-serif, bold, black, at the same size.
    QFont negrito = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    negrito.setStyleHint(QFont::SansSerif);
    negrito.setBold(true);
    negrito.setPixelSize(11);
    MemoSaidaErros->setFont(negrito);
    QPalette preto = MemoSaidaErros->palette();
    preto.setColor(QPalette::Text, Qt::black);
    MemoSaidaErros->setPalette(preto);
    deixaAtalhoParaJanela(MemoSaidaErros, QKeySequence(Qt::CTRL | Qt::Key_A));

    auto* centro = new QWidget;
    auto* coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(3, 0, 3, 2);
    coluna->setSpacing(2);
    coluna->addLayout(topo);
    coluna->addWidget(LabelCodigoFonte);
    coluna->addWidget(MemoCodigoFonte, 295);
    coluna->addSpacing(4);
    coluna->addWidget(LabelSaidaErros);
    coluna->addWidget(MemoSaidaErros, 83);
    setCentralWidget(centro);

    const int larguras[4] = {200, 60, 60, 50};
    const QString textos[4] = {{}, QStringLiteral("Linha: 00000"), QStringLiteral("Coluna: 00000"), {}};
    for (int i = 0; i < 4; ++i) {
        paineisStatus[i] = painel(larguras[i], textos[i]);
        statusBar()->addWidget(paineisStatus[i]);
    }
    statusBar()->setSizeGripEnabled(true);
    paineisStatus[1]->setText(QStringLiteral("Linha: 0"));
    paineisStatus[2]->setText(QStringLiteral("Coluna: 0"));
}

void TformPrincipal::criaMenus() {
    auto acao = [this](QMenu* menu, const char* nome, const QString& texto, QKeySequence atalho = {}) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        return a;
    };
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    Open1 = acao(arquivo, "Open1", QStringLiteral("&Abrir"), QKeySequence(Qt::CTRL | Qt::Key_A));
    Open1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    Save1 = acao(arquivo, "Save1", QStringLiteral("&Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Save1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SaveAs1 = acao(arquivo, "SaveAs1", QStringLiteral("Salvar &Como"));
    arquivo->addSeparator();
    Exit1 = acao(arquivo, "Exit1", QStringLiteral("Sai&r"));
    connect(Open1, &QAction::triggered, this, &TformPrincipal::Open1Click);
    connect(Save1, &QAction::triggered, this, &TformPrincipal::save1Click);
    connect(SaveAs1, &QAction::triggered, this, &TformPrincipal::saveAs);
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    QMenu* editar = menuBar()->addMenu(QStringLiteral("&Editar"));
    Cut1 = acao(editar, "Cut1", QStringLiteral("Recor&tar"), QKeySequence(Qt::CTRL | Qt::Key_X));
    Cut1->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
    Copy1 = acao(editar, "Copy1", QStringLiteral("&Copiar"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Copy1->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    Paste1 = acao(editar, "Paste1", QStringLiteral("C&olar"), QKeySequence(Qt::CTRL | Qt::Key_V));
    Paste1->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
    connect(Cut1, &QAction::triggered, MemoCodigoFonte, &QPlainTextEdit::cut);
    connect(Copy1, &QAction::triggered, MemoCodigoFonte, &QPlainTextEdit::copy);
    connect(Paste1, &QAction::triggered, MemoCodigoFonte, &QPlainTextEdit::paste);

    QMenu* visualizar = menuBar()->addMenu(QStringLiteral("&Visualizar"));
    MapadeMemoria1 = acao(visualizar, "MapadeMemoria1", QStringLiteral("&Mapa de Memória"),
                          QKeySequence(Qt::CTRL | Qt::Key_M));
    MapadeMemoria1->setCheckable(true);
    connect(MapadeMemoria1, &QAction::triggered, this, &TformPrincipal::MapadeMemoria1Click);

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    About1 = acao(ajuda, "About1", QStringLiteral("&Sobre"));
    connect(About1, &QAction::triggered, this, &TformPrincipal::About1Click);
}

int TformPrincipal::indiceMaquina() const { return botoesMaquina->checkedId(); }

void TformPrincipal::atualizaStatus() {
    // Typed lines and characters, 1-based; word wrap does not count.
    const QTextCursor c = MemoCodigoFonte->textCursor();
    paineisStatus[1]->setText(QStringLiteral("Linha: %1").arg(c.blockNumber() + 1));
    paineisStatus[2]->setText(QStringLiteral("Coluna: %1").arg(c.positionInBlock() + 1));
}

void TformPrincipal::Open1Click() {
    const QString escolhido = dialogos_.arquivoParaAbrir(this, filtroAbrir, filtroTodos);
    if (escolhido.isEmpty()) return;
    const QString caminho = QFileInfo(escolhido).absoluteFilePath();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        dialogos_.erro(this, QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, arquivo.errorString()));
        return;
    }
    // One byte past the limit is enough to refuse; this also bounds files that report no size.
    const QByteArray bytes = arquivo.read(tamanhoMaximoFonte + 1);
    if (bytes.size() > tamanhoMaximoFonte) {
        dialogos_.mensagem(this, QStringLiteral("Essa versão trabalha somente com textos de até 52kbytes!"));
        return;
    }
    if (arquivo.error() != QFileDevice::NoError) {
        dialogos_.erro(this, QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
        return;
    }
    const FonteDecodificada fonte = decodificaFonte(bytes);
    MemoCodigoFonte->setPlainText(fonte.texto);
    formato_ = fonte.formato;
    MemoSaidaErros->clear();
    passaAUsar(caminho);
    textoModificado_ = false;
}

bool TformPrincipal::gravaFonte(const QString& caminho) {
    const FonteCodificada codificada = codificaFonte(MemoCodigoFonte->textoDigitado(), formato_);
    // Written beside the old file and put in its place only when complete.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(codificada.bytes) != codificada.bytes.size() ||
        !arquivo.commit()) {
        dialogos_.erro(this, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
        return false;
    }
    formato_ = codificada.formato;
    textoModificado_ = false;
    return true;
}

void TformPrincipal::passaAUsar(const QString& caminho) {
    caminhoFonte_ = caminho;
    setWindowTitle(prefixoTitulo + QDir::toNativeSeparators(caminho));
    const std::string nativo = QFile::encodeName(caminho).toStdString();
    estado_.nomeArquivoFonte = nativo;
    estado_.nomeArquivoMem = derivaNomeArquivoMem(nativo);
}

void TformPrincipal::save1Click() {
    if (caminhoFonte_.isEmpty()) {
        saveAs();
        return;
    }
    gravaFonte(caminhoFonte_);
}

void TformPrincipal::saveAs() {
    const QString escolhido = dialogos_.arquivoParaSalvar(this, filtroSalvar, filtroTodos);
    if (escolhido.isEmpty()) return;
    const QString caminho = QFileInfo(escolhido).absoluteFilePath();
    if (!gravaFonte(caminho)) return;
    passaAUsar(caminho);
}

void TformPrincipal::mostraMensagens() {
    QStringList linhas;
    linhas.reserve(static_cast<qsizetype>(estado_.diagnosticos.linhas.size()));
    for (const std::string& l : estado_.diagnosticos.linhas) linhas.append(doMotor(l));
    MemoSaidaErros->setPlainText(linhas.join(QLatin1Char('\n')));
}

void TformPrincipal::BitBtnMontaClick() {
    // One entry per typed line, in Windows-1252, as the engine reads a source.
    const QStringList digitadas = MemoCodigoFonte->linhasDigitadas();
    std::vector<std::string> linhas(static_cast<std::size_t>(digitadas.size()));
    std::vector<ForaDe1252NaLinha> foraDe1252;
    std::vector<CaractereForaDe1252> foraDaLinha;
    for (qsizetype i = 0; i < digitadas.size(); ++i) {
        foraDaLinha.clear();
        utf8Para1252(digitadas[i].toStdString(), linhas[static_cast<std::size_t>(i)], &foraDaLinha);
        for (const CaractereForaDe1252& c : foraDaLinha)
            foraDe1252.push_back({static_cast<int32_t>(i), c.posicao, c.codigo});
    }
    const std::vector<std::string_view> vistas(linhas.begin(), linhas.end());
    try {
        montar(estado_, vistas, indiceMaquina(), foraDe1252);
    } catch (const std::exception& falha) {
        // The lines reported before the failure stay shown under the error box.
        mostraMensagens();
        dialogos_.erro(this, doMotor(falha.what()));
        return;
    }
    mostraMensagens();
}

void TformPrincipal::MapadeMemoria1Click() {
    FormMapa->setVisible(MapadeMemoria1->isChecked());
    if (FormMapa->isVisible()) {
        FormMapa->raise();
        FormMapa->activateWindow();
    }
    FormMapa->atualiza();
}

void TformPrincipal::About1Click() {
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}

void TformPrincipal::closeEvent(QCloseEvent* e) {
    if (!textoModificado_ ||
        !dialogos_.pergunta(this, tituloPrograma(), QStringLiteral("O Arquivo foi modificado. Deseja Salvar?"))) {
        e->accept();
        return;
    }
    // Yes: save, and stay open whether or not it worked; the next close asks only if it did not.
    save1Click();
    e->ignore();
}

}  // namespace brivox::ui
