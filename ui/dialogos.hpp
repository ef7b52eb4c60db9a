// The dialogs and message boxes of the main window, behind one seam: the program shows the real
// ones, the tests answer in their place.
#pragma once

#include <QString>

class QWidget;

namespace brivox::ui {

// The answers to "save before going on?".
enum class Resposta { Sim, Nao, Cancelar };

class Dialogos {
public:
    virtual ~Dialogos() = default;
    // The chosen path, or empty when the user cancels. pasta: where the dialog starts (empty: the
    // current folder; a file's path: its folder, with its name offered). filtro uses Qt's syntax
    // ("Nome (*.x);;...").
    virtual QString arquivoParaAbrir(QWidget* pai, const QString& pasta, const QString& filtro,
                                     const QString& filtroSelecionado) = 0;
    virtual QString arquivoParaSalvar(QWidget* pai, const QString& pasta, const QString& filtro,
                                      const QString& filtroSelecionado) = 0;
    // A plain message with an OK button.
    virtual void mensagem(QWidget* pai, const QString& texto) = 0;
    // A failure that ended an action; the program goes on.
    virtual void erro(QWidget* pai, const QString& texto) = 0;
    // A warning question with "Sim", "Não" and "Cancelar"; Esc and the box's close button are
    // "Cancelar", so that nothing is lost by accident.
    virtual Resposta perguntaSalvar(QWidget* pai, const QString& titulo, const QString& texto) = 0;
    // A question with "Sim", "Não" and "Depois"; Esc and the close button are "Depois" (Cancelar):
    // the choice is put off, not made.
    virtual Resposta pergunta(QWidget* pai, const QString& titulo, const QString& texto) = 0;
};

class DialogosQt final : public Dialogos {
public:
    QString arquivoParaAbrir(QWidget* pai, const QString& pasta, const QString& filtro,
                             const QString& filtroSelecionado) override;
    QString arquivoParaSalvar(QWidget* pai, const QString& pasta, const QString& filtro,
                              const QString& filtroSelecionado) override;
    void mensagem(QWidget* pai, const QString& texto) override;
    void erro(QWidget* pai, const QString& texto) override;
    Resposta perguntaSalvar(QWidget* pai, const QString& titulo, const QString& texto) override;
    Resposta pergunta(QWidget* pai, const QString& titulo, const QString& texto) override;
};

// The title of the program's message boxes.
QString tituloPrograma();

}  // namespace brivox::ui
