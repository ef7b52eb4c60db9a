// What the editor and the message pane bring to the main window: the splitter between them (its
// place kept between runs), the "Editar" items to undo, redo, find and replace, zoom of both
// together (kept between runs), colours that follow the machine selector, messages that lead to
// their lines, and the marks of the last assembly.
#pragma once

#include <QObject>

class QAction;
class QButtonGroup;
class QMenu;
class QSplitter;

namespace brivox::ui {

class AmpliacaoTexto;
class BarraLocalizar;
class EditorFonte;
class PainelMensagens;
class RealceSintaxe;

class ComodidadesEditor : public QObject {
    Q_OBJECT
public:
    // seletor: the machine selector, ids as its indexes (0 Pelvo, 1 Kostil, 2 Virlo, 3 Torvik).
    // Fonts of editor and pane are taken as set: the zoom counts from them.
    ComodidadesEditor(QWidget* janela, EditorFonte* editor, PainelMensagens* painel, QButtonGroup* seletor);

    // The editor (with its label and the find bar) over the pane (with its label).
    QSplitter* criaDivisor(QWidget* rotuloEditor, QWidget* rotuloPainel);
    // Desfazer and Refazer before the item given, Localizar and Substituir at the end.
    void acrescentaItensEditar(QMenu* editar, QAction* antesDe);
    // Ampliar, Reduzir and Tamanho Normal.
    void acrescentaItensVisualizar(QMenu* visualizar);

    // Copies the selection of the pane when it has the focus, else the editor's.
    void copia();
    // After an assembly: every message line of the pane marks its source line.
    void marcaMensagens();

private:
    QWidget* janela_;
    EditorFonte* editor_;
    PainelMensagens* painel_;
    RealceSintaxe* realce_;
    AmpliacaoTexto* zoom_;
    BarraLocalizar* barra_;
};

}  // namespace brivox::ui
