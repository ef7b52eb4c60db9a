// The program's language whatever the system's: on a system set to English, Qt's file dialog (the
// real one, Qt's own widgets) shows its columns, dates, sizes and file types in Portuguese.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

#include "ui/idioma.hpp"

// Starts from an English environment, lets two brivox::ui calls switch the language, one before
// QApplication exists and one after, then checks what Qt reports and shows. The test compares the
// system and default locales first. It then opens a dialog on a temporary folder with one file and
// one subfolder, and reads headers and cells from the dialog's own model.
class TesteIdioma : public QObject {
    Q_OBJECT

private slots:
    void dialogoDeArquivosEmPortugues() {
        QCOMPARE(QLocale::system().name(), QStringLiteral("pt_BR"));
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        QFile f(pasta.filePath(QStringLiteral("prog.vid")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1500, '\x01'));
        f.close();
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("programas")));

        QFileDialog dialogo(nullptr, QStringLiteral("Abrir"), pasta.path());
        // The search below for a QFileSystemModel child needs the widget dialog; a native one has
        // no such child to rely on.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setViewMode(QFileDialog::Detail);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        auto* modelo = dialogo.findChild<QFileSystemModel*>();
        QVERIFY(modelo != nullptr);
        QModelIndex arquivo;
        // The model gathers file details in the background, so an index can be valid while its
        // cells are still empty. Waiting for the date also leaves arquivo set for the checks
        // below.
        QVERIFY(QTest::qWaitFor([&] {
            arquivo = modelo->index(pasta.filePath(QStringLiteral("prog.vid")));
            return arquivo.isValid() && !modelo->data(arquivo.siblingAtColumn(3)).toString().isEmpty();
        }));
        const auto coluna = [&](int c) { return modelo->data(arquivo.siblingAtColumn(c)).toString(); };
        QStringList cabecalhos;
        for (int c = 0; c < 4; ++c) cabecalhos << modelo->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(cabecalhos, (QStringList{"Nome", "Tamanho", "Tipo", "Data de modificação"}));
        const QDateTime quando = QFileInfo(f.fileName()).lastModified();
        // The locale is spelled out so that a wrong default cannot agree with itself.
        QCOMPARE(coluna(3), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quando, QLocale::ShortFormat));
        // 1500 / 1024 = 1.4648, shown with two decimals and a decimal comma.
        QCOMPARE(coluna(1), QStringLiteral("1,46 KiB"));
        QVERIFY2(!coluna(2).contains(QStringLiteral("unknown"), Qt::CaseInsensitive), qPrintable(coluna(2)));
        QCOMPARE(modelo->data(modelo->index(pasta.filePath(QStringLiteral("programas"))).siblingAtColumn(2)).toString(),
                 QStringLiteral("Pasta"));
    }
};

int main(int argc, char** argv) {
    // A system in English.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LANGUAGE", "en_US");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Comes after the English values, which would otherwise overwrite its effect, and before
    // QApplication, whose constructor takes up the environment's locale.
    brivox::ui::portuguesNoAmbiente();
    QApplication app(argc, argv);
    brivox::ui::portuguesNaAplicacao();
    TesteIdioma teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "idioma_teste.moc"
