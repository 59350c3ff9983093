/*
 * Paints a fixed 24-pixel mast with two pairs of waves, turned about its centre; Rock flips the
 * tilt between 0 and 25 degrees and repaints.
 */
#include "ConnectionSymbol.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal TILT = 25;
constexpr int SIZE = 24;
} // namespace

TConnectionSymbol::TConnectionSymbol(QWidget *parent) : QWidget(parent)
{
    setFixedSize(SIZE, SIZE);
}

void TConnectionSymbol::Rock()
{
    FRotation = FRotation == 0 ? TILT : 0;
    update();
}

void TConnectionSymbol::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(FRotation);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1.6, Qt::SolidLine, Qt::RoundCap));
    // A mast with two pairs of waves.
    painter.drawLine(QPointF(0, -2), QPointF(0, 10));
    painter.drawEllipse(QPointF(0, -4), 1.5, 1.5);
    for (const qreal r : {5.0, 9.0}) {
        const QRectF arc(-r, -4 - r, 2 * r, 2 * r);
        // Angles are in sixteenths of a degree: each radius draws two 90-degree arcs, from -45 to
        // 45 and from 135 to 225, right and left of the ball at (0, -4).
        painter.drawArc(arc, -45 * 16, 90 * 16);
        painter.drawArc(arc, 135 * 16, 90 * 16);
    }
}
