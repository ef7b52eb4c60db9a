#include "ui/icone.hpp"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace brivox::ui {

namespace {
// A chip with pins on both sides and a "B" on it, at one size.
QPixmap desenhaChip(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal u = lado / 16.0;
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xB0, 0xB0, 0xB8));
    for (int i = 0; i < 4; ++i) {
        const qreal y = u * (3.5 + 2.5 * i);
        g.drawRect(QRectF(0.5 * u, y, 2 * u, u));
        g.drawRect(QRectF(13.5 * u, y, 2 * u, u));
    }
    const QRectF corpo(2.5 * u, 1.5 * u, 11 * u, 13 * u);
    QLinearGradient grad(corpo.topLeft(), corpo.bottomRight());
    grad.setColorAt(0, QColor(0x2F, 0x5F, 0xB3));
    grad.setColorAt(1, QColor(0x13, 0x2C, 0x5E));
    g.setBrush(grad);
    g.drawRoundedRect(corpo, 1.5 * u, 1.5 * u);
    QFont f;
    f.setBold(true);
    f.setPixelSize(static_cast<int>(9 * u));
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(corpo, Qt::AlignCenter, QStringLiteral("B"));
    return p;
}
}  // namespace

QIcon iconePrograma() {
    QIcon icone;
    for (int lado : {16, 32, 48, 64}) icone.addPixmap(desenhaChip(lado));
    return icone;
}

}  // namespace brivox::ui
