#pragma once
// Whether a widget shows its text in a shade of a state colour. The window keeps the hue of
// green, orange or red but may darken or lighten it until it reads on the background behind it,
// so a test asks for the hue, not for the exact colour.
#include <QColor>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

inline bool TextInShadeOf(const QWidget &widget, const QColor &colour)
{
    static const QRegularExpression shown(QStringLiteral("color:\\s*(#[0-9a-fA-F]{6})"));
    const QRegularExpressionMatch match = shown.match(widget.styleSheet());
    if (!match.hasMatch())
        return false;
    const int apart = std::abs(QColor(match.captured(1)).hslHue() - colour.hslHue());
    return std::min(apart, 360 - apart) <= 6;
}
