// Answers the main window's dialogs in the tests' place and records what was asked.
#pragma once

#include <QList>
#include <QStringList>

#include "ui/dialogos.hpp"

struct DialogosFalsos final : brivox::ui::Dialogos {
    using Resposta = brivox::ui::Resposta;
    // Paths that the next dialogs "choose"; an empty path, or none left, is a cancel.
    QStringList paraAbrir, paraSalvar;
    // Answers to the next "save?" questions; none left is "Cancelar", as Esc would be.
    QList<Resposta> respostas;
    // Answers to the next other questions ("Sim", "Não", "Depois"); none left is "Depois".
    QList<Resposta> outrasRespostas;

    int vezesAbrir = 0, vezesSalvar = 0;
    QString filtroAbrir, selecionadoAbrir, filtroSalvar, selecionadoSalvar, pastaAbrir, pastaSalvar;
    QStringList mensagens, erros, perguntas, titulosPerguntas, outrasPerguntas;

    QString arquivoParaAbrir(QWidget*, const QString& pasta, const QString& filtro,
                             const QString& selecionado) override {
        ++vezesAbrir;
        pastaAbrir = pasta;
        filtroAbrir = filtro;
        selecionadoAbrir = selecionado;
        return paraAbrir.isEmpty() ? QString() : paraAbrir.takeFirst();
    }
    QString arquivoParaSalvar(QWidget*, const QString& pasta, const QString& filtro,
                              const QString& selecionado) override {
        ++vezesSalvar;
        pastaSalvar = pasta;
        filtroSalvar = filtro;
        selecionadoSalvar = selecionado;
        return paraSalvar.isEmpty() ? QString() : paraSalvar.takeFirst();
    }
    void mensagem(QWidget*, const QString& texto) override { mensagens.append(texto); }
    void erro(QWidget*, const QString& texto) override { erros.append(texto); }
    Resposta perguntaSalvar(QWidget*, const QString& titulo, const QString& texto) override {
        titulosPerguntas.append(titulo);
        perguntas.append(texto);
        return respostas.isEmpty() ? Resposta::Cancelar : respostas.takeFirst();
    }
    Resposta pergunta(QWidget*, const QString&, const QString& texto) override {
        outrasPerguntas.append(texto);
        return outrasRespostas.isEmpty() ? Resposta::Cancelar : outrasRespostas.takeFirst();
    }
};
