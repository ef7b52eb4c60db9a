#include "ui/dialogos.hpp"

#include <QFileDialog>
#include <QMessageBox>

namespace brivox::ui {

QString tituloPrograma() { return QStringLiteral("Brivox Multi Assembler"); }

QString DialogosQt::arquivoParaAbrir(QWidget* pai, const QString& filtro, const QString& filtroSelecionado) {
    QString selecionado = filtroSelecionado;
    return QFileDialog::getOpenFileName(pai, QString(), QString(), filtro, &selecionado);
}

QString DialogosQt::arquivoParaSalvar(QWidget* pai, const QString& filtro, const QString& filtroSelecionado) {
    // No default extension: the name is saved as typed.
    QString selecionado = filtroSelecionado;
    return QFileDialog::getSaveFileName(pai, QString(), QString(), filtro, &selecionado);
}

void DialogosQt::mensagem(QWidget* pai, const QString& texto) {
    QMessageBox caixa(QMessageBox::NoIcon, tituloPrograma(), texto, QMessageBox::Ok, pai);
    caixa.exec();
}

void DialogosQt::erro(QWidget* pai, const QString& texto) { QMessageBox::critical(pai, tituloPrograma(), texto); }

bool DialogosQt::pergunta(QWidget* pai, const QString& titulo, const QString& texto) {
    QMessageBox caixa(QMessageBox::Warning, titulo, texto, QMessageBox::Yes | QMessageBox::No, pai);
    return caixa.exec() == QMessageBox::Yes;
}

}  // namespace brivox::ui
