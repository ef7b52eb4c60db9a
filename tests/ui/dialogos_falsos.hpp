// Answers the main window's dialogs in the tests' place and records what was asked.
#pragma once

#include <QList>
#include <QStringList>

#include "ui/dialogos.hpp"

struct DialogosFalsos final : brivox::ui::Dialogos {
    // Paths that the next dialogs "choose"; an empty path, or none left, is a cancel.
    QStringList paraAbrir, paraSalvar;
    // Answers to the next questions; none left answers No.
    QList<bool> respostas;

    int vezesAbrir = 0, vezesSalvar = 0;
    QString filtroAbrir, selecionadoAbrir, filtroSalvar, selecionadoSalvar;
    QStringList mensagens, erros, perguntas, titulosPerguntas;

    QString arquivoParaAbrir(QWidget*, const QString& filtro, const QString& selecionado) override {
        ++vezesAbrir;
        filtroAbrir = filtro;
        selecionadoAbrir = selecionado;
        return paraAbrir.isEmpty() ? QString() : paraAbrir.takeFirst();
    }
    QString arquivoParaSalvar(QWidget*, const QString& filtro, const QString& selecionado) override {
        ++vezesSalvar;
        filtroSalvar = filtro;
        selecionadoSalvar = selecionado;
        return paraSalvar.isEmpty() ? QString() : paraSalvar.takeFirst();
    }
    void mensagem(QWidget*, const QString& texto) override { mensagens.append(texto); }
    void erro(QWidget*, const QString& texto) override { erros.append(texto); }
    bool pergunta(QWidget*, const QString& titulo, const QString& texto) override {
        titulosPerguntas.append(titulo);
        perguntas.append(texto);
        return !respostas.isEmpty() && respostas.takeFirst();
    }
};
