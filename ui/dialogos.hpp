// The dialogs and message boxes of the main window, behind one seam: the program shows the real
// ones, the tests answer in their place.
#pragma once

#include <QString>

class QWidget;

namespace brivox::ui {

class Dialogos {
public:
    virtual ~Dialogos() = default;
    // The chosen path, or empty when the user cancels. filtro uses Qt's syntax ("Nome (*.x);;...").
    virtual QString arquivoParaAbrir(QWidget* pai, const QString& filtro, const QString& filtroSelecionado) = 0;
    virtual QString arquivoParaSalvar(QWidget* pai, const QString& filtro, const QString& filtroSelecionado) = 0;
    // A plain message with an OK button.
    virtual void mensagem(QWidget* pai, const QString& texto) = 0;
    // A failure that ended an action; the program goes on.
    virtual void erro(QWidget* pai, const QString& texto) = 0;
    // A warning question with Yes and No; true for Yes.
    virtual bool pergunta(QWidget* pai, const QString& titulo, const QString& texto) = 0;
};

class DialogosQt final : public Dialogos {
public:
    QString arquivoParaAbrir(QWidget* pai, const QString& filtro, const QString& filtroSelecionado) override;
    QString arquivoParaSalvar(QWidget* pai, const QString& filtro, const QString& filtroSelecionado) override;
    void mensagem(QWidget* pai, const QString& texto) override;
    void erro(QWidget* pai, const QString& texto) override;
    bool pergunta(QWidget* pai, const QString& titulo, const QString& texto) override;
};

// The title of the program's message boxes.
QString tituloPrograma();

}  // namespace brivox::ui
