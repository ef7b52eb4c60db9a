/*
 * Builds the icon of each editing command from the desktop theme when it has one of that name, and
 * otherwise paints it. The public functions pair a theme name with a drawing routine and hand both
 * to one helper, which runs the routine once per size. Coordinates are on a 16 by 16 grid and get
 * multiplied by u, so one routine serves each size. Nothing is kept between calls: the caller gets
 * a newly built icon.
 */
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
    // Painted anew at each size instead of scaled, so lines keep their proportions: u is 1, 1.5
    // and 2. Dividing by 16.0 matters, as whole-number division would give 1 for side 24.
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
    // Mirroring sends x to 16u - x, so the tip at 1.5u lands at 14.5u. The transform stays on the
    // painter afterwards: whatever a caller draws next is mirrored too.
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
    // The head goes on without an outline, over the arc's start at (4, 7), which lies inside the
    // triangle, so the round line end does not show.
    g.setPen(Qt::NoPen);
    g.setBrush(cor);
    g.drawPolygon(QPolygonF({QPointF(1.5 * u, 3 * u), QPointF(7 * u, 5 * u), QPointF(2.5 * u, 9.5 * u)}));
}

// A sheet of paper with a folded corner and lines of text.
void folha(QPainter& g, qreal u, QRectF r) {
    const qreal d = 3 * u;
    QPainterPath p;
    p.moveTo(r.topLeft());
    p.lineTo(r.right() - d, r.top());
    p.lineTo(r.right(), r.top() + d);
    p.lineTo(r.bottomRight());
    p.lineTo(r.bottomLeft());
    p.closeSubpath();
    g.setPen(QPen(QColor(0x50, 0x50, 0x58), 1.0 * u));
    g.setBrush(Qt::white);
    g.drawPath(p);
    g.setPen(QPen(QColor(0x8A, 0x9A, 0xB8), 0.9 * u));
    // The last line stays more than 1.5u above the bottom edge. With top 1.5 and height 10 the
    // limit is 10, which gives lines at 5, 7 and 9.
    for (qreal y = r.top() + 3.5 * u; y < r.bottom() - 1.5 * u; y += 2 * u)
        g.drawLine(QPointF(r.left() + 1.5 * u, y), QPointF(r.right() - 1.5 * u, y));
}

void lupa(QPainter& g, qreal u) {
    g.setPen(QPen(QColor(0x40, 0x40, 0x48), 1.6 * u));
    g.setBrush(QColor(0xCF, 0xE3, 0xF7));
    g.drawEllipse(QRectF(2 * u, 2 * u, 8 * u, 8 * u));
    g.setPen(QPen(QColor(0x40, 0x40, 0x48), 2.4 * u, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(9.3 * u, 9.3 * u), QPointF(13.5 * u, 13.5 * u));
}
}  // namespace

QIcon figuraRecortar() {
    return desenhada(QStringLiteral("edit-cut"), [](QPainter& g, qreal u) {
        g.setPen(QPen(QColor(0x40, 0x40, 0x48), 1.5 * u, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(4 * u, 1.5 * u), QPointF(10.5 * u, 10.5 * u));
        g.drawLine(QPointF(12 * u, 1.5 * u), QPointF(5.5 * u, 10.5 * u));
        g.setPen(QPen(QColor(0xC0, 0x30, 0x30), 1.6 * u));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QPointF(4.5 * u, 12.5 * u), 2.5 * u, 2.5 * u);
        g.drawEllipse(QPointF(11.5 * u, 12.5 * u), 2.5 * u, 2.5 * u);
    });
}

QIcon figuraCopiar() {
    return desenhada(QStringLiteral("edit-copy"), [](QPainter& g, qreal u) {
        folha(g, u, QRectF(1.5 * u, 1.5 * u, 8.5 * u, 10 * u));
        // Drawn second, since the sheet's white fill has to cover the corner of the one behind.
        folha(g, u, QRectF(6 * u, 4.5 * u, 8.5 * u, 10 * u));
    });
}

QIcon figuraColar() {
    return desenhada(QStringLiteral("edit-paste"), [](QPainter& g, qreal u) {
        g.setPen(QPen(QColor(0x6B, 0x4A, 0x22), 1.0 * u));
        g.setBrush(QColor(0xC8, 0x96, 0x5A));
        g.drawRoundedRect(QRectF(1.5 * u, 2.5 * u, 10 * u, 12.5 * u), 1.2 * u, 1.2 * u);
        g.setBrush(QColor(0x90, 0x90, 0x98));
        g.drawRect(QRectF(4 * u, 1 * u, 5 * u, 3 * u));
        folha(g, u, QRectF(6 * u, 5.5 * u, 8.5 * u, 9.5 * u));
    });
}

QIcon figuraDesfazer() {
    return desenhada(QStringLiteral("edit-undo"), [](QPainter& g, qreal u) { seta(g, u, false); });
}

QIcon figuraRefazer() {
    return desenhada(QStringLiteral("edit-redo"), [](QPainter& g, qreal u) { seta(g, u, true); });
}

QIcon figuraLocalizar() { return desenhada(QStringLiteral("edit-find"), lupa); }

QIcon figuraSubstituir() {
    return desenhada(QStringLiteral("edit-find-replace"), [](QPainter& g, qreal u) {
        // The glass shrinks to three quarters, its handle ending near 10 instead of 13.5, which
        // leaves room for the pencil. Without the restore the pencil would shrink as well.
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
