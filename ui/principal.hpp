// The main window: source editor, machine selector, assemble button, message pane, status bar and
// the file, clipboard, view and help menus. It owns the assembler's state.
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

class Dialogos;
class EditorFonte;
class TAboutBox;
class JanelaMapa;

class TformPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // dialogos: who asks for paths and answers; it outlives the window.
    explicit TformPrincipal(Dialogos& dialogos, QWidget* pai = nullptr);
    ~TformPrincipal() override;

    // Selector index: 0 Pelvo, 1 Kostil, 2 Virlo.
    int indiceMaquina() const;
    bool textoModificado() const { return textoModificado_; }
    const Estado& estado() const { return estado_; }

    QGroupBox* RadioGroupMaquina;
    QButtonGroup* botoesMaquina;
    QToolButton* SpeedButton2;
    QPushButton* BitBtnMonta;
    QLabel* LabelCodigoFonte;
    EditorFonte* MemoCodigoFonte;
    QLabel* LabelSaidaErros;
    QPlainTextEdit* MemoSaidaErros;
    QLabel* paineisStatus[4];
    QAction* Open1;
    QAction* Save1;
    QAction* SaveAs1;
    QAction* Exit1;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    QAction* MapadeMemoria1;
    QAction* About1;
    TAboutBox* AboutBox;
    JanelaMapa* FormMapa;

public slots:
    void Open1Click();
    void save1Click();
    void saveAs();
    void BitBtnMontaClick();
    void MapadeMemoria1Click();
    void About1Click();

protected:
    void closeEvent(QCloseEvent* e) override;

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
};

}  // namespace brivox::ui
