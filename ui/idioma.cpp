#include "ui/idioma.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

namespace brivox::ui {

namespace {
const QLocale portuguesDoBrasil(QLocale::Portuguese, QLocale::Brazil);

// The kinds of entry the file dialogs name, which Qt's Portuguese translation lacks (they moved to
// this context in Qt 6).
class TiposDosDialogos : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return {};
        static const struct {
            const char* ingles;
            const char* portugues;
        } tipos[] = {{"Drive", "Unidade"}, {"Folder", "Pasta"}, {"Shortcut", "Atalho"}, {"Unknown", "Desconhecido"}};
        for (const auto& t : tipos)
            if (qstrcmp(texto, t.ingles) == 0) return QString::fromUtf8(t.portugues);
        return {};
    }
};
}  // namespace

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
    static TiposDosDialogos tipos;
    QCoreApplication::installTranslator(&tipos);
}

}  // namespace brivox::ui
