// A fresh main window per test, shown on the offscreen platform, in a folder of its own that is
// also the current folder (assemblies of texts without a file write there), with the dialogs
// answered by DialogosFalsos.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "dialogos_falsos.hpp"
#include "ui/principal.hpp"

struct JanelaDeTeste {
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<DialogosFalsos> dialogos;
    std::unique_ptr<brivox::ui::TformPrincipal> janela;
    QString pastaOriginal;

    // Call from the test's init(); QVERIFY returns from here only.
    void prepara() {
        pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(pasta->isValid());
        pastaOriginal = QDir::currentPath();
        QDir::setCurrent(pasta->path());
        dialogos = std::make_unique<DialogosFalsos>();
        janela = std::make_unique<brivox::ui::TformPrincipal>(*dialogos);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    }
    void desfaz() {
        janela.reset();
        dialogos.reset();
        QDir::setCurrent(pastaOriginal);
        pasta.reset();
    }
    QString caminho(const QString& nome) const { return pasta->filePath(nome); }
};
