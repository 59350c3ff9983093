#pragma once
// Texts in a state colour (green good, orange warning, red error, blue active) that stay
// readable whatever the palette: the colour is shown as given where it reaches the contrast of
// body text on the background behind it, otherwise as the nearest darker (light background) or
// lighter (dark background) shade of the same hue. Orange on a light window, or red on a dark
// one, would otherwise be hard to read for exactly the texts that matter.
#include <QColor>

class QWidget;

namespace TextColours {

// The least contrast of body text against its background (WCAG level AA).
inline constexpr double MinContrast = 4.5;

// The contrast ratio of two colours as WCAG defines it, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &a, const QColor &b);
// `wanted`, or the shade of its hue nearest to it that reaches MinContrast on `background`.
QColor ReadableOn(const QColor &wanted, const QColor &background);
// Shows the widget's text in `colour`, made readable on the widget's own background; an invalid
// colour gives the widget back the palette's text colour.
void SetTextColour(QWidget &widget, const QColor &colour);

} // namespace TextColours
