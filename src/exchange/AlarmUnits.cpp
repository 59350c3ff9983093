/*
 * Converts between the device's alarm units and the texts the CPA and anchor pages show; each
 * parser returns an empty optional for input it cannot take.
 */
#include "AlarmUnits.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace AlarmUnits {

namespace {

// Half-to-even rounding of a finite value, or nothing when it does not fit an int32_t.
std::optional<int32_t> RoundToInt(double value)
{
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    // Negative and oversized results are refused, for example 1e10 units.
    if (!std::isfinite(rounded) || rounded < 0 || rounded > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(rounded);
}

} // namespace

QString CpaMetresText(int32_t hundredthsNM)
{
    // 1852 is metres per nautical mile, so 100 hundredths gives "1852.00".
    return QString::number(double(hundredthsNM) * 1852.0 / 100.0, 'f', 2);
}

std::optional<int32_t> CpaUnitsFromMetres(const QString &text)
{
    bool ok = false;
    // The C locale always takes "." as the separator, whatever the system's. For example, 1000
    // metres gives 1000 * 100 / 1852 = 53.996, which rounds to 54.
    const double metres = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(metres) || metres < 0)
        return std::nullopt;
    return RoundToInt(metres * 100.0 / 1852.0);
}

std::optional<int32_t> TcpaMinutes(const QString &text)
{
    bool ok = false;
    // toInt refuses fractions, so "5.5" gives nothing.
    const int32_t minutes = QLocale::c().toInt(text.trimmed(), &ok);
    if (!ok || minutes < 0)
        return std::nullopt;
    return minutes;
}

std::optional<QString> FeetText(const QString &radius)
{
    bool ok = false;
    // Uses the system locale, unlike the CPA parser; for example, 100 metres times 3.28 gives 328.
    const double metres = QLocale().toDouble(radius.trimmed(), &ok);
    if (!ok || !std::isfinite(metres))
        return std::nullopt;
    const double feet = std::nearbyint(metres * FeetPerMetre);
    return QStringLiteral("( ") + QString::number(feet, 'f', 0) + QStringLiteral(" feet )");
}

bool RadiusDigitsOnly(const QString &radius)
{
    if (radius.isEmpty())
        return false;
    // Only ASCII digits pass, so a sign, a separator or blanks make the radius invalid.
    for (QChar c : radius)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace AlarmUnits
