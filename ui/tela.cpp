#include "ui/tela.hpp"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace brivox::ui {

namespace {
QMargins moldura(const QWidget* janela) {
    return {janela->geometry().left() - janela->frameGeometry().left(),
            janela->geometry().top() - janela->frameGeometry().top(),
            janela->frameGeometry().right() - janela->geometry().right(),
            janela->frameGeometry().bottom() - janela->geometry().bottom()};
}
}  // namespace

void cabeNaTela(QWidget* janela) {
    const QScreen* tela = janela->screen();
    if (tela == nullptr) return;
    const QRect area = tela->availableGeometry();
    QMargins m = moldura(janela);
    if (m.isNull() && janela->parentWidget() != nullptr) m = moldura(janela->parentWidget()->window());
    if (m.isNull()) m = QMargins(0, janela->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, janela), 0, 0);

    const QRect util = area.marginsRemoved(m);  // where the client area may lie
    QRect g = janela->geometry();
    g.setSize(g.size().boundedTo(util.size()).expandedTo(janela->minimumSize()));
    g.moveLeft(std::clamp(g.left(), util.left(), std::max(util.left(), util.right() - g.width() + 1)));
    g.moveTop(std::clamp(g.top(), util.top(), std::max(util.top(), util.bottom() - g.height() + 1)));
    if (g != janela->geometry()) janela->setGeometry(g);
}

}  // namespace brivox::ui
