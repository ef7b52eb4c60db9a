/*
 * Fits a window's client geometry into its screen's available area less the frame margins: size
 * first, then position, since the position limits depend on the final size.
 */
#include "ui/tela.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace brivox::ui {

void cabeNaTela(QWidget* janela) {
    QScreen* tela = QGuiApplication::screenAt(janela->geometry().center());
    if (tela == nullptr) tela = janela->screen();
    if (tela == nullptr) return;
    const QRect area = tela->availableGeometry();

    QMargins moldura(4, 30, 4, 4);
    if (janela->isVisible()) {
        const QRect f = janela->frameGeometry();
        const QRect g = janela->geometry();
        if (f != g)
            moldura = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    const QRect util = area.marginsRemoved(moldura);
    if (util.isEmpty()) return;

    QRect g = janela->geometry();
    g.setWidth(std::max(std::min(g.width(), util.width()), janela->minimumWidth()));
    g.setHeight(std::max(std::min(g.height(), util.height()), janela->minimumHeight()));
    // QRect::right() is left + width - 1, hence the + 1: with util spanning 4 to 1915, a width of
    // 600 starts at 1316 at most. When the minimum width exceeds util, the inner max keeps clamp's
    // bounds ordered and the left edge wins.
    g.moveLeft(std::clamp(g.left(), util.left(), std::max(util.left(), util.right() + 1 - g.width())));
    g.moveTop(std::clamp(g.top(), util.top(), std::max(util.top(), util.bottom() + 1 - g.height())));
    if (g != janela->geometry()) janela->setGeometry(g);
}

}  // namespace brivox::ui
