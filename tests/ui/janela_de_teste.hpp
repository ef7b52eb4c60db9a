// A fresh main window per test, shown on the offscreen platform, in a folder of its own that is
// also the current folder (assemblies of texts without a file write there), with the dialogs
// answered by DialogosFalsos. The window's widgets are reached by their objectName.
#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

#include "dialogos_falsos.hpp"
#include "ui/editor.hpp"
#include "ui/principal.hpp"

struct JanelaDeTeste {
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<QTemporaryDir> casa;  // the user's settings and data folders, fresh per test
    std::unique_ptr<DialogosFalsos> dialogos;
    std::unique_ptr<brivox::ui::JanelaPrincipal> janela;
    QString pastaOriginal;

    // Call from the test's init(); QVERIFY returns from here only.
    void prepara() {
        pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(pasta->isValid());
        casa = std::make_unique<QTemporaryDir>();
        QVERIFY(casa->isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("BrivoxTeste"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, casa->filePath(QStringLiteral("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(casa->filePath(QStringLiteral("dados"))));
        pastaOriginal = QDir::currentPath();
        QDir::setCurrent(pasta->path());
        dialogos = std::make_unique<DialogosFalsos>();
        abreJanela();
    }
    // A new window, as the next run of the program would make it (same settings and data folders).
    void abreJanela() {
        janela = std::make_unique<brivox::ui::JanelaPrincipal>(*dialogos);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    }
    void desfaz() {
        janela.reset();
        dialogos.reset();
        QDir::setCurrent(pastaOriginal);
        pasta.reset();
        casa.reset();
    }
    QString caminho(const QString& nome) const { return pasta->filePath(nome); }

    // The window's child of that name; a missing one ends the run, as every test after it would fail.
    template <class T> T* filho(const char* nome) const {
        T* achado = janela->findChild<T*>(QString::fromLatin1(nome));
        if (achado == nullptr) qFatal("The main window has no %s named %s", T::staticMetaObject.className(), nome);
        return achado;
    }
    brivox::ui::EditorFonte* editor() const { return filho<brivox::ui::EditorFonte>("editorFonte"); }
    QPlainTextEdit* painelMensagens() const { return filho<QPlainTextEdit>("painelMensagens"); }
    QAction* acao(const char* nome) const { return filho<QAction>(nome); }
    QButtonGroup* botoesMaquina() const { return filho<QButtonGroup>("botoesMaquina"); }
    QPushButton* botaoMontar() const { return filho<QPushButton>("botaoMontar"); }
    QString mensagens() const { return painelMensagens()->toPlainText(); }
    // The caption as the window system shows it, with "[*]" resolved to the modified mark.
    QString tituloMostrado() const { return janela->windowHandle()->title(); }
};
