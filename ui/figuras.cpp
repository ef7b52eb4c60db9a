#include "ui/figuras.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace brivox::ui {

namespace {
using Desenho = std::function<void(QPainter&, qreal u)>;  // u: a sixteenth of the side

QIcon desenhada(const QString& tema, const Desenho& desenho) {
    const QIcon doTema = QIcon::fromTheme(tema);
    if (!doTema.isNull()) return doTema;
    QIcon icone;
    for (int lado : {16, 24, 32}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        desenho(g, lado / 16.0);
        icone.addPixmap(p);
    }
    return icone;
}

// A curved arrow to the left (mirrored: to the right).
void seta(QPainter& g, qreal u, bool direita) {
    if (direita) {
        g.translate(16 * u, 0);
        g.scale(-1, 1);
    }
    const QColor cor(0x2F, 0x5F, 0xB3);
    g.setPen(QPen(cor, 1.8 * u, Qt::SolidLine, Qt::RoundCap));
    QPainterPath arco;
    arco.moveTo(4 * u, 7 * u);
    arco.cubicTo(7 * u, 3 * u, 14 * u, 4 * u, 13 * u, 10 * u);
    arco.cubicTo(12.5 * u, 12 * u, 11 * u, 13 * u, 9 * u, 13.5 * u);
    g.drawPath(arco);
    g.setPen(Qt::NoPen);
    g.setBrush(cor);
    g.drawPolygon(QPolygonF({QPointF(1.5 * u, 3 * u), QPointF(7 * u, 5 * u), QPointF(2.5 * u, 9.5 * u)}));
}

void lupa(QPainter& g, qreal u) {
    g.setPen(QPen(QColor(0x40, 0x40, 0x48), 1.6 * u));
    g.setBrush(QColor(0xCF, 0xE3, 0xF7));
    g.drawEllipse(QRectF(2 * u, 2 * u, 8 * u, 8 * u));
    g.setPen(QPen(QColor(0x40, 0x40, 0x48), 2.4 * u, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(9.3 * u, 9.3 * u), QPointF(13.5 * u, 13.5 * u));
}
}  // namespace

QIcon figuraDesfazer() {
    return desenhada(QStringLiteral("edit-undo"), [](QPainter& g, qreal u) { seta(g, u, false); });
}

QIcon figuraRefazer() {
    return desenhada(QStringLiteral("edit-redo"), [](QPainter& g, qreal u) { seta(g, u, true); });
}

QIcon figuraLocalizar() { return desenhada(QStringLiteral("edit-find"), lupa); }

QIcon figuraSubstituir() {
    return desenhada(QStringLiteral("edit-find-replace"), [](QPainter& g, qreal u) {
        g.save();
        g.scale(0.75, 0.75);
        lupa(g, u);
        g.restore();
        // A pencil over the corner: the found text gets rewritten.
        g.setPen(QPen(QColor(0xC0, 0x60, 0x10), 2.2 * u, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(8 * u, 15 * u), QPointF(15 * u, 8 * u));
        g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2 * u, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(7.2 * u, 15.8 * u), QPointF(8 * u, 15 * u));
    });
}

}  // namespace brivox::ui
