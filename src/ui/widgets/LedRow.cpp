/*
 * Builds a column of lamps, one per kLamps entry, each a small round label with its caption beside
 * it and a glow in its on colour. Lamps are switched by index, in the order of kLamps.
 */
#include "LedRow.h"

#include "uMR_Types.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>

namespace {
struct TLampDef {
    const char *name;
    const char *caption;
    uint32_t onColour;
};
// Indexed by the numbers SetLamp takes, for example 0 is Power and 6 is Error.
const TLampDef kLamps[TLedRow::Count] = {
    {"Circle_LED_OK", "Power", ColorGood},
    {"Circle_LED_RX", "RX", ColorGood},
    {"Circle_LED_TX", "TX", ColorGood},
    {"Circle_LED_RXOnly", "Rx-Only", ColorWarning},
    {"Circle_LED_Warning", "Warning", ColorWarning},
    {"Circle_LED_SRM", "SRM", ColorWarning},
    {"Circle_LED_Error", "Error", ColorError},
    {"Circle_LED_Alert", "Alert", ColorWarning},
};

QString LampStyle(uint32_t argb)
{
    // A radius of 7 on a 14-pixel lamp makes it a circle; name() writes only the colour's RGB into
    // the style.
    return QStringLiteral("background-color: %1; border-radius: 7px;").arg(QColor::fromRgba(argb).name());
}
} // namespace

TLedRow::TLedRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Layout_LED"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < Count; ++i) {
        auto *lamp = new QLabel(this);
        lamp->setObjectName(QString::fromLatin1(kLamps[i].name));
        lamp->setFixedSize(14, 14);
        auto *glow = new QGraphicsDropShadowEffect(lamp);
        // "Circle_LED_RX" loses its first seven characters, so its effect is named
        // "GlowEffect_LED_RX".
        glow->setObjectName(QLatin1String("GlowEffect_") + QString::fromLatin1(kLamps[i].name).mid(7));
        glow->setOffset(0);
        glow->setBlurRadius(12);
        QColor c = QColor::fromRgba(kLamps[i].onColour);
        // The glow uses the on colour at 70% opacity and is enabled only while the lamp is on.
        c.setAlphaF(0.7f);
        glow->setColor(c);
        lamp->setGraphicsEffect(glow);
        FLamps[i] = lamp;
        grid->addWidget(lamp, i, 0);
        grid->addWidget(new QLabel(QString::fromLatin1(kLamps[i].caption), this), i, 1);
    }
    // Every lamp starts off, which also gives each its accessible name and tooltip.
    SetAllOff();
}

void TLedRow::SetLamp(int index, bool on)
{
    // An index outside 0 to Count-1 is ignored.
    if (index < 0 || index >= Count)
        return;
    QLabel *lamp = FLamps[index];
    lamp->setStyleSheet(LampStyle(on ? kLamps[index].onColour : ColorOff));
    lamp->graphicsEffect()->setEnabled(on);
    // The state in words as well as in colour: for a screen reader and for colour-blind eyes.
    const QString state = QString::fromLatin1(kLamps[index].caption) +
                          (on ? QStringLiteral(" lamp: on") : QStringLiteral(" lamp: off"));
    lamp->setAccessibleName(state);
    lamp->setToolTip(state);
}

void TLedRow::SetAllOff()
{
    for (int i = 0; i < Count; ++i)
        SetLamp(i, false);
}
