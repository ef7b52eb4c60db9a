/*
 * Draws the program's icon and the command pictures in code, on a grid 16 units wide scaled to the
 * pixel size asked for, so one set of coordinates serves each size. The private functions paint
 * onto transparent pixmaps, and the two public ones gather these at several sizes into a QIcon,
 * from which Qt picks the one that suits the place. For commands, a picture from the desktop theme
 * comes first and the drawing is the fallback. QPixmap needs the GUI application object, so
 * neither public function may be called before it exists.
 */
#include "ui/icone.hpp"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace brivox::ui {

namespace {
// A chip with pins on both sides and a "B" on it, at one size.
QPixmap desenhaChip(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // One unit is a sixteenth of the side: at 64 pixels u is 4, and a pin of 2 by 1 units covers 8
    // by 4 pixels.
    const qreal u = lado / 16.0;
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xB0, 0xB0, 0xB8));
    for (int i = 0; i < 4; ++i) {
        // Tops at 3.5, 6, 8.5 and 11 units. The left pins end at 2.5 and the right ones start at
        // 13.5, exactly the body's edges, so no gap shows.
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
    // Sized in pixels, not points, so the letter keeps its proportion to the chip whatever the
    // screen's resolution: 9 at side 16, 36 at side 64.
    f.setPixelSize(static_cast<int>(9 * u));
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(corpo, Qt::AlignCenter, QStringLiteral("B"));
    return p;
}
// A sheet of paper with its top right corner folded, inside r.
void folha(QPainter& g, const QRectF& r, qreal u) {
    QPainterPath p;
    // The outline uses the pen the caller has set and cuts off the top right corner by 3 units;
    // the two lines after it draw the fold. The brush stays white on return.
    p.moveTo(r.left(), r.top());
    p.lineTo(r.right() - 3 * u, r.top());
    p.lineTo(r.right(), r.top() + 3 * u);
    p.lineTo(r.right(), r.bottom());
    p.lineTo(r.left(), r.bottom());
    p.closeSubpath();
    g.setBrush(Qt::white);
    g.drawPath(p);
    g.drawLine(QPointF(r.right() - 3 * u, r.top()), QPointF(r.right() - 3 * u, r.top() + 3 * u));
    g.drawLine(QPointF(r.right() - 3 * u, r.top() + 3 * u), QPointF(r.right(), r.top() + 3 * u));
}

// A curved arrow over the top, pointing left (undo) or right (redo).
void seta(QPainter& g, qreal u, bool paraDireita) {
    g.save();
    if (paraDireita) {
        // Maps x to 16u - x, so the head's edge at 1.5 units lands at 14.5 and the same points
        // serve both arrows. The restore() at the end keeps the mirroring from later drawing.
        g.translate(16 * u, 0);
        g.scale(-1, 1);
    }
    QPainterPath arco;
    arco.moveTo(13 * u, 12 * u);
    arco.cubicTo(13 * u, 4 * u, 6 * u, 3.5 * u, 4 * u, 7 * u);
    g.setBrush(Qt::NoBrush);
    g.drawPath(arco);
    QPainterPath ponta;
    ponta.moveTo(1.5 * u, 4 * u);
    ponta.lineTo(6.5 * u, 9.5 * u);
    ponta.lineTo(1.5 * u, 10.5 * u);
    ponta.closeSubpath();
    g.setBrush(g.pen().color());
    g.drawPath(ponta);
    g.restore();
}

// A lens with the caller's pen as its rim, and a thicker handle going down and to the right. The
// handle's pen is undone on return, but the pale blue brush stays set.
void lupa(QPainter& g, qreal u, const QPointF& centro, qreal raio) {
    g.setBrush(QColor(0xD8, 0xE8, 0xFF));
    g.drawEllipse(centro, raio, raio);
    QPen cabo = g.pen();
    cabo.setWidthF(2.2 * u);
    g.save();
    g.setPen(cabo);
    // A little over cos 45° (0.707), so the handle starts on the rim: with a radius of 4.5 units
    // it begins 3.24 right of and below the centre.
    const qreal d = raio * 0.72;
    g.drawLine(centro + QPointF(d, d), centro + QPointF(d + 4 * u, d + 4 * u));
    g.restore();
}

// Paints one command's picture at one size. The pen set before the switch is the outline that the
// helpers inherit, so a case that needs another must set it before calling them.
QPixmap desenhaAcao(IconeAcao qual, int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal u = lado / 16.0;
    QPen traco(QColor(0x30, 0x30, 0x38));
    // Grows with the picture (2 pixels at side 32) but does not fall below one, where antialiasing
    // would fade the outline.
    traco.setWidthF(std::max(1.0, u));
    traco.setJoinStyle(Qt::RoundJoin);
    traco.setCapStyle(Qt::RoundCap);
    g.setPen(traco);
    switch (qual) {
    case IconeAcao::Novo: folha(g, QRectF(3 * u, 1.5 * u, 10 * u, 13 * u), u); break;
    case IconeAcao::Recortar: {
        g.setBrush(Qt::NoBrush);
        g.drawLine(QPointF(4 * u, 1 * u), QPointF(10.5 * u, 10 * u));
        g.drawLine(QPointF(12 * u, 1 * u), QPointF(5.5 * u, 10 * u));
        g.setBrush(QColor(0xC0, 0x30, 0x30));
        g.drawEllipse(QPointF(4.5 * u, 12.5 * u), 2.3 * u, 2.3 * u);
        g.drawEllipse(QPointF(11.5 * u, 12.5 * u), 2.3 * u, 2.3 * u);
        break;
    }
    case IconeAcao::Copiar:
        folha(g, QRectF(1.5 * u, 1 * u, 8.5 * u, 10 * u), u);
        // Drawn second so that its white fill hides the overlapped part of the sheet behind.
        folha(g, QRectF(6 * u, 5 * u, 8.5 * u, 10 * u), u);
        break;
    case IconeAcao::Colar:
        g.setBrush(QColor(0xB5, 0x84, 0x4B));
        g.drawRoundedRect(QRectF(2 * u, 2.5 * u, 10 * u, 12.5 * u), u, u);
        g.setBrush(QColor(0x90, 0x90, 0x98));
        g.drawRect(QRectF(4.5 * u, 1 * u, 5 * u, 3 * u));
        folha(g, QRectF(7 * u, 6 * u, 7.5 * u, 9 * u), u);
        break;
    case IconeAcao::Desfazer:
    case IconeAcao::Refazer: {
        QPen azul = traco;
        azul.setColor(QColor(0x1F, 0x5F, 0xB0));
        azul.setWidthF(1.8 * u);
        g.setPen(azul);
        // Both commands share the blue pen, and only the mirroring tells them apart; the arrowhead
        // takes its fill from the pen's colour.
        seta(g, u, qual == IconeAcao::Refazer);
        break;
    }
    case IconeAcao::Localizar: lupa(g, u, QPointF(6.5 * u, 6.5 * u), 4.5 * u); break;
    case IconeAcao::Substituir:
        folha(g, QRectF(1.5 * u, 1 * u, 9 * u, 11 * u), u);
        lupa(g, u, QPointF(9 * u, 9 * u), 3.5 * u);
        break;
    case IconeAcao::SelecionarTudo: {
        // A sheet whose lines are all under the selection's colour.
        folha(g, QRectF(3 * u, 1 * u, 10 * u, 14 * u), u);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x30, 0x78, 0xD0));
        // Bars start at 5, 7.5, 10 and 12.5 units; the last ends at 14, inside the sheet, whose
        // bottom is at 15.
        for (int i = 0; i < 4; ++i) g.drawRect(QRectF(4.5 * u, (5 + 2.5 * i) * u, 7 * u, 1.5 * u));
        break;
    }
    }
    return p;
}

// Standard icon names of the freedesktop specification, the keys by which a theme is searched. A
// new command needs a case here and one in desenhaAcao.
const char* nomeNoTema(IconeAcao qual) {
    switch (qual) {
    case IconeAcao::Novo: return "document-new";
    case IconeAcao::Recortar: return "edit-cut";
    case IconeAcao::Copiar: return "edit-copy";
    case IconeAcao::Colar: return "edit-paste";
    case IconeAcao::Desfazer: return "edit-undo";
    case IconeAcao::Refazer: return "edit-redo";
    case IconeAcao::Localizar: return "edit-find";
    case IconeAcao::Substituir: return "edit-find-replace";
    case IconeAcao::SelecionarTudo: return "edit-select-all";
    }
    return "";
}
}  // namespace

QIcon iconeAcao(IconeAcao qual) {
    QIcon desenhado;
    // The fallback is drawn even when the theme turns out to have the picture, because fromTheme
    // takes it as an argument.
    for (int lado : {16, 24, 32}) desenhado.addPixmap(desenhaAcao(qual, lado));
    return QIcon::fromTheme(QString::fromLatin1(nomeNoTema(qual)), desenhado);
}

QIcon iconePrograma() {
    QIcon icone;
    for (int lado : {16, 32, 48, 64}) icone.addPixmap(desenhaChip(lado));
    return icone;
}

}  // namespace brivox::ui
