/*
 * Answers the dialog interface with Qt's file dialogs and message boxes. Each call is modal and
 * returns only once the user has responded, handing back a path, a Resposta or nothing. Both
 * three-way questions go through one helper and differ in icon and in the label of the third
 * button.
 */
#include "ui/dialogos.hpp"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace brivox::ui {

QString tituloPrograma() { return QStringLiteral("Brivox Multi Assembler"); }

QString DialogosQt::arquivoParaAbrir(QWidget* pai, const QString& pasta, const QString& filtro,
                                     const QString& filtroSelecionado) {
    // Qt reads the preselected filter through this pointer and writes the user's final one back,
    // so a local copy is needed; the written value is dropped.
    QString selecionado = filtroSelecionado;
    return QFileDialog::getOpenFileName(pai, QString(), pasta, filtro, &selecionado);
}

QString DialogosQt::arquivoParaSalvar(QWidget* pai, const QString& pasta, const QString& filtro,
                                      const QString& filtroSelecionado) {
    // No default extension: the name is saved as typed.
    QString selecionado = filtroSelecionado;
    // Qt itself asks before an existing file is chosen, as the option that turns this off is not
    // passed.
    return QFileDialog::getSaveFileName(pai, QString(), pasta, filtro, &selecionado);
}

void DialogosQt::mensagem(QWidget* pai, const QString& texto) {
    QMessageBox caixa(QMessageBox::NoIcon, tituloPrograma(), texto, QMessageBox::Ok, pai);
    caixa.exec();
}

void DialogosQt::erro(QWidget* pai, const QString& texto) { QMessageBox::critical(pai, tituloPrograma(), texto); }

namespace {
Resposta perguntaComTres(QWidget* pai, QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                         const QString& terceiro) {
    QMessageBox caixa(icone, titulo, texto, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, pai);
    // Only the labels change. The buttons keep their standard identity, so the switch on exec()
    // does not depend on the language shown.
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    caixa.button(QMessageBox::Cancel)->setText(terceiro);
    // Enter therefore answers Sim, while Esc goes to the third button.
    caixa.setDefaultButton(QMessageBox::Yes);
    // The close button of the box counts as its escape button.
    caixa.setEscapeButton(QMessageBox::Cancel);
    switch (caixa.exec()) {
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    // Covers Cancel, and with it Esc and the close button, whatever label the third button
    // carries.
    default: return Resposta::Cancelar;
    }
}
}  // namespace

Resposta DialogosQt::perguntaSalvar(QWidget* pai, const QString& titulo, const QString& texto) {
    return perguntaComTres(pai, QMessageBox::Warning, titulo, texto, QStringLiteral("Cancelar"));
}

Resposta DialogosQt::pergunta(QWidget* pai, const QString& titulo, const QString& texto) {
    return perguntaComTres(pai, QMessageBox::Question, titulo, texto, QStringLiteral("Depois"));
}

}  // namespace brivox::ui
