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
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arquivos/escrita.hpp"
#include "arquivos/saidas_montagem.hpp"
#include "base/erros_sistema.hpp"
#include "base/falha.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "saidas/listagem_montagem.hpp"
#include "saidas/saida.hpp"
#include "ui/about.hpp"
#include "ui/comodidades.hpp"
#include "ui/dialogos.hpp"
#include "ui/editor.hpp"
#include "ui/icone.hpp"
#include "ui/localizar.hpp"
#include "ui/mapa.hpp"
#include "ui/painelmensagens.hpp"
#include "ui/recuperacao.hpp"
#include "ui/tela.hpp"
#include "ui/verificacao.hpp"

namespace brivox::ui {

namespace {
const QString filtroListagem = QStringLiteral("Listagem (*.lst)");
// `*` rather than `*.*`, which would hide names without a dot.
const QString filtroTodos = QStringLiteral("Todos os Arquivos (*)");

const QString prefixoTitulo = QStringLiteral("Brivox Assembler - ");
// Where Qt puts the modified mark in the caption.
const QString marcaModificado = QStringLiteral("[*]");
const QString perguntaModificado = QStringLiteral("O Arquivo foi modificado. Deseja Salvar?");

const QString chaveGeometria = QStringLiteral("janela/geometria");
const QString chaveDivisor = QStringLiteral("janela/divisor");
const QString chaveMaquina = QStringLiteral("maquina");
const QString chaveRecentes = QStringLiteral("recentes");
const QString chaveListagem = QStringLiteral("editor/listagem");
const QString chaveVerificar = QStringLiteral("editor/verificar");

QString quantas(int64_t n, const char* singular, const char* plural) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? singular : plural));
}
// "2 erros, 1 aviso"
QString contagem(int64_t erros, int64_t avisos) {
    return quantas(erros, "erro", "erros") + QStringLiteral(", ") + quantas(avisos, "aviso", "avisos");
}

QString doMotor(std::string_view texto1252) { return QString::fromStdString(paraUtf8(texto1252)); }
QString doSistema(int codigo) { return QString::fromStdString(textoErroSistema(codigo)); }
QString filtro(Dialogo dialogo) { return doMotor(filtroDialogo(dialogo)); }

// A status panel whose text, however long, never widens the window: it is cut in the middle, and
// the whole of it is in the tooltip.
class PainelStatus : public QLabel {
public:
    explicit PainelStatus(int largura) : largura_(largura) {}
    QSize minimumSizeHint() const override { return {largura_, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        // QLabel's own painting is not called, as it would draw the text uncut; the frame
        // therefore has to be drawn here.
        QPainter p(this);
        drawFrame(&p);
        const QRect r = contentsRect().adjusted(2, 0, -2, 0);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
    }

private:
    int largura_;
};

// At the given width, or wider when the font needs it for the prefix and the eight digits of a line
// or column of a 16 MB text, each as wide as the widest digit.
QLabel* painel(int largura, const QString& prefixo) {
    auto* p = new QLabel;
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const QFontMetrics fm = p->fontMetrics();
    int digito = 0;
    for (char c = '0'; c <= '9'; ++c) digito = std::max(digito, fm.horizontalAdvance(QLatin1Char(c)));
    // Suppose the prefix measures 35 pixels, the widest digit 6 and the frame 1: 35 + 8 * 6 = 83,
    // plus 2 + 8 makes 93, which wins over a largura of 60. Without a prefix only the frame and
    // the 8 spare pixels count against largura.
    const int texto = prefixo.isEmpty() ? 0 : fm.horizontalAdvance(prefixo) + 8 * digito;
    p->setFixedWidth(std::max(largura, texto + 2 * p->frameWidth() + 8));
    return p;
}
}  // namespace

JanelaPrincipal::JanelaPrincipal(Dialogos& dialogos, QWidget* pai)
    : QMainWindow(pai), dialogos_(dialogos), recuperacao_(std::make_unique<Recuperacao>()) {
    setObjectName(QStringLiteral("janelaPrincipal"));
    setWindowTitle(tituloPrograma() + marcaModificado);
    setWindowIcon(iconePrograma());
    criaControles();
    criaMenus();
    setGeometry(24, 34, 752, 530);

    // Created after the main window, in this order; both live as long as it does.
    caixaSobre_ = new CaixaSobre(this);
    janelaMapa_ = new JanelaMapa(
        estado_.memoria, estado_.gravacao, [this] { return indiceMaquina(); }, this);
    connect(janelaMapa_, &JanelaMapa::fechado, this, [this] { acaoMapa_->setChecked(false); });
    // The window always keeps what each line stored: the listing column, the map link and
    // "Salvar Listagem..." read it.
    estado_.gravaListagem = true;
    estado_.repartidor = &repartidor_;
    connect(janelaMapa_, &JanelaMapa::enderecoEscolhido, this, &JanelaPrincipal::vaiParaQuemGravou);
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] { mostraLinhaNoMapa(false); });
    // The selector decides the map's rows, so a visible map follows it at once.
    connect(botoesMaquina_, &QButtonGroup::idToggled, janelaMapa_, [this](int, bool marcado) {
        if (marcado) janelaMapa_->atualiza();
    });

    // "Modified" is the document's own state: undoing back to the saved text clears it, and keys
    // that change nothing never set it.
    QTextDocument* documento = editor_->document();
    connect(documento, &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    relogioRecuperacao_ = new QTimer(this);
    relogioRecuperacao_->setSingleShot(true);
    relogioRecuperacao_->setInterval(intervaloRecuperacao);
    connect(relogioRecuperacao_, &QTimer::timeout, this, &JanelaPrincipal::gravaRecuperacao);
    connect(documento, &QTextDocument::contentsChanged, this, [this] {
        if (!relogioRecuperacao_->isActive()) relogioRecuperacao_->start();
    });
    connect(documento, &QTextDocument::modificationChanged, this, [this](bool modificado) {
        if (!modificado) {
            relogioRecuperacao_->stop();
            recuperacao_->apaga();
        }
    });

    verificacao_ = new VerificacaoAoDigitar(this);
    verificacao_->setObjectName(QStringLiteral("verificacao"));
    connect(verificacao_, &VerificacaoAoDigitar::verificado, this, &JanelaPrincipal::mostraVerificacao);
    relogioVerificacao_ = new QTimer(this);
    relogioVerificacao_->setObjectName(QStringLiteral("relogioVerificacao"));
    relogioVerificacao_->setSingleShot(true);
    relogioVerificacao_->setInterval(intervaloVerificacao);
    connect(relogioVerificacao_, &QTimer::timeout, this, &JanelaPrincipal::pedeVerificacao);
    connect(documento, &QTextDocument::contentsChange, this, [this] {
        // Back to the length of the text saved: maybe back to that text. Looked at once the edit is
        // complete, from the event loop.
        if (salvoConhecido_ && !comparacaoPendente_ && !trocandoTexto_ && editor_->document()->isModified() &&
            editor_->document()->characterCount() == textoSalvo_.size() + 1) {
            comparacaoPendente_ = true;
            QTimer::singleShot(0, this, &JanelaPrincipal::comparaComOSalvo);
        }
        mudouDesdePedido_ = true;
        if (!trocandoTexto_) agendaVerificacao();
    });
    // Another machine reads the same text otherwise.
    connect(botoesMaquina_, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado && !editor_->document()->isEmpty()) agendaVerificacao();
    });

    painelMensagens_->limpa();
    destino_.nomeArquivoMem.clear();
    restauraConfiguracoes();
    editor_->setFocus();
}

// The map reads the image and the selector: it goes before them.
JanelaPrincipal::~JanelaPrincipal() { delete janelaMapa_; }

void JanelaPrincipal::criaControles() {
    grupoMaquina_ = new QGroupBox(QStringLiteral("Máquina Alvo"));
    grupoMaquina_->setObjectName(QStringLiteral("grupoMaquina"));
    botoesMaquina_ = new QButtonGroup(this);
    botoesMaquina_->setObjectName(QStringLiteral("botoesMaquina"));
    auto* radios = new QHBoxLayout(grupoMaquina_);
    radios->setContentsMargins(8, 2, 8, 4);
    // One button per machine the registry offers, in the order of their indexes, each with its
    // index as its id.
    for (const DescricaoMaquina* m : maquinasDoSeletor()) {
        auto* r = new QRadioButton(doMotor(m->rotuloSeletor));
        r->setObjectName(QStringLiteral("radio") + r->text());
        botoesMaquina_->addButton(r, m->indiceSeletor);
        radios->addWidget(r, 1);
    }
    escolheMaquina(maquinaPadrao().indiceSeletor);
    grupoMaquina_->setMinimumWidth(300);

    botaoSalvar_ = new QToolButton;
    botaoSalvar_->setObjectName(QStringLiteral("botaoSalvar"));
    botaoSalvar_->setText(QStringLiteral("Salvar"));
    botaoSalvar_->setFocusPolicy(Qt::NoFocus);
    botaoSalvar_->setMinimumSize(42, 29);
    connect(botaoSalvar_, &QToolButton::clicked, this, &JanelaPrincipal::aoSalvar);

    botaoMontar_ = new QPushButton(QStringLiteral("Executar &Montagem"));
    botaoMontar_->setObjectName(QStringLiteral("botaoMontar"));
    botaoMontar_->setMinimumSize(107, 29);
    botaoMontar_->setToolTip(QStringLiteral("F9"));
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
    connect(editor_, &EditorFonte::teclaTratada, this, &JanelaPrincipal::atualizaStatus);
    connect(editor_, &EditorFonte::cliqueTratado, this, &JanelaPrincipal::atualizaStatus);
    // The caret moves without a key or click of the editor too: a message chosen, a search, a map
    // row. A text replaced whole (opened, new) leaves the panels as the last key left them.
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!trocandoTexto_) atualizaStatus();
    });

    rotuloMensagens_ = new QLabel(QStringLiteral("Saída de Avisos:"));
    rotuloMensagens_->setObjectName(QStringLiteral("rotuloMensagens"));
    painelMensagens_ = new PainelMensagens;
    painelMensagens_->setObjectName(QStringLiteral("painelMensagens"));
    painelMensagens_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Arial may be missing: the system's sans-serif, bold, at the same size; the text in the
    // palette's colour, readable on a dark one too.
    QFont negrito = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    negrito.setStyleHint(QFont::SansSerif);
    negrito.setBold(true);
    negrito.setPixelSize(11);
    painelMensagens_->setFont(negrito);
    deixaAtalhoParaJanela(painelMensagens_, QKeySequence(Qt::CTRL | Qt::Key_A));

    // Editor and pane, each under its label, share the height as the user drags the divider.
    divisor_ = new QSplitter(Qt::Vertical);
    divisor_->setObjectName(QStringLiteral("divisor"));
    divisor_->setChildrenCollapsible(false);
    for (auto [rotulo, controle] :
         {std::pair<QWidget*, QWidget*>{rotuloFonte_, editor_}, {rotuloMensagens_, painelMensagens_}}) {
        auto* parte = new QWidget;
        auto* colunaParte = new QVBoxLayout(parte);
        colunaParte->setContentsMargins(0, 0, 0, 0);
        colunaParte->setSpacing(2);
        colunaParte->addWidget(rotulo);
        colunaParte->addWidget(controle);
        divisor_->addWidget(parte);
    }
    comodidades_ = new ComodidadesEditor(this, editor_, painelMensagens_, botoesMaquina_);
    static_cast<QVBoxLayout*>(divisor_->widget(0)->layout())->addWidget(comodidades_->barra());
    divisor_->setStretchFactor(0, 295);
    divisor_->setStretchFactor(1, 83);
    divisor_->setSizes({295, 83});

    auto* centro = new QWidget;
    auto* coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(3, 0, 3, 2);
    coluna->setSpacing(2);
    coluna->addLayout(topo);
    coluna->addWidget(divisor_, 1);
    setCentralWidget(centro);

    // Panel 0 tells where an assembly wrote its files: it takes the room left over.
    auto* mensagem = new PainelStatus(200);
    mensagem->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paineisStatus_[0] = mensagem;
    statusBar()->addWidget(mensagem, 1);
    const int larguras[4] = {200, 60, 60, 50};
    const QString textos[4] = {{}, QStringLiteral("Linha: "), QStringLiteral("Coluna: "), {}};
    for (int i = 1; i < 4; ++i) {
        paineisStatus_[i] = painel(larguras[i], textos[i]);
        statusBar()->addWidget(paineisStatus_[i]);
    }
    const char* const nomesStatus[4] = {"statusMensagem", "statusLinha", "statusColuna", "statusFinal"};
    for (int i = 0; i < 4; ++i) paineisStatus_[i]->setObjectName(QString::fromLatin1(nomesStatus[i]));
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
    acaoNovo_ = acao(arquivo, "acaoNovo", QStringLiteral("&Novo"), QKeySequence(Qt::CTRL | Qt::Key_N));
    acaoNovo_->setIcon(iconeAcao(IconeAcao::Novo));
    acaoAbrir_ = acao(arquivo, "acaoAbrir", QStringLiteral("&Abrir"), QKeySequence(Qt::CTRL | Qt::Key_A));
    acaoAbrir_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    acaoSalvar_ = acao(arquivo, "acaoSalvar", QStringLiteral("&Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S));
    acaoSalvar_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    acaoSalvarComo_ = acao(arquivo, "acaoSalvarComo", QStringLiteral("Salvar &Como"));
    acaoSalvarListagem_ = acao(arquivo, "acaoSalvarListagem", QStringLiteral("Salvar &Listagem..."));
    acaoSalvarListagem_->setEnabled(false);  // until an assembly has run
    separadorRecentes_ = arquivo->addSeparator();
    for (int i = 0; i < maximoRecentes; ++i) {
        acoesRecentes_[i] = arquivo->addAction(QString());
        acoesRecentes_[i]->setObjectName(QStringLiteral("acaoRecente%1").arg(i + 1));
        connect(acoesRecentes_[i], &QAction::triggered, this, [this, i] {
            const QString caminho = acoesRecentes_[i]->data().toString();
            if (!podeTrocarTexto()) return;
            if (!abreArquivo(caminho) && !QFileInfo::exists(caminho)) {
                // A file that is gone leaves the list.
                recentes_.removeAll(caminho);
                atualizaRecentes();
            }
        });
    }
    arquivo->addSeparator();
    acaoSair_ = acao(arquivo, "acaoSair", QStringLiteral("Sai&r"));
    connect(acaoNovo_, &QAction::triggered, this, &JanelaPrincipal::aoNovo);
    connect(acaoAbrir_, &QAction::triggered, this, &JanelaPrincipal::aoAbrir);
    connect(acaoSalvar_, &QAction::triggered, this, &JanelaPrincipal::aoSalvar);
    connect(acaoSalvarComo_, &QAction::triggered, this, &JanelaPrincipal::aoSalvarComo);
    connect(acaoSalvarListagem_, &QAction::triggered, this, &JanelaPrincipal::aoSalvarListagem);
    connect(acaoSair_, &QAction::triggered, this, &QWidget::close);

    QMenu* editar = menuBar()->addMenu(QStringLiteral("&Editar"));
    acaoRecortar_ = acao(editar, "acaoRecortar", QStringLiteral("Recor&tar"), QKeySequence(Qt::CTRL | Qt::Key_X));
    acaoRecortar_->setIcon(iconeAcao(IconeAcao::Recortar));
    acaoCopiar_ = acao(editar, "acaoCopiar", QStringLiteral("&Copiar"), QKeySequence(Qt::CTRL | Qt::Key_C));
    acaoCopiar_->setIcon(iconeAcao(IconeAcao::Copiar));
    acaoColar_ = acao(editar, "acaoColar", QStringLiteral("C&olar"), QKeySequence(Qt::CTRL | Qt::Key_V));
    acaoColar_->setIcon(iconeAcao(IconeAcao::Colar));
    connect(acaoRecortar_, &QAction::triggered, editor_, &QPlainTextEdit::cut);
    connect(acaoCopiar_, &QAction::triggered, comodidades_, &ComodidadesEditor::copia);
    connect(acaoColar_, &QAction::triggered, editor_, &QPlainTextEdit::paste);
    comodidades_->acrescentaItensEditar(editar, acaoRecortar_);

    QMenu* visualizar = menuBar()->addMenu(QStringLiteral("&Visualizar"));
    acaoMapa_ = acao(visualizar, "acaoMapa", QStringLiteral("&Mapa de Memória"), QKeySequence(Qt::CTRL | Qt::Key_M));
    acaoMapa_->setCheckable(true);
    connect(acaoMapa_, &QAction::triggered, this, &JanelaPrincipal::aoAlternarMapa);
    acaoListagem_ = acao(visualizar, "acaoListagem", QStringLiteral("&Listagem"), QKeySequence(Qt::CTRL | Qt::Key_L));
    acaoListagem_->setCheckable(true);
    connect(acaoListagem_, &QAction::toggled, this, [this](bool mostra) {
        editor_->mostraListagem(mostra);
        QSettings().setValue(chaveListagem, mostra);
    });
    acaoVerificar_ = acao(visualizar, "acaoVerificar", QStringLiteral("&Verificar ao Digitar"));
    acaoVerificar_->setCheckable(true);
    acaoVerificar_->setChecked(true);
    connect(acaoVerificar_, &QAction::toggled, this, [this](bool verifica) {
        QSettings().setValue(chaveVerificar, verifica);
        if (verifica)
            agendaVerificacao();
        else {
            relogioVerificacao_->stop();
            ++versaoPedida_;  // a check under way says nothing any more
        }
    });
    comodidades_->acrescentaItensVisualizar(visualizar);

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    acaoSobre_ = acao(ajuda, "acaoSobre", QStringLiteral("&Sobre"));
    connect(acaoSobre_, &QAction::triggered, this, &JanelaPrincipal::aoMostrarSobre);

    // F9 from anywhere in the window, as the button does.
    acaoMontar_ = new QAction(QStringLiteral("Executar Montagem"), this);
    acaoMontar_->setObjectName(QStringLiteral("acaoMontar"));
    acaoMontar_->setShortcut(QKeySequence(Qt::Key_F9));
    addAction(acaoMontar_);
    connect(acaoMontar_, &QAction::triggered, this, &JanelaPrincipal::aoMontar);
}

void JanelaPrincipal::restauraConfiguracoes() {
    QSettings cfg;
    if (!restoreGeometry(cfg.value(chaveGeometria).toByteArray())) setGeometry(24, 34, 752, 530);
    cabeNaTela(this);
    divisor_->restoreState(cfg.value(chaveDivisor).toByteArray());
    const int maquina = cfg.value(chaveMaquina, maquinaPadrao().indiceSeletor).toInt();
    if (botoesMaquina_->button(maquina) != nullptr) escolheMaquina(maquina);
    acaoListagem_->setChecked(cfg.value(chaveListagem, false).toBool());
    acaoVerificar_->setChecked(cfg.value(chaveVerificar, true).toBool());
    recentes_ = cfg.value(chaveRecentes).toStringList();
    recentes_.removeAll(QString());
    while (recentes_.size() > maximoRecentes) recentes_.removeLast();
    atualizaRecentes();
}

void JanelaPrincipal::guardaConfiguracoes() const {
    // The listing choice is not written here because its action stores it at every toggle. The
    // recent files are written again, since an entry removed for a missing file is not stored at
    // that moment.
    QSettings cfg;
    cfg.setValue(chaveGeometria, saveGeometry());
    cfg.setValue(chaveDivisor, divisor_->saveState());
    cfg.setValue(chaveMaquina, indiceMaquina());
    cfg.setValue(chaveRecentes, recentes_);
}

void JanelaPrincipal::atualizaRecentes() {
    for (int i = 0; i < maximoRecentes; ++i) {
        QAction* a = acoesRecentes_[i];
        const bool existe = i < recentes_.size();
        a->setVisible(existe);
        if (!existe) continue;
        QString nome = QDir::toNativeSeparators(recentes_[i]);
        // In a menu text a single & marks the shortcut letter, so a file "a&b.ped" has to read
        // "a&&b.ped". The action's data keeps the path unchanged.
        nome.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The name is filled in last, so that a "%1" or "%2" within a path is not taken for a
        // place to fill.
        a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(nome));
        a->setData(recentes_[i]);
    }
    separadorRecentes_->setVisible(!recentes_.isEmpty());
}

// Moves a known path to the front instead of listing it twice: with a, b, c stored, opening c
// gives c, a, b. The list is written at once, not only when the window closes.
void JanelaPrincipal::lembraRecente(const QString& caminho) {
    recentes_.removeAll(caminho);
    recentes_.prepend(caminho);
    while (recentes_.size() > maximoRecentes) recentes_.removeLast();
    atualizaRecentes();
    QSettings().setValue(chaveRecentes, recentes_);
}

void JanelaPrincipal::inicia(const QString& arquivoInicial) {
    // Now that the window has its frame, the whole of it goes within the screen.
    cabeNaTela(this);
    QString recuperado;  // the file whose unsaved text was just taken back
    if (std::optional<Recuperacao::Copia> copia = recuperacao_->tomaCopiaAbandonada()) {
        const QString deOnde = copia->caminhoFonte.isEmpty()
                                   ? QStringLiteral("de um texto sem nome")
                                   : QStringLiteral("do arquivo %1").arg(QDir::toNativeSeparators(copia->caminhoFonte));
        const QString texto = QStringLiteral(
                                  "O programa não foi encerrado normalmente e guardou uma cópia %1 com alterações não "
                                  "salvas. Deseja recuperá-la? (Depois: perguntar de novo na próxima vez.)")
                                  .arg(deOnde);
        const Resposta resposta = dialogos_.pergunta(this, tituloPrograma(), texto);
        if (resposta == Resposta::Sim) {
            trocaTexto(copia->texto);
            formato_ = {};
            if (!copia->caminhoFonte.isEmpty()) {
                // The file's own form, so that saving keeps it.
                const LeituraFonte lido = leArquivoFonte(copia->caminhoFonte);
                if (lido.erro == 0 && !lido.grandeDemais) formato_ = decodificaFonte(lido.bytes).formato;
                passaAUsar(copia->caminhoFonte);
                recuperado = copia->caminhoFonte;
            }
            if (botoesMaquina_->button(copia->maquina) != nullptr) escolheMaquina(copia->maquina);
            editor_->document()->setModified(true);
            salvoConhecido_ = false;  // what the file holds is not what the window last had
            // Kept under this window's name before the old copy goes.
            gravaRecuperacao();
        }
        // Put off (Esc, the close button): the copy waits for the next start.
        if (resposta == Resposta::Cancelar)
            recuperacao_->deixa();
        else
            recuperacao_->descarta(*copia);
    }
    // The file asked for at start is the one whose text was just recovered: it is open already, with
    // the changes the student chose to keep (opening it again would offer to drop them).
    if (arquivoInicial.isEmpty()) return;
    const QString inicial = QFileInfo(arquivoInicial).absoluteFilePath();
    if (!recuperado.isEmpty() && QFileInfo(recuperado) == QFileInfo(inicial)) return;
    if (podeTrocarTexto()) abreArquivo(inicial);
}

int JanelaPrincipal::indiceMaquina() const { return botoesMaquina_->checkedId(); }

bool JanelaPrincipal::textoModificado() const { return editor_->document()->isModified(); }

void JanelaPrincipal::marcaSalvo() {
    textoSalvo_ = editor_->document()->toRawText();
    salvoConhecido_ = true;
    editor_->document()->setModified(false);
    // Replacing the whole text may clear the document's state without telling.
    setWindowModified(false);
}

// An index without a button, such as -1, changes nothing. Choosing another machine also refreshes
// the map through idToggled.
void JanelaPrincipal::escolheMaquina(int indice) {
    if (QAbstractButton* b = botoesMaquina_->button(indice)) b->setChecked(true);
}

void JanelaPrincipal::mostraNaBarra(const QString& texto, const QString& dica) {
    paineisStatus_[0]->setText(texto);
    paineisStatus_[0]->setToolTip(dica.isEmpty() ? texto : dica);  // the panel may show it cut
}

void JanelaPrincipal::atualizaStatus() {
    // Typed lines and characters, 1-based; word wrap does not count.
    const QTextCursor c = editor_->textCursor();
    paineisStatus_[1]->setText(QStringLiteral("Linha: %1").arg(c.blockNumber() + 1));
    // Counted in positions from the start of the line, so a tab is one column however wide it
    // looks.
    paineisStatus_[2]->setText(QStringLiteral("Coluna: %1").arg(c.positionInBlock() + 1));
}

// The folder of the open source comes first, then that of the latest recent file; the result is
// empty when there is neither.
QString JanelaPrincipal::pastaDosDialogos() const {
    if (!caminhoFonte_.isEmpty()) return QFileInfo(caminhoFonte_).absolutePath();
    if (!recentes_.isEmpty()) return QFileInfo(recentes_.first()).absolutePath();
    return {};
}

// True means the text may be replaced. After Sim that depends on the save: if writing fails or the
// name dialog is cancelled, the answer is false and the text stays.
bool JanelaPrincipal::podeTrocarTexto() {
    if (!textoModificado()) return true;
    switch (dialogos_.perguntaSalvar(this, tituloPrograma(), perguntaModificado)) {
    case Resposta::Sim: return salva();
    case Resposta::Nao: return true;
    case Resposta::Cancelar: break;
    }
    return false;
}

void JanelaPrincipal::aoNovo() {
    if (!podeTrocarTexto()) return;
    trocaTexto({});
    marcaSalvo();
    formato_ = {};
    caminhoFonte_.clear();
    destino_.nomeArquivoFonte.clear();
    destino_.nomeArquivoMem.clear();
    setWindowTitle(tituloPrograma() + marcaModificado);
    painelMensagens_->limpa();
    mostraNaBarra({});
    esqueceMontagem();
    atualizaStatus();  // the caret is at the start of the empty text
    editor_->setFocus();
}

void JanelaPrincipal::aoAbrir() {
    if (!podeTrocarTexto()) return;
    const QString escolhido = dialogos_.arquivoParaAbrir(this, pastaDosDialogos(), filtro(Dialogo::abrir), filtroTodos);
    if (escolhido.isEmpty()) return;
    abreArquivo(QFileInfo(escolhido).absoluteFilePath());
}

bool JanelaPrincipal::abreArquivo(const QString& caminho) {
    const LeituraFonte lido = leArquivoFonte(caminho);
    if (lido.erro != 0) {
        const QString etapa = lido.abriu ? QStringLiteral("ler") : QStringLiteral("abrir");
        mostraFalha(QStringLiteral("Não foi possível %1 o arquivo %2: %3")
                        .arg(etapa, QDir::toNativeSeparators(caminho), doSistema(lido.erro)),
                    CodigoMensagem::leituraFonte);
        return false;
    }
    if (lido.grandeDemais) {
        dialogos_.mensagem(this, doMotor(mensagemFonteGrande()));
        return false;
    }
    if (!ehTextoFonte(std::string_view(lido.bytes.constData(), static_cast<std::size_t>(lido.bytes.size())))) {
        mostraFalha(doMotor(mensagemFonteNaoTexto()) + QStringLiteral(": ") + QDir::toNativeSeparators(caminho),
                    CodigoMensagem::fonteNaoTexto);
        return false;
    }
    const FonteDecodificada fonte = decodificaFonte(lido.bytes);
    trocaTexto(fonte.texto);
    marcaSalvo();
    formato_ = fonte.formato;
    painelMensagens_->limpa();
    mostraNaBarra({});
    esqueceMontagem();
    passaAUsar(caminho);
    if (const DescricaoMaquina* maquina = maquinaPorExtensao(destino_.nomeArquivoFonte))
        escolheMaquina(maquina->indiceSeletor);
    lembraRecente(caminho);
    return true;
}

bool JanelaPrincipal::gravaFonte(const QString& caminho) {
    const FonteCodificada codificada = codificaFonte(editor_->textoDigitado(), formato_);
    // What Open would refuse is not written: every file the program saves opens again.
    if (codificada.bytes.size() > tamanhoMaximoFonte) {
        dialogos_.mensagem(this, doMotor(mensagemFonteGrande()));
        return false;
    }
    try {
        // Written beside the old file and put in its place only when complete.
        escreveArquivoInteiro(
            QFile::encodeName(caminho).toStdString(),
            std::string_view(codificada.bytes.constData(), static_cast<std::size_t>(codificada.bytes.size())));
    } catch (const FalhaMontagem& falha) {
        mostraFalha(doMotor(falha.what()), falha.codigo());
        return false;
    }
    formato_ = codificada.formato;
    marcaSalvo();
    return true;
}

void JanelaPrincipal::passaAUsar(const QString& caminho) {
    caminhoFonte_ = caminho;
    setWindowTitle(prefixoTitulo + QDir::toNativeSeparators(caminho) + marcaModificado);
    const std::string nativo = QFile::encodeName(caminho).toStdString();
    destino_.nomeArquivoFonte = nativo;
    destino_.nomeArquivoMem = derivaNomeArquivoMem(nativo);
}

void JanelaPrincipal::aoSalvar() { salva(); }

void JanelaPrincipal::aoSalvarComo() { salvaComo(); }

// False covers both a failed write and a cancelled name dialog; podeTrocarTexto relies on it to
// keep the text.
bool JanelaPrincipal::salva() {
    if (caminhoFonte_.isEmpty()) return salvaComo();
    return gravaFonte(caminhoFonte_);
}

bool JanelaPrincipal::salvaComo() {
    const QString escolhido =
        dialogos_.arquivoParaSalvar(this, pastaDosDialogos(), filtro(Dialogo::salvar), filtroTodos);
    if (escolhido.isEmpty()) return false;
    const QString caminho = QFileInfo(escolhido).absoluteFilePath();
    if (!gravaFonte(caminho)) return false;
    passaAUsar(caminho);
    lembraRecente(caminho);
    return true;
}

void JanelaPrincipal::mostraMensagens() {
    painelMensagens_->mostra(estado_.diagnosticos.mensagens);
    comodidades_->marcaMensagens();
}

void JanelaPrincipal::mostraFalha(const QString& texto, CodigoMensagem codigo) {
    painelMensagens_->acrescentaFalha(texto, codigo);
    painelMensagens_->moveCursor(QTextCursor::End);
    painelMensagens_->ensureCursorVisible();
    dialogos_.erro(this, texto);
}

void JanelaPrincipal::aoMontar() {
    // A check under way or due is of an older state of things than this assembly: its result is dropped.
    relogioVerificacao_->stop();
    ++versaoPedida_;
    // One entry per typed line, in Windows-1252, as the engine reads a source.
    const QStringList digitadas = editor_->linhasDigitadas();
    LinhasParaMotor fonte = paraMotor(digitadas);
    const Linhas linhas = fonte.paraMontar();
    mostraNaBarra({});
    const DescricaoMaquina* maquina = maquinaPorIndice(indiceMaquina());
    const int digitos = maquina != nullptr && maquina->tamanhoMemoria > 256 ? 4 : 2;
    try {
        montaEGrava(estado_, linhas, indiceMaquina(), fonte.foraDe1252, destino_);
    } catch (const std::exception& falha) {
        // The lines reported before the failure stay shown above its text, and the lines reached
        // keep what they stored; but as brivox-asm, a failed assembly has no listing to save.
        esqueceMontagem();
        editor_->defineListagem(estado_.gravacao, digitos, digitadas);
        mostraLinhaNoMapa(true);
        mostraMensagens();
        mostraFalha(doMotor(falha.what()), codigoDaFalha(falha));
        editor_->setFocus();
        return;
    }
    // Errors or not, the map shows what this assembly stored.
    if (maquina != nullptr) janelaMapa_->atualiza();
    editor_->defineListagem(estado_.gravacao, digitos, digitadas);
    linhasMontadas_ = std::move(fonte.linhas);
    foraMontado_ = std::move(fonte.foraDe1252);
    maquinaMontada_ = maquina;
    acaoSalvarListagem_->setEnabled(maquina != nullptr);
    mostraLinhaNoMapa(true);
    mostraMensagens();
    if (maquina != nullptr && estado_.diagnosticos.numErros == 0) {
        // A text without a file writes to the current folder: the names in the bar, whole, and
        // the folder in its tooltip.
        const QFileInfo imagem(
            QFile::decodeName(QByteArray::fromStdString(nomeImagem(*maquina, destino_.nomeArquivoMem))));
        const QFileInfo listagem(QFile::decodeName(QByteArray::fromStdString(nomeListagem(destino_.nomeArquivoMem))));
        const QString texto = QStringLiteral("Montagem: gravados %1 e %2").arg(imagem.fileName(), listagem.fileName());
        mostraNaBarra(texto, QStringLiteral("%1 em %2").arg(texto, QDir::toNativeSeparators(imagem.absolutePath())));
    } else if (maquina != nullptr) {
        mostraNaBarra(QStringLiteral("Montagem: ") +
                      contagem(estado_.diagnosticos.numErros, contaAvisos(estado_.diagnosticos.mensagens)));
    }
    editor_->setFocus();
}

void JanelaPrincipal::aoAlternarMapa() {
    // The first time, beside this window, not over its menus, machine choice and buttons.
    if (acaoMapa_->isChecked() && !janelaMapa_->temLugar())
        janelaMapa_->poeAoLado(frameGeometry(), rotuloFonte_->mapToGlobal(QPoint(0, 0)).y());
    janelaMapa_->setVisible(acaoMapa_->isChecked());
    if (janelaMapa_->isVisible()) {
        janelaMapa_->raise();
        janelaMapa_->activateWindow();
    }
    janelaMapa_->atualiza();
    mostraLinhaNoMapa(true);
}

void JanelaPrincipal::trocaTexto(const QString& texto) {
    // A text opened or new shows no message until it is edited or assembled.
    relogioVerificacao_->stop();
    ++versaoPedida_;
    trocandoTexto_ = true;
    editor_->setPlainText(texto);
    trocandoTexto_ = false;
}

void JanelaPrincipal::comparaComOSalvo() {
    comparacaoPendente_ = false;
    QTextDocument* d = editor_->document();
    if (salvoConhecido_ && d->isModified() && d->characterCount() == textoSalvo_.size() + 1 &&
        d->toRawText() == textoSalvo_)
        d->setModified(false);
}

void JanelaPrincipal::agendaVerificacao() {
    if (acaoVerificar_ != nullptr && acaoVerificar_->isChecked()) relogioVerificacao_->start();
}

void JanelaPrincipal::pedeVerificacao() {
    mudouDesdePedido_ = false;
    // A copy of the text for the worker; the lines are split and converted there.
    verificacao_->verifica(editor_->document()->toRawText(), indiceMaquina(), ++versaoPedida_);
}

void JanelaPrincipal::mostraVerificacao(const std::shared_ptr<const ResultadoVerificacao>& r) {
    if (r->versao != versaoPedida_ || mudouDesdePedido_ || !acaoVerificar_->isChecked()) return;
    painelMensagens_->mostra(r->mensagens);
    if (r->falhou) painelMensagens_->acrescentaFalha(doMotor(r->falha), r->codigoFalha);
    comodidades_->marcaMensagens();
    // No file was written and nothing generated: the bar says what the pane shows.
    QString texto = r->erros == 0 && r->avisos == 0 && !r->falhou
                        ? QStringLiteral("Verificado: sem erros")
                        : QStringLiteral("Verificado: ") + contagem(r->erros, r->avisos);
    if (r->cortada) texto += QStringLiteral("; mostradas as %1 primeiras mensagens").arg(r->mensagens.size());
    mostraNaBarra(texto);
}

// Drops only what saving a listing needs. The null machine is the sign that there is none to save,
// while estado_ and the listing in the margin are left alone.
void JanelaPrincipal::esqueceMontagem() {
    linhasMontadas_.clear();
    foraMontado_.clear();
    maquinaMontada_ = nullptr;
    acaoSalvarListagem_->setEnabled(false);
}

void JanelaPrincipal::mostraLinhaNoMapa(bool sempre) {
    if (!janelaMapa_->isVisible()) {
        // No block has the number -1, so the first call with the map visible again selects the
        // line, whichever it is.
        linhaNoMapa_ = -1;
        return;
    }
    // Only when the caret comes onto another line: typing on one line leaves the map where the user
    // may have scrolled it.
    const QTextBlock bloco = editor_->textCursor().block();
    // Going from column 3 to column 9 of one line ends here. sempre is for the calls where the
    // line is the same but its addresses or the map are not, as after an assembly.
    if (!sempre && bloco.blockNumber() == linhaNoMapa_) return;
    linhaNoMapa_ = bloco.blockNumber();
    janelaMapa_->selecionaEnderecos(editor_->enderecosDaLinha(bloco));
}

void JanelaPrincipal::vaiParaQuemGravou(int endereco) {
    const int linha = editor_->linhaQueGravou(endereco);
    // Typed lines count from 1, which leaves 0 to say that no line stored anything there.
    if (linha == 0) {
        const QString hexa = QString::number(endereco, 16).toUpper();
        mostraNaBarra(QStringLiteral("Nenhuma linha da última montagem gravou o endereço %1h").arg(hexa));
        return;
    }
    // Moving the caret comes back through cursorPositionChanged, so if the line changes, the map
    // selects every address that line stored, not just the one chosen.
    editor_->vaiParaLinha(linha);
    // The choice was made in the map, a window of its own, so this one has to come forward before
    // its editor can receive keys.
    raise();
    activateWindow();
    editor_->setFocus();
}

void JanelaPrincipal::aoSalvarListagem() {
    if (maquinaMontada_ == nullptr) {
        mostraNaBarra(QStringLiteral("Execute a montagem antes de salvar a listagem"));
        return;
    }
    // Offered beside the image, under its name with "lst": the source's folder, or the current one
    // for a text never saved.
    const std::string nome = nomeListagemMontagem(nomeImagem(*maquinaMontada_, destino_.nomeArquivoMem));
    const QString sugerido = QFileInfo(QFile::decodeName(QByteArray::fromStdString(nome))).absoluteFilePath();
    const QString escolhido = dialogos_.arquivoParaSalvar(this, sugerido, filtroListagem, filtroListagem);
    if (escolhido.isEmpty()) return;
    const QString caminho = QFileInfo(escolhido).absoluteFilePath();
    const std::string nativo = QFile::encodeName(caminho).toStdString();
    if (!caminhoFonte_.isEmpty() && mesmoArquivo(nativo, QFile::encodeName(caminhoFonte_).toStdString())) {
        mostraFalha(QStringLiteral("O arquivo de saída seria o próprio arquivo fonte: %1")
                        .arg(QDir::toNativeSeparators(caminho)),
                    CodigoMensagem::saidaSobreFonte);
        return;
    }
    std::vector<std::string_view> vistas(linhasMontadas_.begin(), linhasMontadas_.end());
    // An empty last line is the line end that closes the one before it, once saved: brivox-asm
    // reads the file without it, and the two listings are to be the same.
    if (!vistas.empty() && vistas.back().empty()) vistas.pop_back();
    try {
        escreveArquivoInteiro(nativo, textoListagemMontagem(*maquinaMontada_, vistas, estado_.gravacao,
                                                            estado_.diagnosticos, estado_.tabSimbolos, foraMontado_));
    } catch (const FalhaMontagem& falha) {
        mostraFalha(doMotor(falha.what()), falha.codigo());
        return;
    }
    mostraNaBarra(QStringLiteral("Listagem gravada em %1").arg(QDir::toNativeSeparators(caminho)));
}

void JanelaPrincipal::aoMostrarSobre() {
    caixaSobre_->show();
    caixaSobre_->raise();
    caixaSobre_->activateWindow();
}

void JanelaPrincipal::defineIntervaloRecuperacao(std::chrono::milliseconds intervalo) {
    relogioRecuperacao_->setInterval(intervalo);
}

void JanelaPrincipal::gravaRecuperacao() {
    // The timer also starts when a file is loaded, and may fire over a text that has no changes.
    // There is then nothing worth keeping, and a copy from before would be out of date.
    if (!textoModificado()) {
        recuperacao_->apaga();
        return;
    }
    // The path and the machine go along, so that inicia can put back the whole situation; an empty
    // path stands for a text without a name.
    recuperacao_->grava({editor_->textoDigitado(), caminhoFonte_, indiceMaquina(), {}});
}

// Settings are stored only when the close goes ahead. Without changes, or after Nao, the window
// closes; the other two answers keep it open.
void JanelaPrincipal::closeEvent(QCloseEvent* e) {
    if (textoModificado()) {
        switch (dialogos_.perguntaSalvar(this, tituloPrograma(), perguntaModificado)) {
        case Resposta::Sim:
            // As the window always did: save and stay; the next close asks only if it failed.
            salva();
            e->ignore();
            return;
        case Resposta::Cancelar: e->ignore(); return;
        case Resposta::Nao: break;
        }
    }
    guardaConfiguracoes();
    // Stopped before the copy is erased, so that no pending timeout writes it again. After Nao the
    // changes are given up on purpose, and a copy left behind would be offered at the next start.
    relogioRecuperacao_->stop();
    recuperacao_->apaga();
    e->accept();
}

}  // namespace brivox::ui
