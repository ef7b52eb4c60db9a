#include "ui/idioma.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

namespace brivox::ui {

namespace {
const QLocale portuguesDoBrasil(QLocale::Portuguese, QLocale::Brazil);
}

void portuguesNoAmbiente() {
    // LC_ALL outweighs every other variable the system may have set.
    qputenv("LC_ALL", "pt_BR.UTF-8");
    qputenv("LANGUAGE", "pt_BR:pt");
}

void portuguesNaAplicacao() {
    // Numbers written by the C library stay as the files have them, with a point.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(portuguesDoBrasil);
    // Lives as long as the program.
    static QTranslator traducaoQt;
    if (traducaoQt.load(portuguesDoBrasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traducaoQt);
}

}  // namespace brivox::ui
