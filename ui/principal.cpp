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

JanelaPrincipal::JanelaPrincipal(Dialogos& dialogos, QWidget* pai) : QMainWindow(pai), dialogos_(dialogos) {
    setObjectName(QStringLiteral("janelaPrincipal"));
    setWindowTitle(tituloPrograma());
    setWindowIcon(iconePrograma());
    criaControles();
    criaMenus();
    setGeometry(24, 34, 752, 530);

    // Created after the main window, in this order; both live as long as it does.
    caixaSobre_ = new CaixaSobre(this);
    formMapa_ = new TFormMapa(estado_.memoria, [this] { return indiceMaquina(); }, this);
    connect(formMapa_, &TFormMapa::fechado, this, [this] { acaoMapa_->setChecked(false); });
    estado_.atualizaMapa = [this] { formMapa_->atualiza(); };
    // The selector decides the map's rows, so a visible map follows it at once.
    connect(botoesMaquina_, &QButtonGroup::idToggled, formMapa_, [this](int, bool marcado) {
        if (marcado) formMapa_->atualiza();
    });

    painelMensagens_->clear();
    estado_.nomeArquivoMem.clear();
    textoModificado_ = false;
}

// The map reads the image and the selector: it goes before them.
JanelaPrincipal::~JanelaPrincipal() {
    estado_.atualizaMapa = nullptr;
    delete formMapa_;
}

void JanelaPrincipal::criaControles() {
    grupoMaquina_ = new QGroupBox(QStringLiteral("Máquina Alvo"));
    grupoMaquina_->setObjectName(QStringLiteral("grupoMaquina"));
    botoesMaquina_ = new QButtonGroup(this);
    botoesMaquina_->setObjectName(QStringLiteral("botoesMaquina"));
    auto* radios = new QHBoxLayout(grupoMaquina_);
    radios->setContentsMargins(8, 2, 8, 4);
    const char* const nomes[] = {"Pelvo", "Kostil", "Virlo"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(nomes[i]));
        r->setObjectName(QStringLiteral("radio") + r->text());
        botoesMaquina_->addButton(r, i);
        radios->addWidget(r, 1);
    }
    botoesMaquina_->button(2)->setChecked(true);
    grupoMaquina_->setFixedWidth(300);

    botaoSalvar_ = new QToolButton;
    botaoSalvar_->setObjectName(QStringLiteral("botaoSalvar"));
    botaoSalvar_->setText(QStringLiteral("Salvar"));
    botaoSalvar_->setFocusPolicy(Qt::NoFocus);
    botaoSalvar_->setMinimumSize(42, 29);
    connect(botaoSalvar_, &QToolButton::clicked, this, &JanelaPrincipal::aoSalvar);

    botaoMontar_ = new QPushButton(QStringLiteral("Executar Montagem"));
    botaoMontar_->setObjectName(QStringLiteral("botaoMontar"));
    botaoMontar_->setMinimumSize(107, 29);
    connect(botaoMontar_, &QPushButton::clicked, this, &JanelaPrincipal::aoMontar);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grupoMaquina_);
    topo->addStretch();
    topo->addWidget(botaoSalvar_, 0, Qt::AlignBottom);
    topo->addWidget(botaoMontar_, 0, Qt::AlignBottom);

    rotuloFonte_ = new QLabel(QStringLiteral("Código Fonte:"));
    rotuloFonte_->setObjectName(QStringLiteral("rotuloFonte"));
    editor_ = new EditorFonte;
    editor_->setObjectName(QStringLiteral("editorFonte"));
    // Courier may be missing: the system's fixed-width font at the same size.
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixa.setPixelSize(11);
    editor_->setFont(fixa);
    editor_->setTabStopDistance(8 * QFontMetricsF(fixa).horizontalAdvance(QLatin1Char(' ')));
    editor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    deixaAtalhoParaJanela(editor_, QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(editor_, &EditorFonte::teclaTratada, this, [this] {
        atualizaStatus();
        textoModificado_ = true;  // any key, also one that changes nothing
    });
    connect(editor_, &EditorFonte::cliqueTratado, this, &JanelaPrincipal::atualizaStatus);
    // Cut, paste and drops change the text without a key of their own.
    connect(editor_->document(), &QTextDocument::contentsChange, this, [this](int, int removidos, int postos) {
        if (removidos != 0 || postos != 0) textoModificado_ = true;
    });

    rotuloMensagens_ = new QLabel(QStringLiteral("Saída de Avisos:"));
    rotuloMensagens_->setObjectName(QStringLiteral("rotuloMensagens"));
    painelMensagens_ = new QPlainTextEdit;
    painelMensagens_->setObjectName(QStringLiteral("painelMensagens"));
    painelMensagens_->setReadOnly(true);
    tabNaoSaiDoControle(painelMensagens_);
    painelMensagens_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Arial may be missing: the system's sans-serif, bold, black, at the same size.
    QFont negrito = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    negrito.setStyleHint(QFont::SansSerif);
    negrito.setBold(true);
    negrito.setPixelSize(11);
    painelMensagens_->setFont(negrito);
    QPalette preto = painelMensagens_->palette();
    preto.setColor(QPalette::Text, Qt::black);
    painelMensagens_->setPalette(preto);
    deixaAtalhoParaJanela(painelMensagens_, QKeySequence(Qt::CTRL | Qt::Key_A));

    auto* centro = new QWidget;
    auto* coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(3, 0, 3, 2);
    coluna->setSpacing(2);
    coluna->addLayout(topo);
    coluna->addWidget(rotuloFonte_);
    coluna->addWidget(editor_, 295);
    coluna->addSpacing(4);
    coluna->addWidget(rotuloMensagens_);
    coluna->addWidget(painelMensagens_, 83);
    setCentralWidget(centro);

    const int larguras[4] = {200, 60, 60, 50};
    const QString textos[4] = {{}, QStringLiteral("Linha: 00000"), QStringLiteral("Coluna: 00000"), {}};
    const char* const nomesStatus[4] = {"statusMensagem", "statusLinha", "statusColuna", "statusFinal"};
    for (int i = 0; i < 4; ++i) {
        paineisStatus_[i] = painel(larguras[i], textos[i]);
        paineisStatus_[i]->setObjectName(QString::fromLatin1(nomesStatus[i]));
        statusBar()->addWidget(paineisStatus_[i]);
    }
    statusBar()->setSizeGripEnabled(true);
    paineisStatus_[1]->setText(QStringLiteral("Linha: 0"));
    paineisStatus_[2]->setText(QStringLiteral("Coluna: 0"));
}

void JanelaPrincipal::criaMenus() {
    auto acao = [this](QMenu* menu, const char* nome, const QString& texto, QKeySequence atalho = {}) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        return a;
    };
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    acaoAbrir_ = acao(arquivo, "acaoAbrir", QStringLiteral("&Abrir"), QKeySequence(Qt::CTRL | Qt::Key_A));
    acaoAbrir_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    acaoSalvar_ = acao(arquivo, "acaoSalvar", QStringLiteral("&Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S));
    acaoSalvar_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    acaoSalvarComo_ = acao(arquivo, "acaoSalvarComo", QStringLiteral("Salvar &Como"));
    arquivo->addSeparator();
    acaoSair_ = acao(arquivo, "acaoSair", QStringLiteral("Sai&r"));
    connect(acaoAbrir_, &QAction::triggered, this, &JanelaPrincipal::aoAbrir);
    connect(acaoSalvar_, &QAction::triggered, this, &JanelaPrincipal::aoSalvar);
    connect(acaoSalvarComo_, &QAction::triggered, this, &JanelaPrincipal::aoSalvarComo);
    connect(acaoSair_, &QAction::triggered, this, &QWidget::close);

    QMenu* editar = menuBar()->addMenu(QStringLiteral("&Editar"));
    acaoRecortar_ = acao(editar, "acaoRecortar", QStringLiteral("Recor&tar"), QKeySequence(Qt::CTRL | Qt::Key_X));
    acaoRecortar_->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
    acaoCopiar_ = acao(editar, "acaoCopiar", QStringLiteral("&Copiar"), QKeySequence(Qt::CTRL | Qt::Key_C));
    acaoCopiar_->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    acaoColar_ = acao(editar, "acaoColar", QStringLiteral("C&olar"), QKeySequence(Qt::CTRL | Qt::Key_V));
    acaoColar_->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
    connect(acaoRecortar_, &QAction::triggered, editor_, &QPlainTextEdit::cut);
    connect(acaoCopiar_, &QAction::triggered, editor_, &QPlainTextEdit::copy);
    connect(acaoColar_, &QAction::triggered, editor_, &QPlainTextEdit::paste);

    QMenu* visualizar = menuBar()->addMenu(QStringLiteral("&Visualizar"));
    acaoMapa_ = acao(visualizar, "acaoMapa", QStringLiteral("&Mapa de Memória"),
                          QKeySequence(Qt::CTRL | Qt::Key_M));
    acaoMapa_->setCheckable(true);
    connect(acaoMapa_, &QAction::triggered, this, &JanelaPrincipal::aoAlternarMapa);

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    acaoSobre_ = acao(ajuda, "acaoSobre", QStringLiteral("&Sobre"));
    connect(acaoSobre_, &QAction::triggered, this, &JanelaPrincipal::aoMostrarSobre);
}

int JanelaPrincipal::indiceMaquina() const { return botoesMaquina_->checkedId(); }

void JanelaPrincipal::atualizaStatus() {
    // Typed lines and characters, 1-based; word wrap does not count.
    const QTextCursor c = editor_->textCursor();
    paineisStatus_[1]->setText(QStringLiteral("Linha: %1").arg(c.blockNumber() + 1));
    paineisStatus_[2]->setText(QStringLiteral("Coluna: %1").arg(c.positionInBlock() + 1));
}

void JanelaPrincipal::aoAbrir() {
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
    editor_->setPlainText(fonte.texto);
    formato_ = fonte.formato;
    painelMensagens_->clear();
    passaAUsar(caminho);
    textoModificado_ = false;
}

bool JanelaPrincipal::gravaFonte(const QString& caminho) {
    const FonteCodificada codificada = codificaFonte(editor_->textoDigitado(), formato_);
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

void JanelaPrincipal::passaAUsar(const QString& caminho) {
    caminhoFonte_ = caminho;
    setWindowTitle(prefixoTitulo + QDir::toNativeSeparators(caminho));
    const std::string nativo = QFile::encodeName(caminho).toStdString();
    estado_.nomeArquivoFonte = nativo;
    estado_.nomeArquivoMem = derivaNomeArquivoMem(nativo);
}

void JanelaPrincipal::aoSalvar() {
    if (caminhoFonte_.isEmpty()) {
        aoSalvarComo();
        return;
    }
    gravaFonte(caminhoFonte_);
}

void JanelaPrincipal::aoSalvarComo() {
    const QString escolhido = dialogos_.arquivoParaSalvar(this, filtroSalvar, filtroTodos);
    if (escolhido.isEmpty()) return;
    const QString caminho = QFileInfo(escolhido).absoluteFilePath();
    if (!gravaFonte(caminho)) return;
    passaAUsar(caminho);
}

void JanelaPrincipal::mostraMensagens() {
    QStringList linhas;
    linhas.reserve(static_cast<qsizetype>(estado_.diagnosticos.linhas.size()));
    for (const std::string& l : estado_.diagnosticos.linhas) linhas.append(doMotor(l));
    painelMensagens_->setPlainText(linhas.join(QLatin1Char('\n')));
}

void JanelaPrincipal::aoMontar() {
    // One entry per typed line, in Windows-1252, as the engine reads a source.
    const QStringList digitadas = editor_->linhasDigitadas();
    std::vector<std::string> linhas(static_cast<std::size_t>(digitadas.size()));
    for (qsizetype i = 0; i < digitadas.size(); ++i) utf8Para1252(digitadas[i].toStdString(), linhas[static_cast<std::size_t>(i)]);
    const std::vector<std::string_view> vistas(linhas.begin(), linhas.end());
    try {
        montar(estado_, vistas, indiceMaquina());
    } catch (const std::exception& falha) {
        // The lines reported before the failure stay shown under the error box.
        mostraMensagens();
        dialogos_.erro(this, doMotor(falha.what()));
        return;
    }
    mostraMensagens();
}

void JanelaPrincipal::aoAlternarMapa() {
    formMapa_->setVisible(acaoMapa_->isChecked());
    if (formMapa_->isVisible()) {
        formMapa_->raise();
        formMapa_->activateWindow();
    }
    formMapa_->atualiza();
}

void JanelaPrincipal::aoMostrarSobre() {
    caixaSobre_->show();
    caixaSobre_->raise();
    caixaSobre_->activateWindow();
}

void JanelaPrincipal::closeEvent(QCloseEvent* e) {
    if (!textoModificado_ ||
        !dialogos_.pergunta(this, tituloPrograma(), QStringLiteral("O Arquivo foi modificado. Deseja Salvar?"))) {
        e->accept();
        return;
    }
    // Yes: save, and stay open whether or not it worked; the next close asks only if it did not.
    aoSalvar();
    e->ignore();
}

}  // namespace brivox::ui
