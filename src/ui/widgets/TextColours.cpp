#include "TextColours.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

double Channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor &c)
{
    return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

} // namespace

double TextColours::ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextColours::ReadableOn(const QColor &wanted, const QColor &background)
{
    if (ContrastRatio(wanted, background) >= MinContrast)
        return wanted;
    // Away from the background: darker on a light one, lighter on a dark one. Black and white
    // reach the contrast on every background, so the walk ends.
    const bool darker = ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background);
    const float hue = wanted.hslHueF();
    const float saturation = wanted.hslSaturationF();
    float lightness = wanted.lightnessF();
    QColor shade = wanted;
    while (ContrastRatio(shade, background) < MinContrast && lightness > 0.0f && lightness < 1.0f) {
        lightness = std::clamp(lightness + (darker ? -0.01f : 0.01f), 0.0f, 1.0f);
        shade = QColor::fromHslF(hue, saturation, lightness);
    }
    return shade;
}

void TextColours::SetTextColour(QWidget &widget, const QColor &colour)
{
    if (!colour.isValid()) {
        widget.setStyleSheet(QString());
        return;
    }
    // Behind the text: the window, or the face of a tab page or box, which styles draw a shade
    // lighter than a button. Both are light or both dark, so the second step keeps the first.
    const QPalette &palette = widget.palette();
    const QColor shown = ReadableOn(ReadableOn(colour, palette.color(widget.backgroundRole())),
                                    palette.color(QPalette::Button).lighter(130));
    widget.setStyleSheet(QStringLiteral("color: %1;").arg(shown.name()));
}
