#include "ui/mapa.hpp"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "maquinas/registro.hpp"
#include "ui/tela.hpp"

namespace brivox::ui {

namespace {
// Vertical lines between the columns only, none between the rows.
class DelegadoColunas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        // The cell is painted first, or its background would cover the line. Each cell draws its
        // own right edge, and together these make the column lines.
        QStyledItemDelegate::paint(g, opcao, indice);
        const QRect r = opcao.rect;
        // The view uses one painter for many cells, so the changed pen must not leak into the
        // next.
        g->save();
        g->setPen(opcao.palette.color(QPalette::Mid));
        g->drawLine(r.topRight(), r.bottomRight());
        g->restore();
    }
};

// Lower limits for the measured sizes in ajustaColunas; a larger font goes above them.
constexpr int larguraMinimaColuna = 40;
constexpr int alturaMinimaLinha = 16;
// Window size used when the settings hold no usable geometry.
constexpr int larguraInicial = 162;
constexpr int alturaInicial = 569;

const QString chaveGeometria = QStringLiteral("mapa/geometria");
const QString chaveBase = QStringLiteral("mapa/base");

// QString::number writes hexadecimal in lower case, hence toUpper. Nothing is padded: 10 gives "A"
// and 255 gives "FF".
QString emBase(int valor, bool hexa) { return hexa ? QString::number(valor, 16).toUpper() : QString::number(valor); }

// The widest text of n characters from the given digits: the widest digit n times. Rows are drawn in
// bold when written, so bold is measured.
QString maisLargo(const QFontMetrics& fm, QStringView digitos, int n) {
    // digitos must not be empty, since front() reads its first character. A later digit wins only
    // when strictly wider, so in a font with equal digits n = 4 gives "0000".
    QChar largo = digitos.front();
    for (QChar c : digitos)
        if (fm.horizontalAdvance(c) > fm.horizontalAdvance(largo)) largo = c;
    return QString(n, largo);
}

// What the view's style needs for a cell showing the text.
QSize tamanhoCelula(const QTableView* grade, const QFont& fonte, const QString& texto) {
    // The option carries font and metrics separately, so both must be set to the bold font.
    // Without HasDisplay the style would leave the text out of the size.
    QStyleOptionViewItem opcao;
    opcao.initFrom(grade);
    opcao.font = fonte;
    opcao.fontMetrics = QFontMetrics(fonte);
    opcao.features = QStyleOptionViewItem::HasDisplay;
    opcao.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opcao.text = texto;
    opcao.widget = grade;
    return grade->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcao, QSize(), grade);
}
}  // namespace

// Both references are kept, so the image and the record must outlive the model. gravados_ spans
// the whole image whatever the number of rows shown, so gravado() needs an address below
// Memoria::tamanho.
ModeloMapa::ModeloMapa(const Memoria& memoria, const GravacaoLinhas& gravacao, QObject* pai)
    : QAbstractTableModel(pai), memoria_(memoria), gravacao_(gravacao), gravados_(Memoria::tamanho, 0) {}

// A valid parent is a cell, and cells of a flat table have no children.
int ModeloMapa::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloMapa::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : 2; }

QVariant ModeloMapa::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    const int endereco = indice.row();
    switch (papel) {
    // The row number is the address itself, so column 0 needs no lookup and column 1 reads the
    // byte at that moment.
    case Qt::DisplayRole: return emBase(indice.column() == 0 ? endereco : memoria_.le(endereco), hexa_);
    case Qt::FontRole:
        if (gravado(endereco)) {
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        // An empty QVariant leaves the choice to the view. The colours below do the same until
        // defineCores has supplied valid ones.
        return {};
    case Qt::BackgroundRole: return gravado(endereco) && fundoGravado_.isValid() ? QVariant(fundoGravado_) : QVariant();
    case Qt::ForegroundRole:
        return !gravado(endereco) && textoIntocado_.isValid() ? QVariant(textoIntocado_) : QVariant();
    default: return {};
    }
}

QVariant ModeloMapa::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return secao == 0 ? QStringLiteral("End.") : QStringLiteral("Valor");
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

Qt::ItemFlags ModeloMapa::flags(const QModelIndex& indice) const {
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ModeloMapa::preenche(int linhas, bool hexadecimal) {
    // Zeroed before the record marks its bytes, so no mark of an earlier assembly remains.
    std::fill(gravados_.begin(), gravados_.end(), uint8_t{0});
    gravacao_.marcaGravados(gravados_);
    // A new number of rows needs a full reset, which drops the view's selection and current row.
    // With the same number, dataChanged just repaints and the view keeps its place.
    if (linhas != linhas_) {
        beginResetModel();
        linhas_ = linhas;
        hexa_ = hexadecimal;
        endResetModel();
        return;
    }
    hexa_ = hexadecimal;
    // With no rows, linhas_ - 1 would be -1 and name no cell.
    if (linhas_ > 0) emit dataChanged(index(0, 0), index(linhas_ - 1, 1));
}

void ModeloMapa::defineCores(const QColor& fundoGravado, const QColor& textoIntocado) {
    fundoGravado_ = fundoGravado;
    textoIntocado_ = textoIntocado;
    if (linhas_ > 0) emit dataChanged(index(0, 0), index(linhas_ - 1, 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

std::optional<int> leEndereco(const QString& texto, bool hexadecimal, int linhas) {
    QStringView t = QStringView(texto).trimmed();
    if (hexadecimal) {
        // One form is stripped, not both: "0x20" and "20h" both give 32, but "0x20h" leaves "20h"
        // and is refused for its h. In decimal nothing is stripped, so "20h" is refused as well.
        if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            t = t.sliced(2);
        else if (t.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
            t.chop(1);
    }
    // ASCII digits only (no sign, no blanks inside), few enough that the number cannot overflow.
    const auto digito = [hexadecimal](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (hexadecimal && ((u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f')));
    };
    // A bare "0x" or "h" is empty by now and is refused here. Eight hexadecimal digits reach at
    // most 4294967295, well inside qulonglong. Leading zeros count towards the limit.
    if (t.isEmpty() || t.size() > 8 || !std::all_of(t.begin(), t.end(), digito)) return std::nullopt;
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok, hexadecimal ? 16 : 10);
    // Compared before narrowing to int, so a large value cannot wrap into range. std::max keeps a
    // negative linhas from turning into a huge unsigned limit. With 256 rows "FF" gives 255, while
    // "100" is 256 and gives nothing.
    if (!ok || v >= static_cast<qulonglong>(std::max(linhas, 0))) return std::nullopt;
    return static_cast<int>(v);
}

JanelaMapa::JanelaMapa(const Memoria& memoria, const GravacaoLinhas& gravacao, std::function<int()> indiceSeletor,
                       QWidget* pai)
    : QMainWindow(pai, Qt::Tool),
      indiceSeletor_(std::move(indiceSeletor)),
      modelo_(new ModeloMapa(memoria, gravacao, this)) {
    // The order matters: the later steps use the actions and widgets made first, the default width
    // depends on the columns already measured, and the saved base must be checked before atualiza
    // reads it.
    setObjectName(QStringLiteral("janelaMapa"));
    setWindowTitle(QStringLiteral("Mapa da Memória"));
    criaMenu();
    criaControles();
    ajustaColunas();
    ajustaCores();
    restauraConfiguracao();
    atualiza();
}

// A window destroyed while visible no longer reaches this class's hideEvent, so its state is saved
// here.
JanelaMapa::~JanelaMapa() { guardaConfiguracao(); }

void JanelaMapa::criaMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Visualizar"));
    acaoDecimal_ = menu->addAction(QStringLiteral("&Decimal"));
    acaoDecimal_->setObjectName(QStringLiteral("acaoDecimal"));
    acaoDecimal_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    acaoHexadecimal_ = menu->addAction(QStringLiteral("&Hexadecimal"));
    acaoHexadecimal_->setObjectName(QStringLiteral("acaoHexadecimal"));
    acaoHexadecimal_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // The group is exclusive: checking one base unchecks the other. triggered comes from the
    // user's choice and not from setChecked, so restoring the saved base does not run trocaBase.
    auto* modos = new QActionGroup(this);
    for (QAction* a : {acaoDecimal_, acaoHexadecimal_}) {
        a->setCheckable(true);
        modos->addAction(a);
        connect(a, &QAction::triggered, this, &JanelaMapa::trocaBase);
    }
    // Matches the model's initial base, and stays in force when the settings say nothing else.
    acaoHexadecimal_->setChecked(true);
    menu->addSeparator();
    acaoSair_ = menu->addAction(QStringLiteral("Sai&r"));
    acaoSair_->setObjectName(QStringLiteral("acaoSair"));
    connect(acaoSair_, &QAction::triggered, this, &QWidget::close);
}

void JanelaMapa::criaControles() {
    campoEndereco_ = new QLineEdit;
    campoEndereco_->setObjectName(QStringLiteral("campoEndereco"));
    campoEndereco_->setClearButtonEnabled(true);
    auto* rotuloCampo = new QLabel(QStringLiteral("&Ir para:"));
    rotuloCampo->setBuddy(campoEndereco_);
    // As typed the grid follows; Enter hands the keys to the grid at that row.
    connect(campoEndereco_, &QLineEdit::textEdited, this, [this] { vaiParaEndereco(true); });
    // The typing connection above uses textEdited, which setText does not emit, so the rewrite in
    // trocaBase does not scroll the grid.
    connect(campoEndereco_, &QLineEdit::returnPressed, this, [this] {
        vaiParaEndereco(true);
        // Text that names no row keeps the focus in the field, where it can be corrected.
        if (leEndereco(campoEndereco_->text(), modelo_->hexadecimal(), modelo_->rowCount())) grade_->setFocus();
    });

    avisoEndereco_ = new QLabel;
    avisoEndereco_->setObjectName(QStringLiteral("avisoEndereco"));
    avisoEndereco_->setWordWrap(true);
    avisoEndereco_->hide();

    grade_ = new QTableView;
    grade_->setObjectName(QStringLiteral("gradeMapa"));
    grade_->setModel(modelo_);
    // setItemDelegate takes no ownership, so the grid is made the parent to delete it.
    grade_->setItemDelegate(new DelegadoColunas(grade_));
    grade_->setShowGrid(false);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setWordWrap(false);
    grade_->setTextElideMode(Qt::ElideNone);
    // Nothing can scroll sideways, so ajustaColunas has to give the grid a minimum width that
    // holds both columns.
    grade_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so its width is a fixed part of that minimum.
    grade_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grade_->verticalHeader()->hide();
    // Fixed heights spare the view from measuring rows, of which there may be 65536.
    grade_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grade_->horizontalHeader()->setHighlightSections(false);
    grade_->horizontalHeader()->setStretchLastSection(true);  // a wider window widens the values
    connect(grade_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) emit enderecoEscolhido(i.row());
    });
    // A new font or style changes what the widest address needs.
    grade_->installEventFilter(this);
    // The header has a font and style of its own, and its size hints count in the column widths
    // too.
    grade_->horizontalHeader()->installEventFilter(this);

    resumo_ = new QLabel;
    resumo_->setObjectName(QStringLiteral("resumoMapa"));
    resumo_->setWordWrap(true);

    auto* linhaCampo = new QHBoxLayout;
    linhaCampo->addWidget(rotuloCampo);
    linhaCampo->addWidget(campoEndereco_, 1);
    auto* centro = new QWidget;
    auto* layout = new QVBoxLayout(centro);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addLayout(linhaCampo);
    layout->addWidget(avisoEndereco_);
    layout->addWidget(grade_, 1);
    layout->addWidget(resumo_);
    setCentralWidget(centro);
}

// Both columns take the widest text either base can show (address 65535 or FFFF, byte 255 or FF,
// the headers), so no address is cut at any font and switching the base moves nothing.
void JanelaMapa::ajustaColunas() {
    // Measured in bold even when no row is bold yet, so the columns need not change after an
    // assembly.
    QFont negrito = grade_->font();
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    const QStringView decimais = u"0123456789";
    const QStringView hexas = u"0123456789ABCDEF";
    // First index the column, second the base: decimal, then hexadecimal.
    const QString largos[2][2] = {{maisLargo(fm, decimais, 5), maisLargo(fm, hexas, 4)},
                                  {maisLargo(fm, decimais, 3), maisLargo(fm, hexas, 2)}};
    int alturaLinha = alturaMinimaLinha;
    int larguraTotal = 0;
    QHeaderView* cabecalho = grade_->horizontalHeader();
    for (int coluna = 0; coluna < 2; ++coluna) {
        // Starts from the larger of the floor and the header's need, then grows with either base.
        // If the header needs 38 and the cells 46 and 52, the width goes 40, 46, 52. The row
        // height grows the same way over all four texts.
        int largura = std::max(larguraMinimaColuna, cabecalho->sectionSizeHint(coluna));
        for (const QString& texto : largos[coluna]) {
            const QSize s = tamanhoCelula(grade_, negrito, texto);
            largura = std::max(largura, s.width());
            alturaLinha = std::max(alturaLinha, s.height());
        }
        grade_->setColumnWidth(coluna, largura);
        larguraTotal += largura;
    }
    grade_->verticalHeader()->setMinimumSectionSize(alturaLinha);
    grade_->verticalHeader()->setDefaultSectionSize(alturaLinha);
    // Never narrower than both columns and the scroll bar.
    grade_->setMinimumWidth(larguraTotal + grade_->verticalScrollBar()->sizeHint().width() + 2 * grade_->frameWidth());
}

// Written rows on a tint of the selection colour, untouched ones in the faint text colour: both
// derived from the palette, so a dark one reads as well as a light one.
void JanelaMapa::ajustaCores() {
    const QPalette p = grade_->palette();
    QColor fundo = p.color(QPalette::Highlight);
    // 60 of 255 is about a quarter opaque, so the row's own background shows through and the text
    // stays readable.
    fundo.setAlpha(60);
    QColor intocado = p.color(QPalette::Text);
    intocado.setAlphaF(0.55f);
    // The model keeps copies of these colours, so this must run again when the palette changes.
    modelo_->defineCores(fundo, intocado);
}

void JanelaMapa::atualiza() {
    // An empty selector function counts as index -1. A null machine means 256 rows and a summary
    // without a name.
    const DescricaoMaquina* maquina = maquinaPorIndice(indiceSeletor_ ? indiceSeletor_() : -1);
    // All 65536 addresses for the 16-bit machine, the 256 of the 8-bit ones otherwise.
    const int linhas = maquina != nullptr ? static_cast<int>(maquina->tamanhoMemoria) : 256;
    // Must come before the count below, which reads the marks this call renews.
    modelo_->preenche(linhas, acaoHexadecimal_->isChecked());

    int gravados = 0;
    // linhas must not exceed Memoria::tamanho, since gravado() does not check its index.
    for (int a = 0; a < linhas; ++a) gravados += modelo_->gravado(a) ? 1 : 0;
    // For example "256 bytes, 1 gravado" or "256 bytes, 12 gravados".
    const QString bytes = QStringLiteral("%1 bytes, %2 %3")
                              .arg(linhas)
                              .arg(gravados)
                              .arg(gravados == 1 ? QStringLiteral("gravado") : QStringLiteral("gravados"));
    if (maquina != nullptr) {
        // As the selector names it; a machine without a label of its own there goes by its display name.
        const std::string_view nome = maquina->rotuloSeletor.empty() ? maquina->nomeExibicao : maquina->rotuloSeletor;
        // A string_view need not end in a zero byte, so its length is passed along.
        resumo_->setText(QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())) + QStringLiteral(": ") +
                         bytes);
    } else {
        resumo_->setText(bytes);
    }
    campoEndereco_->setPlaceholderText(modelo_->hexadecimal() ? QStringLiteral("hexadecimal")
                                                              : QStringLiteral("decimal"));
    vaiParaEndereco(false);  // the same text may name no address with fewer rows
}

// An address typed in one base is rewritten in the other, so the field keeps naming the same row.
void JanelaMapa::trocaBase() {
    const bool hexa = acaoHexadecimal_->isChecked();
    // The model still holds the old base until atualiza runs, which shows whether the base really
    // changed. The typed text is read in that old base, !hexa: going to decimal, "20h" is 32 and
    // becomes "32"; going back, "32" becomes "20". Text that names no row is left as it is and
    // judged in the new base.
    if (hexa != modelo_->hexadecimal()) {
        if (const auto a = leEndereco(campoEndereco_->text(), !hexa, modelo_->rowCount()))
            campoEndereco_->setText(emBase(*a, hexa));
    }
    atualiza();
}

void JanelaMapa::vaiParaEndereco(bool rola) {
    const QString texto = campoEndereco_->text();
    const bool hexa = modelo_->hexadecimal();
    const auto endereco = leEndereco(texto, hexa, modelo_->rowCount());
    // An empty or blank field is not an error, it just names no row.
    const bool invalido = !texto.trimmed().isEmpty() && !endereco;
    // Red text while the field names no address; an empty palette gives the inherited colours back.
    QPalette p;
    if (invalido) {
        p = campoEndereco_->palette();
        p.setColor(QPalette::Text, Qt::red);
    }
    campoEndereco_->setPalette(p);
    campoEndereco_->setProperty("invalido", invalido);
    avisoEndereco_->setVisible(invalido);
    if (invalido) {
        // The last valid address in the current base: with 256 rows, "FF" or "255".
        const QString ultimo = emBase(modelo_->rowCount() - 1, hexa);
        avisoEndereco_->setText(QStringLiteral("Endereço inválido: use %1 de 0 a %2")
                                    .arg(hexa ? QStringLiteral("hexadecimal") : QStringLiteral("decimal"), ultimo));
    }
    // A refill passes rola as false, so the grid does not jump back to the typed address after
    // each assembly.
    if (rola && endereco) {
        const QModelIndex i = modelo_->index(*endereco, 0);
        grade_->setCurrentIndex(i);
        grade_->scrollTo(i, QAbstractItemView::PositionAtCenter);
    }
}

void JanelaMapa::selecionaEnderecos(const std::vector<int>& enderecos) {
    // Runs of consecutive addresses make one range each (a line's bytes are mostly one run).
    QItemSelection selecao;
    const int linhas = modelo_->rowCount();
    // Each pass takes one run: 16, 17, 18, 40 gives rows 16 to 18, then row 40. The addresses are
    // taken in the order given, so a list out of order just makes more ranges.
    for (std::size_t i = 0; i < enderecos.size();) {
        std::size_t j = i + 1;
        while (j < enderecos.size() && enderecos[j] == enderecos[j - 1] + 1) ++j;
        const int de = enderecos[i], ate = enderecos[j - 1];
        // A run rises by one, so checking its ends covers what lies between. A run partly outside
        // the grid is dropped whole: with 256 rows, 255 and 256 select nothing.
        if (de >= 0 && ate < linhas) selecao.select(modelo_->index(de, 0), modelo_->index(ate, 1));
        i = j;
    }
    QItemSelectionModel* modelo = grade_->selectionModel();
    if (selecao.isEmpty()) {
        // Clears the selection but leaves the current row and the scroll position alone.
        modelo->clearSelection();
        return;
    }
    const QModelIndex primeiro = selecao.first().topLeft();
    // NoUpdate moves the current row without touching the selection, which the next line replaces
    // whole. The grid's single selection mode limits the user's clicks and keys, not the selection
    // model, so several rows can be selected here.
    modelo->setCurrentIndex(primeiro, QItemSelectionModel::NoUpdate);
    modelo->select(selecao, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The last byte first, then the first: as much of the line as fits, its start always.
    grade_->scrollTo(selecao.last().bottomRight(), QAbstractItemView::EnsureVisible);
    grade_->scrollTo(primeiro, QAbstractItemView::EnsureVisible);
}

std::vector<int> JanelaMapa::enderecosSelecionados() const {
    std::vector<int> r;
    for (const QModelIndex& i : grade_->selectionModel()->selectedRows()) r.push_back(i.row());
    // selectedRows() promises no order, so the addresses are sorted for the caller.
    std::sort(r.begin(), r.end());
    return r;
}

void JanelaMapa::restauraConfiguracao() {
    QSettings s;
    if (s.value(chaveBase).toString() == QLatin1String("decimal")) acaoDecimal_->setChecked(true);
    const QByteArray geometria = s.value(chaveGeometria).toByteArray();
    temLugar_ = !geometria.isEmpty() && restoreGeometry(geometria);
    if (!temLugar_)
        setGeometry(20, 32, std::max({larguraInicial, minimumSizeHint().width(), larguraParaOTitulo()}), alturaInicial);
    cabeNaTela(this);
}

int JanelaMapa::larguraParaOTitulo() const {
    // The window manager's font is not known: the program's, in bold as title bars mostly are, and
    // room for four buttons of the title bar's height.
    QFont titulo = font();
    titulo.setBold(true);
    const int botao = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return QFontMetrics(titulo).horizontalAdvance(windowTitle()) + 4 * std::max(botao, 20) + 16;
}

void JanelaMapa::poeAoLado(const QRect& janela, int topoLivre) {
    QScreen* tela = QGuiApplication::screenAt(janela.center());
    if (tela == nullptr) tela = screen();
    if (tela == nullptr) return;
    const QRect area = tela->availableGeometry();
    // This window's frame is not known before it is first shown: the main window's, from the same
    // window manager, stands for it.
    QMargins moldura(4, 30, 4, 4);
    if (const QWidget* principal = parentWidget(); principal != nullptr && principal->isVisible()) {
        const QRect f = principal->frameGeometry(), g = principal->geometry();
        if (f != g)
            moldura = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    const int largura = width() + moldura.left() + moldura.right();
    int x = 0, y = janela.top();
    if (janela.right() + 1 + largura <= area.right() + 1) {
        x = janela.right() + 1;
    } else if (janela.left() - largura >= area.left()) {
        x = janela.left() - largura;
    } else {
        x = area.right() + 1 - largura;
        y = std::max(topoLivre, area.top());
    }
    const int altura = std::min(height() + moldura.top() + moldura.bottom(), area.bottom() + 1 - y);
    setGeometry(x + moldura.left(), y + moldura.top(), width(),
                std::max(altura - moldura.top() - moldura.bottom(), minimumHeight()));
    temLugar_ = true;
}

void JanelaMapa::guardaConfiguracao() const {
    QSettings s;
    s.setValue(chaveBase, acaoHexadecimal_->isChecked() ? QStringLiteral("hexadecimal") : QStringLiteral("decimal"));
    s.setValue(chaveGeometria, saveGeometry());
}

void JanelaMapa::closeEvent(QCloseEvent* e) {
    // QWidget::close hides the window after this handler returns, so a receiver of fechado still
    // finds it visible.
    QMainWindow::closeEvent(e);
    emit fechado();
}

void JanelaMapa::showEvent(QShowEvent* e) {
    // The image, record or machine may have changed while the window was hidden, so it is refilled
    // before it appears.
    atualiza();
    cabeNaTela(this);
    QMainWindow::showEvent(e);
}

void JanelaMapa::hideEvent(QHideEvent* e) {
    // Closing hides the window too, so this saves the state in both cases.
    guardaConfiguracao();
    QMainWindow::hideEvent(e);
}

// Esc puts the map away as its close button does (the grid and the field leave the key to it).
void JanelaMapa::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // close() rather than hide(), so that closeEvent runs and fechado is emitted.
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The map shares the main window's keys, but select-all is the map's own (the field selects its text,
// the grid keeps its one row): Ctrl+A would otherwise reach the main window's "Abrir".
bool JanelaMapa::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->matches(QKeySequence::SelectAll)) {
        e->accept();
        return true;
    }
    return QMainWindow::event(e);
}

void JanelaMapa::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange) ajustaCores();
    QMainWindow::changeEvent(e);
}

bool JanelaMapa::eventFilter(QObject* alvo, QEvent* e) {
    // The event is watched, not consumed: the base call lets the grid or header handle it as
    // usual.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) ajustaColunas();
    return QMainWindow::eventFilter(alvo, e);
}

}  // namespace brivox::ui
