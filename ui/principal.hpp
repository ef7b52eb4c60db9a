// The main window: source editor, machine selector, assemble button, message pane, status bar and
// the file, clipboard, view and help menus. It owns the assembler's state.
//
// Widgets and actions are private; each carries a stable objectName, by which the tests find it.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "arquivos/repartidor.hpp"
#include "arquivos/saidas_montagem.hpp"
#include "montagem/montador.hpp"
#include "ui/arquivofonte.hpp"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;
class QToolButton;

namespace brivox::ui {

class CaixaSobre;
class ComodidadesEditor;
class Dialogos;
class EditorFonte;
class PainelMensagens;
class Recuperacao;
class JanelaMapa;
class VerificacaoAoDigitar;
struct ResultadoVerificacao;

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // dialogos: who asks for paths and answers; it outlives the window. The window takes its
    // size, machine and recent files from the user's settings.
    explicit JanelaPrincipal(Dialogos& dialogos, QWidget* pai = nullptr);
    ~JanelaPrincipal() override;

    // Once the window is shown: offers back a text that a crash left unsaved, then opens the file
    // given on the command line (if any) as "&Abrir" would.
    void inicia(const QString& arquivoInicial = {});

    // Selector index: the chosen machine's indiceSeletor (maquinaPorIndice).
    int indiceMaquina() const;
    // The text differs from what was last opened or saved.
    bool textoModificado() const;
    const Estado& estado() const { return estado_; }
    // Where the assembly's files go: beside the source, or the default names in the current folder.
    const DestinoSaidas& destino() const { return destino_; }

    // How many of the last files "Arquivo" lists.
    static constexpr int maximoRecentes = 8;
    // How long after a change the text's recovery copy is written, unless set otherwise.
    static constexpr std::chrono::milliseconds intervaloRecuperacao{3000};
    // A change from now on is copied after this long; the tests set a short one.
    void defineIntervaloRecuperacao(std::chrono::milliseconds intervalo);
    // How long after the last change the text is checked ("Verificar ao Digitar").
    static constexpr std::chrono::milliseconds intervaloVerificacao{300};

protected:
    void closeEvent(QCloseEvent* e) override;

private slots:
    void aoNovo();
    void aoAbrir();
    void aoSalvar();
    void aoSalvarComo();
    void aoSalvarListagem();
    void aoMontar();
    void aoAlternarMapa();
    void aoMostrarSobre();

private:
    void criaMenus();
    void criaControles();
    void atualizaStatus();
    // Panel 0; dica: its tooltip, when it says more than the panel (the panel's text otherwise).
    void mostraNaBarra(const QString& texto, const QString& dica = {});
    void atualizaRecentes();
    void lembraRecente(const QString& caminho);
    void restauraConfiguracoes();
    void guardaConfiguracoes() const;
    void gravaRecuperacao();

    // false when the user keeps the text: cancelled, or a save that did not happen.
    bool podeTrocarTexto();
    // The text is now what the file holds.
    void marcaSalvo();
    bool salva();
    bool salvaComo();
    bool gravaFonte(const QString& caminho);
    bool abreArquivo(const QString& caminho);
    void passaAUsar(const QString& caminho);
    void escolheMaquina(int indice);
    QString pastaDosDialogos() const;
    void mostraMensagens();
    // The pane ends with the failure's text, under whatever it held, and the box shows it.
    void mostraFalha(const QString& texto, CodigoMensagem codigo);
    // The whole text replaced (opened, new, recovered).
    void trocaTexto(const QString& texto);
    // The listing of the last assembly belongs to a text no longer shown.
    void esqueceMontagem();
    // The caret's line's bytes selected in the map, when it is shown; sempre: even when the caret
    // stayed on the line the map shows already (after an assembly, on showing the map).
    void mostraLinhaNoMapa(bool sempre);
    // A map row double-clicked: to the line that stored the address.
    void vaiParaQuemGravou(int endereco);
    // "Verificar ao Digitar": a check of the text as it stands, once the changes have paused; its
    // result shown unless the text changed or an assembly ran since it was asked for.
    void agendaVerificacao();
    void pedeVerificacao();
    void mostraVerificacao(const std::shared_ptr<const ResultadoVerificacao>& r);

    Dialogos& dialogos_;
    // F9 on a large text spreads the assembly over the processors.
    RepartidorEmThreads repartidor_;
    Estado estado_;
    DestinoSaidas destino_;
    QString caminhoFonte_;  // empty while no file was opened or saved
    // The last assembly's lines (Windows-1252) and machine, for "Salvar Listagem..."; no machine:
    // no listing to save (none ran, or it failed, or the text was replaced since).
    std::vector<std::string> linhasMontadas_;
    std::vector<ForaDe1252NaLinha> foraMontado_;  // what those lines hold outside Windows-1252, for the listing
    const DescricaoMaquina* maquinaMontada_ = nullptr;
    int linhaNoMapa_ = -1;  // the editor's line whose bytes the map has selected
    bool trocandoTexto_ = false;
    // The text as last opened or saved (the document's raw text), to tell an edit undone by hand
    // (a letter typed and erased) from a change; unknown for a recovered copy.
    QString textoSalvo_;
    bool salvoConhecido_ = true;
    bool comparacaoPendente_ = false;
    void comparaComOSalvo();
    FormatoFonte formato_;
    QStringList recentes_;
    std::unique_ptr<Recuperacao> recuperacao_;
    QTimer* relogioRecuperacao_ = nullptr;
    VerificacaoAoDigitar* verificacao_ = nullptr;
    QTimer* relogioVerificacao_ = nullptr;
    quint64 versaoPedida_ = 0;       // of the last check asked for; an assembly moves it on too
    bool mudouDesdePedido_ = false;  // the text changed after that request

    QGroupBox* grupoMaquina_ = nullptr;
    QButtonGroup* botoesMaquina_ = nullptr;
    QToolButton* botaoSalvar_ = nullptr;
    QPushButton* botaoMontar_ = nullptr;
    QLabel* rotuloFonte_ = nullptr;
    EditorFonte* editor_ = nullptr;
    ComodidadesEditor* comodidades_ = nullptr;
    QLabel* rotuloMensagens_ = nullptr;
    PainelMensagens* painelMensagens_ = nullptr;
    QSplitter* divisor_ = nullptr;
    QLabel* paineisStatus_[4] = {};
    QAction* acaoNovo_ = nullptr;
    QAction* acaoAbrir_ = nullptr;
    QAction* acaoSalvar_ = nullptr;
    QAction* acaoSalvarComo_ = nullptr;
    QAction* acaoSalvarListagem_ = nullptr;
    QAction* separadorRecentes_ = nullptr;
    QAction* acoesRecentes_[maximoRecentes] = {};
    QAction* acaoSair_ = nullptr;
    QAction* acaoRecortar_ = nullptr;
    QAction* acaoCopiar_ = nullptr;
    QAction* acaoColar_ = nullptr;
    QAction* acaoMapa_ = nullptr;
    QAction* acaoListagem_ = nullptr;
    QAction* acaoVerificar_ = nullptr;
    QAction* acaoMontar_ = nullptr;
    QAction* acaoSobre_ = nullptr;
    CaixaSobre* caixaSobre_ = nullptr;
    JanelaMapa* janelaMapa_ = nullptr;
};

}  // namespace brivox::ui
