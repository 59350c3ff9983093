/*
 * Paints the help picture from the widget's current size. The shapes are placed as fractions of
 * the width and height and drawn in the palette's text colour. They are then joined by blue arcs
 * and dashed lines.
 */
#include "WiFiHelpSketch.h"

#include <QPainter>

namespace {

// Radio waves leaving `from` towards `to`, drawn as three short arcs.
void Waves(QPainter &p, QPointF from, QPointF to)
{
    const QLineF line(from, to);
    const qreal angle = line.angle();
    for (int i = 1; i <= 3; ++i) {
        const qreal r = 10.0 * i;
        // QLineF::angle and drawArc both count degrees counter-clockwise from three o'clock,
        // drawArc in sixteenths. The arc spans 50 degrees centred on the direction, so a target
        // straight above gives 65 to 115 degrees at radii 10, 20 and 30.
        p.drawArc(QRectF(from.x() - r, from.y() - r, 2 * r, 2 * r), int((angle - 25) * 16), 50 * 16);
    }
}

void Caption(QPainter &p, const QRectF &below, const QString &text)
{
    // The text box reaches 40 px past each side of the shape, so a narrow shape still fits a wider
    // caption.
    p.drawText(QRectF(below.left() - 40, below.bottom() + 4, below.width() + 80, 20), Qt::AlignCenter, text);
}

} // namespace

TWiFiHelpSketch::TWiFiHelpSketch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image_WiFiHelp"));
    setAccessibleName(QStringLiteral("PC and Marivo connected to the WiFi Hotspot"));
    setMinimumSize(200, 300);
}

void TWiFiHelpSketch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor accent(0x29, 0x5A, 0xF1);
    p.setPen(QPen(ink, 2));

    const qreal w = width();
    const qreal h = height();
    // Hotspot at the top centre, the PC bottom left, the transponder bottom right.
    const QRectF router(w / 2 - 40, h * 0.12, 80, 28);
    const QRectF screen(w * 0.08, h * 0.58, w * 0.34, h * 0.18);
    const QRectF device(w * 0.62, h * 0.60, w * 0.28, h * 0.14);

    p.drawRoundedRect(router, 6, 6);
    p.drawLine(QPointF(router.left() + 14, router.top()), QPointF(router.left() + 8, router.top() - 22));
    p.drawLine(QPointF(router.right() - 14, router.top()), QPointF(router.right() - 8, router.top() - 22));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(router.left() + 20 + i * 12, router.center().y()), 3, 3);
    Caption(p, router, QStringLiteral("WiFi Hotspot"));

    p.drawRect(screen);
    const qreal standX = screen.center().x();
    p.drawLine(QPointF(standX, screen.bottom()), QPointF(standX, screen.bottom() + 12));
    p.drawLine(QPointF(standX - 20, screen.bottom() + 12), QPointF(standX + 20, screen.bottom() + 12));
    // The PC's frame is lengthened by the stand's 12 px, so its caption sits below the foot.
    Caption(p, screen.adjusted(0, 0, 0, 12), QStringLiteral("PC"));

    p.drawRoundedRect(device, 4, 4);
    p.drawLine(QPointF(device.right() - 12, device.top()), QPointF(device.right() - 12, device.top() - 40));
    p.drawRect(QRectF(device.left() + 8, device.top() + 8, device.width() * 0.4, device.height() - 16));
    Caption(p, device, QStringLiteral("Marivo"));

    p.setPen(QPen(accent, 2));
    const QPointF hub(router.center().x(), router.bottom() + 24);
    const QPointF pc(screen.center().x(), screen.top() - 6);
    const QPointF ais(device.center().x(), device.top() - 6);
    // Each link gets arcs at both of its ends, from the PC or transponder towards the hotspot and
    // back.
    Waves(p, pc, hub);
    Waves(p, ais, hub);
    Waves(p, hub, pc);
    Waves(p, hub, ais);
    QPen dashed(accent, 1, Qt::DashLine);
    p.setPen(dashed);
    p.drawLine(pc, hub);
    p.drawLine(ais, hub);
}
