// The main window: source editor, machine selector, assemble button, message pane, status bar and
// the file, clipboard, view and help menus. It owns the assembler's state.
//
// Widgets and actions are private; each carries a stable objectName, by which the tests find it.
#pragma once

#include <QMainWindow>
#include <QString>

#include "engine/montador.hpp"
#include "ui/arquivofonte.hpp"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace brivox::ui {

class CaixaSobre;
class Dialogos;
class EditorFonte;
class TFormMapa;

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // dialogos: who asks for paths and answers; it outlives the window.
    explicit JanelaPrincipal(Dialogos& dialogos, QWidget* pai = nullptr);
    ~JanelaPrincipal() override;

    // Selector index: 0 Pelvo, 1 Kostil, 2 Virlo.
    int indiceMaquina() const;
    bool textoModificado() const { return textoModificado_; }
    const Estado& estado() const { return estado_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private slots:
    void aoAbrir();
    void aoSalvar();
    void aoSalvarComo();
    void aoMontar();
    void aoAlternarMapa();
    void aoMostrarSobre();

private:
    void criaMenus();
    void criaControles();
    void atualizaStatus();
    bool gravaFonte(const QString& caminho);
    void passaAUsar(const QString& caminho);
    void mostraMensagens();

    Dialogos& dialogos_;
    Estado estado_;
    QString caminhoFonte_;  // empty while no file was opened or saved
    FormatoFonte formato_;
    bool textoModificado_ = false;

    QGroupBox* grupoMaquina_ = nullptr;
    QButtonGroup* botoesMaquina_ = nullptr;
    QToolButton* botaoSalvar_ = nullptr;
    QPushButton* botaoMontar_ = nullptr;
    QLabel* rotuloFonte_ = nullptr;
    EditorFonte* editor_ = nullptr;
    QLabel* rotuloMensagens_ = nullptr;
    QPlainTextEdit* painelMensagens_ = nullptr;
    QLabel* paineisStatus_[4] = {};
    QAction* acaoAbrir_ = nullptr;
    QAction* acaoSalvar_ = nullptr;
    QAction* acaoSalvarComo_ = nullptr;
    QAction* acaoSair_ = nullptr;
    QAction* acaoRecortar_ = nullptr;
    QAction* acaoCopiar_ = nullptr;
    QAction* acaoColar_ = nullptr;
    QAction* acaoMapa_ = nullptr;
    QAction* acaoSobre_ = nullptr;
    CaixaSobre* caixaSobre_ = nullptr;
    TFormMapa* formMapa_ = nullptr;
};

}  // namespace brivox::ui
