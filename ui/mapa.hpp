// The memory map window: the image, one row per address, in hexadecimal or decimal. The rows are
// read from the image when they are drawn, so a refill costs nothing however many rows there are.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QMainWindow>
#include <functional>
#include <optional>
#include <vector>

#include "base/gravacao.hpp"
#include "base/memoria.hpp"

class QAction;
class QLabel;
class QLineEdit;
class QTableView;

namespace brivox::ui {

class ModeloMapa : public QAbstractTableModel {
    Q_OBJECT
public:
    // gravacao: the record of the assembly that filled the image, which tells the bytes it stored.
    ModeloMapa(const Memoria& memoria, const GravacaoLinhas& gravacao, QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // Shows the first `linhas` addresses in the given base, and reads again which bytes the record
    // says were stored. The view keeps its place unless the number of rows changes.
    void preenche(int linhas, bool hexadecimal);
    // Whether the last assembly stored into the address (as of the last preenche).
    bool gravado(int endereco) const { return gravados_[static_cast<std::size_t>(endereco)] != 0; }
    bool hexadecimal() const { return hexa_; }
    // Colours of the rows the last assembly stored into and of the untouched ones.
    void defineCores(const QColor& fundoGravado, const QColor& textoIntocado);

private:
    const Memoria& memoria_;
    const GravacaoLinhas& gravacao_;
    std::vector<uint8_t> gravados_;  // one per address of the image, 1 where the record stored
    int linhas_ = 256;
    bool hexa_ = true;
    QColor fundoGravado_;
    QColor textoIntocado_;
};

// The address `texto` names in the given base, or nothing when it names none below `linhas`.
// Hexadecimal takes the assembler's forms too (0x20, 20h).
std::optional<int> leEndereco(const QString& texto, bool hexadecimal, int linhas);

class JanelaMapa : public QMainWindow {
    Q_OBJECT
public:
    // indiceSeletor: the main window's machine selector, which decides the rows and the machine named.
    JanelaMapa(const Memoria& memoria, const GravacaoLinhas& gravacao, std::function<int()> indiceSeletor,
               QWidget* pai = nullptr);
    ~JanelaMapa() override;

    // Refills the grid from the image and the selector (after an assembly, on showing, on a change
    // of the selector or of the display mode).
    void atualiza();

    // Selects the rows of the addresses (a source line's bytes) and brings the first into view;
    // none: no row selected.
    void selecionaEnderecos(const std::vector<int>& enderecos);
    std::vector<int> enderecosSelecionados() const;

    // A place kept from the last run, or given by poeAoLado.
    bool temLugar() const { return temLugar_; }
    // The first place: beside the main window (its frame, janela), within the screen; where neither
    // side has room, at the screen's right edge from topoLivre down, below the main window's menus,
    // machine choice and buttons.
    void poeAoLado(const QRect& janela, int topoLivre);
    // Wide enough for the caption beside the title bar's buttons.
    int larguraParaOTitulo() const;

signals:
    void fechado();  // closed by its "Sai&r" or its close button: the window is only hidden
    // A row double-clicked: the main window goes to the line that stored it.
    void enderecoEscolhido(int endereco);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void criaMenu();
    void criaControles();
    void ajustaColunas();
    void ajustaCores();
    void trocaBase();
    void vaiParaEndereco(bool rola);
    void restauraConfiguracao();
    void guardaConfiguracao() const;

    std::function<int()> indiceSeletor_;
    ModeloMapa* modelo_;
    QTableView* grade_;
    QAction* acaoDecimal_;
    QAction* acaoHexadecimal_;
    QAction* acaoSair_;
    QLineEdit* campoEndereco_;
    QLabel* avisoEndereco_;
    QLabel* resumo_;
    bool temLugar_ = false;
};

}  // namespace brivox::ui
