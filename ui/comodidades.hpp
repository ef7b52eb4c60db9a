// What the editor and the message pane bring to the main window: the "Editar" items to undo, redo,
// find and replace, zoom of both together (kept between runs), colours that follow the machine
// selector, messages that lead to their lines, and the marks of the last assembly.
#pragma once

#include <QObject>

class QAction;
class QButtonGroup;
class QMainWindow;
class QMenu;

namespace brivox::ui {

class AmpliacaoTexto;
class BarraLocalizar;
class EditorFonte;
class PainelMensagens;
class RealceSintaxe;

class ComodidadesEditor : public QObject {
    Q_OBJECT
public:
    // seletor: the machine selector, each button's id its machine's indiceSeletor (maquinaPorIndice).
    // Fonts of editor and pane are taken as set: the zoom counts from them.
    ComodidadesEditor(QMainWindow* janela, EditorFonte* editor, PainelMensagens* painel, QButtonGroup* seletor);

    // The find and replace bar, hidden until asked for; the window places it under the editor.
    BarraLocalizar* barra() const { return barra_; }
    // Desfazer and Refazer before the item given, Selecionar Tudo, Localizar and Substituir at the end. The window's
    // central widget must be in place: the items' keys act only while the focus is within it.
    void acrescentaItensEditar(QMenu* editar, QAction* antesDe);
    // Ampliar, Reduzir and Tamanho Normal.
    void acrescentaItensVisualizar(QMenu* visualizar);

    // Copies the selection of the pane when it has the focus, else the editor's.
    void copia();
    // After an assembly: every message line of the pane marks its source line.
    void marcaMensagens();

private:
    QAction* novaAcao(const QIcon& figura, const QString& texto, const char* nome);

    QMainWindow* janela_;
    EditorFonte* editor_;
    PainelMensagens* painel_;
    RealceSintaxe* realce_;
    AmpliacaoTexto* zoom_;
    BarraLocalizar* barra_;
};

}  // namespace brivox::ui
