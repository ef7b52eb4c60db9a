#include "ui/comodidades.hpp"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>

#include "ui/editor.hpp"
#include "ui/figuras.hpp"
#include "ui/localizar.hpp"
#include "ui/painelmensagens.hpp"
#include "ui/realce.hpp"

namespace brivox::ui {

namespace {
const QString chaveZoom = QStringLiteral("editor/zoom");
const QString chaveDivisor = QStringLiteral("janela/divisor");

bool fundoEscuro(const QWidget* w) { return w->palette().color(QPalette::Base).lightness() < 128; }

// The editor's palette may change while the program runs (a desktop switching to dark).
class SeguePaleta : public QObject {
public:
    SeguePaleta(QWidget* editor, RealceSintaxe* realce) : QObject(editor), realce_(realce) {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::PaletteChange) realce_->defineFundoEscuro(fundoEscuro(static_cast<QWidget*>(alvo)));
        return QObject::eventFilter(alvo, e);
    }

private:
    RealceSintaxe* realce_;
};
}  // namespace

ComodidadesEditor::ComodidadesEditor(QWidget* janela, EditorFonte* editor, PainelMensagens* painel,
                                     QButtonGroup* seletor)
    : QObject(janela), janela_(janela), editor_(editor), painel_(painel) {
    realce_ = new RealceSintaxe(editor_->document(), seletor->checkedId());
    realce_->defineFundoEscuro(fundoEscuro(editor_));
    new SeguePaleta(editor_, realce_);
    connect(seletor, &QButtonGroup::idToggled, realce_, [this](int id, bool marcado) {
        if (marcado) realce_->defineMaquina(id);
    });

    connect(painel_, &PainelMensagens::linhaEscolhida, editor_, &EditorFonte::vaiParaLinha);

    zoom_ = new AmpliacaoTexto(this);
    zoom_->acrescenta(editor_);
    zoom_->acrescenta(painel_);
    zoom_->defineNivel(QSettings().value(chaveZoom, 0).toInt());
    connect(zoom_, &AmpliacaoTexto::nivelMudou, this, [](int nivel) { QSettings().setValue(chaveZoom, nivel); });

    barra_ = new BarraLocalizar(editor_);
}

QSplitter* ComodidadesEditor::criaDivisor(QWidget* rotuloEditor, QWidget* rotuloPainel) {
    auto* divisor = new QSplitter(Qt::Vertical);
    divisor->setObjectName(QStringLiteral("divisor"));
    divisor->setChildrenCollapsible(false);
    auto* cima = new QWidget;
    auto* colunaCima = new QVBoxLayout(cima);
    colunaCima->setContentsMargins(0, 0, 0, 0);
    colunaCima->setSpacing(2);
    colunaCima->addWidget(rotuloEditor);
    colunaCima->addWidget(editor_, 1);
    colunaCima->addWidget(barra_);
    auto* baixo = new QWidget;
    auto* colunaBaixo = new QVBoxLayout(baixo);
    colunaBaixo->setContentsMargins(0, 4, 0, 0);
    colunaBaixo->setSpacing(2);
    colunaBaixo->addWidget(rotuloPainel);
    colunaBaixo->addWidget(painel_, 1);
    divisor->addWidget(cima);
    divisor->addWidget(baixo);
    // The editor's and the pane's heights of the window's first layout, 295 to 83.
    divisor->setStretchFactor(0, 295);
    divisor->setStretchFactor(1, 83);
    const QByteArray guardado = QSettings().value(chaveDivisor).toByteArray();
    if (!guardado.isEmpty()) divisor->restoreState(guardado);
    connect(divisor, &QSplitter::splitterMoved, this,
            [divisor] { QSettings().setValue(chaveDivisor, divisor->saveState()); });
    return divisor;
}

void ComodidadesEditor::acrescentaItensEditar(QMenu* editar, QAction* antesDe) {
    auto* desfazer = new QAction(figuraDesfazer(), QStringLiteral("&Desfazer"), janela_);
    desfazer->setObjectName(QStringLiteral("acaoDesfazer"));
    desfazer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto* refazer = new QAction(figuraRefazer(), QStringLiteral("&Refazer"), janela_);
    refazer->setObjectName(QStringLiteral("acaoRefazer"));
    refazer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    desfazer->setEnabled(false);
    refazer->setEnabled(false);
    connect(desfazer, &QAction::triggered, editor_, &QPlainTextEdit::undo);
    connect(refazer, &QAction::triggered, editor_, &QPlainTextEdit::redo);
    connect(editor_, &QPlainTextEdit::undoAvailable, desfazer, &QAction::setEnabled);
    connect(editor_, &QPlainTextEdit::redoAvailable, refazer, &QAction::setEnabled);
    editar->insertAction(antesDe, desfazer);
    editar->insertAction(antesDe, refazer);
    editar->insertSeparator(antesDe);

    editar->addSeparator();
    QAction* localizar = editar->addAction(figuraLocalizar(), QStringLiteral("&Localizar"));
    localizar->setObjectName(QStringLiteral("acaoLocalizar"));
    localizar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(localizar, &QAction::triggered, barra_, &BarraLocalizar::abreLocalizar);
    QAction* substituir = editar->addAction(figuraSubstituir(), QStringLiteral("Substit&uir"));
    substituir->setObjectName(QStringLiteral("acaoSubstituir"));
    substituir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(substituir, &QAction::triggered, barra_, &BarraLocalizar::abreSubstituir);
}

void ComodidadesEditor::acrescentaItensVisualizar(QMenu* visualizar) {
    visualizar->addSeparator();
    QAction* ampliar = visualizar->addAction(QStringLiteral("&Ampliar Texto"));
    ampliar->setObjectName(QStringLiteral("acaoAmpliar"));
    // Ctrl+= too: the same key as Ctrl++ without Shift on most keyboards.
    ampliar->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(ampliar, &QAction::triggered, zoom_, &AmpliacaoTexto::amplia);
    QAction* reduzir = visualizar->addAction(QStringLiteral("&Reduzir Texto"));
    reduzir->setObjectName(QStringLiteral("acaoReduzir"));
    reduzir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(reduzir, &QAction::triggered, zoom_, &AmpliacaoTexto::reduz);
    QAction* normal = visualizar->addAction(QStringLiteral("&Tamanho Normal"));
    normal->setObjectName(QStringLiteral("acaoTamanhoNormal"));
    normal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(normal, &QAction::triggered, zoom_, &AmpliacaoTexto::restaura);
}

void ComodidadesEditor::copia() {
    if (painel_->hasFocus())
        painel_->copy();
    else
        editor_->copy();
}

void ComodidadesEditor::marcaMensagens() {
    std::vector<MarcaLinha> marcas;
    for (const MensagemLida& m : painel_->mensagens()) marcas.push_back({m.linha, m.tipo, m.texto});
    editor_->marcaLinhas(marcas);
}

}  // namespace brivox::ui
