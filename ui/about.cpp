/*
 * Builds the whole dialog once, in the constructor: an icon beside a column of labels in a sunken
 * frame, and an OK button below. The widgets start without a parent and pass to the dialog when
 * the layouts take them in, so it destroys them with itself. Showing the box rebuilds nothing and
 * only moves it.
 */
#include "ui/about.hpp"

#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/icone.hpp"

namespace brivox::ui {

CaixaSobre::CaixaSobre(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("caixaSobre"));
    setWindowTitle(QStringLiteral("About"));

    auto* imagem = new QLabel;
    imagem->setObjectName(QStringLiteral("imagemPrograma"));
    imagem->setPixmap(iconePrograma().pixmap(64, 64));
    imagem->setAlignment(Qt::AlignTop);

    auto* produto = new QLabel(QStringLiteral("Brivox Multi Assembler"));
    produto->setObjectName(QStringLiteral("rotuloProduto"));
    QFont grande = produto->font();
    grande.setBold(true);
    // Scales the label's own size, so the name stays in proportion to the inherited font: 10
    // points become 14.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    produto->setFont(grande);
    auto* versao = new QLabel(QStringLiteral("Versão ") + QString::fromUtf8(BRIVOX_VERSAO));
    versao->setObjectName(QStringLiteral("rotuloVersao"));
    auto* direitos = new QLabel(QStringLiteral("© 2026 Equipe Brivox. Todos os direitos reservados."));
    direitos->setObjectName(QStringLiteral("rotuloDireitos"));
    auto* lancamento = new QLabel(QStringLiteral("Dezembro de 2026"));
    lancamento->setObjectName(QStringLiteral("rotuloLancamento"));

    auto* textos = new QVBoxLayout;
    textos->addWidget(produto);
    textos->addWidget(versao);
    textos->addSpacing(8);
    textos->addWidget(direitos);
    textos->addWidget(lancamento);
    // Takes up the spare height, which keeps the labels at the top, level with the top-aligned
    // image.
    textos->addStretch();

    auto* painel = new QFrame;
    painel->setFrameShape(QFrame::StyledPanel);
    painel->setFrameShadow(QFrame::Sunken);
    auto* conteudo = new QHBoxLayout(painel);
    conteudo->addWidget(imagem);
    conteudo->addSpacing(8);
    conteudo->addLayout(textos);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok);
    QPushButton* ok = botoes->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("botaoOk"));
    ok->setDefault(true);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(painel);
    tudo->addWidget(botoes, 0, Qt::AlignHCenter);
    // Ties the dialog to its size hint: it fits the texts in whatever font is in use, and the user
    // cannot resize it.
    tudo->setSizeConstraint(QLayout::SetFixedSize);
}

void CaixaSobre::showEvent(QShowEvent* e) {
    // Centred on the screen each time, as the box is created once and shown again.
    if (QScreen* tela = screen()) {
        // The frame rectangle includes the title bar, and moveCenter keeps its size. A 400x240
        // frame in an available area of 1920x1040 at the origin lands at (760, 400).
        QRect r = frameGeometry();
        r.moveCenter(tela->availableGeometry().center());
        move(r.topLeft());
    }
    QDialog::showEvent(e);
}

}  // namespace brivox::ui
