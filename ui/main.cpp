// brivox: the desktop program.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/dialogos.hpp"
#include "ui/icone.hpp"
#include "ui/principal.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivox Multi Assembler"));
    QApplication::setApplicationVersion(QString::fromUtf8(BRIVOX_VERSAO));
    QApplication::setWindowIcon(brivox::ui::iconePrograma());

    // The buttons of the standard dialogs (Yes, No, Cancel) in the program's language when Qt has it.
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);

    brivox::ui::DialogosQt dialogos;
    brivox::ui::JanelaPrincipal janela(dialogos);
    janela.show();
    return app.exec();
}
