/*
 * Wires the editor, the message pane and the machine selector together, and adds the menu items
 * that act on them. The constructor builds the highlighter, the zoom and the find bar, so the menu
 * methods can connect their actions to objects that already exist. Signals then carry the work: a
 * selector change recolours the text, a chosen message moves the caret, a zoom change is stored.
 * Copying and selecting all go to the pane while it has the focus, otherwise to the editor.
 */
#include "ui/comodidades.hpp"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>

#include "ui/editor.hpp"
#include "ui/icone.hpp"
#include "ui/localizar.hpp"
#include "ui/painelmensagens.hpp"
#include "ui/realce.hpp"

namespace brivox::ui {

namespace {
const QString chaveZoom = QStringLiteral("editor/zoom");

// Lightness runs from 0 to 255, so a text background in the lower half counts as dark.
bool fundoEscuro(const QWidget* w) { return w->palette().color(QPalette::Base).lightness() < 128; }

// The editor's palette may change while the program runs (a desktop switching to dark).
class SeguePaleta : public QObject {
public:
    // The editor is both parent and watched object, so the filter is destroyed with it and needs
    // no pointer kept elsewhere.
    SeguePaleta(QWidget* editor, RealceSintaxe* realce) : QObject(editor), realce_(realce) {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        // The cast holds because the filter is installed on the editor alone. The event is passed
        // on below, since the editor has its own work to do when the palette changes.
        if (e->type() == QEvent::PaletteChange) realce_->defineFundoEscuro(fundoEscuro(static_cast<QWidget*>(alvo)));
        return QObject::eventFilter(alvo, e);
    }

private:
    RealceSintaxe* realce_;
};
}  // namespace

ComodidadesEditor::ComodidadesEditor(QMainWindow* janela, EditorFonte* editor, PainelMensagens* painel,
                                     QButtonGroup* seletor)
    : QObject(janela), janela_(janela), editor_(editor), painel_(painel) {
    realce_ = new RealceSintaxe(editor_->document(), seletor->checkedId());
    realce_->defineFundoEscuro(fundoEscuro(editor_));
    new SeguePaleta(editor_, realce_);
    // The group signals twice when the choice moves, once for the button released and once for the
    // one pressed; only the second names the new machine.
    connect(seletor, &QButtonGroup::idToggled, realce_, [this](int id, bool marcado) {
        if (marcado) realce_->defineMaquina(id);
    });

    // Chosen by a click or by Enter, the line is where the student goes on typing.
    connect(painel_, &PainelMensagens::linhaEscolhida, editor_, [this](int linha) {
        editor_->vaiParaLinha(linha);
        editor_->setFocus();
    });

    // The order matters: each control's present font size is noted as its base when it is added,
    // then the saved level is applied to both. With a base of 13 pixels and a saved level of 3,
    // the text shows at 16. A stored value out of range is clamped by defineNivel.
    zoom_ = new AmpliacaoTexto(this);
    zoom_->acrescenta(editor_);
    zoom_->acrescenta(painel_);
    zoom_->defineNivel(QSettings().value(chaveZoom, 0).toInt());
    // Connected only after the saved level is restored, so that starting the program does not
    // write the setting back.
    connect(zoom_, &AmpliacaoTexto::nivelMudou, this, [](int nivel) { QSettings().setValue(chaveZoom, nivel); });

    barra_ = new BarraLocalizar(editor_);
}

QAction* ComodidadesEditor::novaAcao(const QIcon& figura, const QString& texto, const char* nome) {
    auto* a = new QAction(figura, texto, janela_);
    a->setObjectName(QString::fromLatin1(nome));
    // The memory map is a tool window of the main one and shares its keys (its Ctrl+H is
    // "Hexadecimal"): these act only while the focus is in the main window's own controls.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut context is measured from the widgets an action is added to, so this is what
    // makes the key work anywhere inside the central widget. The window owns the action, and the
    // menus only show it.
    janela_->centralWidget()->addAction(a);
    return a;
}

void ComodidadesEditor::acrescentaItensEditar(QMenu* editar, QAction* antesDe) {
    QAction* desfazer = novaAcao(iconeAcao(IconeAcao::Desfazer), QStringLiteral("&Desfazer"), "acaoDesfazer");
    desfazer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* refazer = novaAcao(iconeAcao(IconeAcao::Refazer), QStringLiteral("&Refazer"), "acaoRefazer");
    refazer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // The editor signals only changes of availability, so the starting state, with nothing to undo
    // or redo, is set by hand.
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
    QAction* localizar = novaAcao(iconeAcao(IconeAcao::Localizar), QStringLiteral("&Localizar"), "acaoLocalizar");
    localizar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(localizar, &QAction::triggered, barra_, &BarraLocalizar::abreLocalizar);
    QAction* substituir = novaAcao(iconeAcao(IconeAcao::Substituir), QStringLiteral("Substit&uir"), "acaoSubstituir");
    substituir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(substituir, &QAction::triggered, barra_, &BarraLocalizar::abreSubstituir);
    editar->addAction(localizar);
    editar->addAction(substituir);

    // Ctrl+A is "Abrir": Ctrl+Shift+A selects.
    QAction* tudo =
        novaAcao(iconeAcao(IconeAcao::SelecionarTudo), QStringLiteral("Selecionar &Tudo"), "acaoSelecionarTudo");
    tudo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(tudo, &QAction::triggered, this, [this] {
        if (painel_->hasFocus())
            painel_->selectAll();
        else
            editor_->selectAll();
    });
    editar->insertSeparator(localizar);
    // Inserted rather than appended, to stand above the two search items already in the menu.
    editar->insertAction(localizar, tudo);
}

void ComodidadesEditor::acrescentaItensVisualizar(QMenu* visualizar) {
    visualizar->addSeparator();
    QAction* ampliar = novaAcao({}, QStringLiteral("&Ampliar Texto"), "acaoAmpliar");
    // Ctrl+= too: the same key as Ctrl++ without Shift on most keyboards.
    ampliar->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(ampliar, &QAction::triggered, zoom_, &AmpliacaoTexto::amplia);
    QAction* reduzir = novaAcao({}, QStringLiteral("&Reduzir Texto"), "acaoReduzir");
    reduzir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(reduzir, &QAction::triggered, zoom_, &AmpliacaoTexto::reduz);
    QAction* normal = novaAcao({}, QStringLiteral("&Tamanho Normal"), "acaoTamanhoNormal");
    normal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(normal, &QAction::triggered, zoom_, &AmpliacaoTexto::restaura);
    visualizar->addAction(ampliar);
    visualizar->addAction(reduzir);
    visualizar->addAction(normal);
}

void ComodidadesEditor::copia() {
    if (painel_->hasFocus())
        painel_->copy();
    else
        editor_->copy();
}

// Hands over the whole list in one call because marcaLinhas first clears the earlier marks; an
// empty pane therefore just removes them. Lines count from 1, and a message whose line is not in
// the text, such as 0, is skipped there. Several messages on one line share a mark, which takes
// the highest type and keeps all their texts.
void ComodidadesEditor::marcaMensagens() {
    std::vector<MarcaLinha> marcas;
    for (const MensagemPainel& m : painel_->mensagens()) marcas.push_back({m.linha, m.tipo, m.texto});
    editor_->marcaLinhas(marcas);
}

}  // namespace brivox::ui
