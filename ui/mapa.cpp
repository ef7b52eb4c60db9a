#include "ui/mapa.hpp"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "maquinas/registro.hpp"

namespace brivox::ui {

namespace {
// Vertical lines between the columns only, none between the rows.
class DelegadoColunas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::paint(g, opcao, indice);
        const QRect r = opcao.rect;
        g->save();
        g->setPen(opcao.palette.color(QPalette::Mid));
        g->drawLine(r.topRight(), r.bottomRight());
        g->restore();
    }
};

constexpr int larguraColuna = 40;
constexpr int alturaLinha = 16;
}  // namespace

ModeloMapa::ModeloMapa(const Memoria& memoria, QObject* pai) : QAbstractTableModel(pai), memoria_(memoria) {}

int ModeloMapa::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloMapa::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : 2; }

QVariant ModeloMapa::data(const QModelIndex& indice, int papel) const {
    if (papel != Qt::DisplayRole || !indice.isValid()) return {};
    const int endereco = indice.row();
    const int valor = indice.column() == 0 ? endereco : memoria_.le(endereco);
    return hexa_ ? QString::number(valor, 16).toUpper() : QString::number(valor);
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
    if (linhas != linhas_) {
        beginResetModel();
        linhas_ = linhas;
        hexa_ = hexadecimal;
        endResetModel();
        return;
    }
    hexa_ = hexadecimal;
    if (linhas_ > 0) emit dataChanged(index(0, 0), index(linhas_ - 1, 1), {Qt::DisplayRole});
}

TFormMapa::TFormMapa(const Memoria& memoria, std::function<int()> indiceSeletor, QWidget* pai)
    : QMainWindow(pai, Qt::Tool), modelo_(new ModeloMapa(memoria, this)), indiceSeletor_(std::move(indiceSeletor)) {
    setObjectName(QStringLiteral("FormMapa"));
    setWindowTitle(QStringLiteral("Mapa da Memória"));

    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Visualizar"));
    Decimal1 = menu->addAction(QStringLiteral("&Decimal"));
    Decimal1->setObjectName(QStringLiteral("Decimal1"));
    Decimal1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Hexadecimal1 = menu->addAction(QStringLiteral("&Hexadecimal"));
    Hexadecimal1->setObjectName(QStringLiteral("Hexadecimal1"));
    Hexadecimal1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    auto* modos = new QActionGroup(this);
    for (QAction* a : {Decimal1, Hexadecimal1}) {
        a->setCheckable(true);
        modos->addAction(a);
        connect(a, &QAction::triggered, this, &TFormMapa::atualiza);
    }
    Hexadecimal1->setChecked(true);
    menu->addSeparator();
    Exit1 = menu->addAction(QStringLiteral("Sai&r"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    StringGrid1 = new QTableView;
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(modelo_);
    StringGrid1->setItemDelegate(new DelegadoColunas(StringGrid1));
    StringGrid1->setShowGrid(false);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setWordWrap(false);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setMinimumSectionSize(alturaLinha);
    StringGrid1->verticalHeader()->setDefaultSectionSize(alturaLinha);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setMinimumSectionSize(larguraColuna);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(larguraColuna);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid1->horizontalHeader()->setHighlightSections(false);

    auto* centro = new QWidget;
    auto* layout = new QVBoxLayout(centro);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(StringGrid1);
    setCentralWidget(centro);

    setGeometry(20, 32, 162, 569);
    atualiza();
}

void TFormMapa::atualiza() {
    const DescricaoMaquina* maquina = maquinaPorIndice(indiceSeletor_ ? indiceSeletor_() : -1);
    // All 65536 addresses for the 16-bit machine, the 256 of the 8-bit ones otherwise.
    const int linhas = maquina != nullptr ? static_cast<int>(maquina->tamanhoMemoria) : 256;
    modelo_->preenche(linhas, Hexadecimal1->isChecked());
}

void TFormMapa::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    emit fechado();
}

void TFormMapa::showEvent(QShowEvent* e) {
    atualiza();
    QMainWindow::showEvent(e);
}

}  // namespace brivox::ui
