// The memory map window: the image, one row per address, in hexadecimal or decimal. The rows are
// read from the image when they are drawn, so a refill costs nothing however many rows there are.
#pragma once

#include <QAbstractTableModel>
#include <QMainWindow>
#include <functional>

#include "base/memoria.hpp"

class QAction;
class QTableView;

namespace brivox::ui {

class ModeloMapa : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloMapa(const Memoria& memoria, QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // Shows the first `linhas` addresses in the given base. The view keeps its place unless the
    // number of rows changes.
    void preenche(int linhas, bool hexadecimal);
    bool hexadecimal() const { return hexa_; }

private:
    const Memoria& memoria_;
    int linhas_ = 256;
    bool hexa_ = true;
};

class TFormMapa : public QMainWindow {
    Q_OBJECT
public:
    // indiceSeletor: the main window's machine selector, which decides the number of rows.
    TFormMapa(const Memoria& memoria, std::function<int()> indiceSeletor, QWidget* pai = nullptr);

    // Refills the grid from the image and the selector (after an assembly, on showing, on a change
    // of the selector or of the display mode).
    void atualiza();

    QTableView* StringGrid1;
    QAction* Decimal1;
    QAction* Hexadecimal1;
    QAction* Exit1;

signals:
    void fechado();  // closed by its "Sai&r" or its close button: the window is only hidden

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    ModeloMapa* modelo_;
    std::function<int()> indiceSeletor_;
};

}  // namespace brivox::ui
