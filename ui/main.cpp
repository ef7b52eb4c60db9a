// brivox: the desktop program. `brivox FILE` opens FILE at start.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <memory>
#include <string_view>

#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "ui/dialogos.hpp"
#include "ui/icone.hpp"
#include "ui/idioma.hpp"
#include "ui/principal.hpp"

namespace {

// Whether the arguments ask only for the help or the version, which answer on a terminal without a
// display: the window system is not started for them.
bool soAjudaOuVersao(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-h" || a == "--help" || a == "-?" || a == "--help-all" || a == "-v" || a == "--version") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    brivox::ui::portuguesNoAmbiente();
    const bool semJanela = soAjudaOuVersao(argc, argv);
    const std::unique_ptr<QCoreApplication> app =
        semJanela ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    // Settings and recovery copies live under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Brivox"));
    QCoreApplication::setApplicationName(QStringLiteral("Brivox Multi Assembler"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(BRIVOX_VERSAO));
    if (!semJanela) QApplication::setWindowIcon(brivox::ui::iconePrograma());

    brivox::ui::portuguesNaAplicacao();

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(
        QStringLiteral("Montador para as máquinas %1.")
            .arg(QString::fromStdString(brivox::paraUtf8(brivox::nomesMaquinas(brivox::FormaNome::exibicao, "e")))));
    opcoes.addHelpOption();
    opcoes.addVersionOption();
    opcoes.addPositionalArgument(QStringLiteral("arquivo"), QStringLiteral("Arquivo fonte a abrir."),
                                 QStringLiteral("[arquivo]"));
    opcoes.process(*app);  // --help and --version end here
    if (semJanela) return 0;
    const QStringList argumentos = opcoes.positionalArguments();
    const QString arquivo = argumentos.isEmpty() ? QString() : argumentos.first();

    brivox::ui::DialogosQt dialogos;
    brivox::ui::JanelaPrincipal janela(dialogos);
    janela.show();
    // Questions at start come over the window, once it is on the screen.
    QTimer::singleShot(0, &janela, [&janela, arquivo] { janela.inicia(arquivo); });
    return app->exec();
}
