/*
 * Paints a check box as a rounded track with a round white knob and an ON or OFF word, all sized
 * from the widget's own rectangle. The checked state picks the track colour, the knob's side and
 * the word; a disabled switch gets a paler track.
 */
#include "OnOffSwitch.h"

#include "uMR_Types.h"

#include <QPainter>

namespace {
const QColor kOffTrack(0x9E, 0x9E, 0x9E);
constexpr int kDisabledAlpha = 110;
} // namespace

TOnOffSwitch::TOnOffSwitch(QWidget *parent) : QCheckBox(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TOnOffSwitch::sizeHint() const
{
    return {56, 26};
}

void TOnOffSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    QColor fill = on ? QColor::fromRgba(ColorGood) : kOffTrack;
    if (!isEnabled())
        fill.setAlpha(kDisabledAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    // The knob is two pixels short of the track on each side: with the 26-pixel hint the track is
    // 24 high, its radius 12, the knob 20.
    const qreal knobSize = track.height() - 4;
    QRectF knob(0, 0, knobSize, knobSize);
    knob.moveCenter({on ? track.right() - radius : track.left() + radius, track.center().y()});
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);

    // The word sits on the side the knob has left.
    QRectF words = track;
    if (on)
        words.setRight(knob.left());
    else
        words.setLeft(knob.right());
    QFont small = font();
    small.setBold(true);
    // A font set in pixels reports no point size, so it keeps its size here rather than taking a
    // negative one.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.75);
    painter.setFont(small);
    painter.setPen(Qt::white);
    painter.drawText(words, Qt::AlignCenter, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}
