// brivox: the desktop program. `brivox FILE` opens FILE at start.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "ui/dialogos.hpp"
#include "ui/icone.hpp"
#include "ui/idioma.hpp"
#include "ui/principal.hpp"

int main(int argc, char** argv) {
    brivox::ui::portuguesNoAmbiente();
    QApplication app(argc, argv);
    // Settings and recovery copies live under these names.
    QApplication::setOrganizationName(QStringLiteral("Brivox"));
    QApplication::setApplicationName(QStringLiteral("Brivox Multi Assembler"));
    QApplication::setApplicationVersion(QString::fromUtf8(BRIVOX_VERSAO));
    QApplication::setWindowIcon(brivox::ui::iconePrograma());

    brivox::ui::portuguesNaAplicacao();

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(
        QStringLiteral("Montador para as máquinas %1.")
            .arg(QString::fromStdString(brivox::paraUtf8(brivox::nomesMaquinas(brivox::FormaNome::exibicao, "e")))));
    opcoes.addHelpOption();
    opcoes.addVersionOption();
    opcoes.addPositionalArgument(QStringLiteral("arquivo"), QStringLiteral("Arquivo fonte a abrir."),
                                 QStringLiteral("[arquivo]"));
    opcoes.process(app);
    const QStringList argumentos = opcoes.positionalArguments();
    const QString arquivo = argumentos.isEmpty() ? QString() : argumentos.first();

    brivox::ui::DialogosQt dialogos;
    brivox::ui::JanelaPrincipal janela(dialogos);
    janela.show();
    // Questions at start come over the window, once it is on the screen.
    QTimer::singleShot(0, &janela, [&janela, arquivo] { janela.inicia(arquivo); });
    return app.exec();
}
