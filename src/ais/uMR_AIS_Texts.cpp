// Value and position texts. Positions are converted with exact integer arithmetic on the
// decimal degree text, so minutes are truncated, never rounded up to 60, and no binary
// rounding can turn 30.0000 into 29.9999.
#include "uMR_AIS_Codec.h"
#include "uMR_AIS_Position.h"

#include <QStringView>
#include <cmath>

namespace {

constexpr char16_t kDegree = u'\u00B0';

// Writes `value` with zeros in front up to `width` digits; returns the end of the text.
char16_t *putPadded(char16_t *out, uint64_t value, int width)
{
    char16_t digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < width; ++i)
        *out++ = u'0';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

// degrees, whole minutes and 1/10000 minute already split; hemisphere from `negative`.
QString dmText(bool negative, uint64_t degrees, uint64_t tenThousandthsOfMinute, bool isLon)
{
    char16_t text[48];
    char16_t *out = putPadded(text, degrees, isLon ? 3 : 2);
    *out++ = kDegree;
    *out++ = u' ';
    out = putPadded(out, tenThousandthsOfMinute / 10000, 2);
    *out++ = u'.';
    out = putPadded(out, tenThousandthsOfMinute % 10000, 4);
    *out++ = u'\'';
    *out++ = u' ';
    *out++ = isLon ? (negative ? u'W' : u'E') : (negative ? u'S' : u'N');
    return QString(reinterpret_cast<const QChar *>(text), out - text);
}

// Parses [+-]digits[.digits] (surrounding blanks allowed) and writes the text. Anything else,
// and integer parts too long to be degrees, give "n.a.".
QString degTextToDM(const QString &text, bool isLon)
{
    const QStringView s = QStringView(text).trimmed();
    qsizetype i = 0;
    bool minus = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        minus = s[i++] == u'-';
    constexpr int kMaxIntDigits = 15;
    constexpr int kMaxFracDigits = 24; // more digits cannot change a 1/10000-minute truncation
    uint64_t degrees = 0;
    int intDigits = 0;
    for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i, ++intDigits) {
        if (intDigits == kMaxIntDigits)
            return QStringLiteral("n.a.");
        degrees = degrees * 10 + (s[i].unicode() - u'0');
    }
    unsigned __int128 fraction = 0, scale = 1;
    int fracDigits = 0;
    if (i < s.size() && s[i] == u'.') {
        for (++i; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i, ++fracDigits) {
            if (fracDigits < kMaxFracDigits) {
                fraction = fraction * 10 + (s[i].unicode() - u'0');
                scale *= 10;
            }
        }
    }
    if (i != s.size() || intDigits + fracDigits == 0)
        return QStringLiteral("n.a.");
    // (number - degrees) x 60 minutes x 10000, truncated.
    const auto units = static_cast<uint64_t>(fraction * 600000u / scale);
    // "-0.000000" is zero, not negative.
    return dmText(minus && (degrees != 0 || fraction != 0), degrees, units, isLon);
}

// Integer positions go through single precision, as the displays always have; the six-decimal
// text of that single value is then converted like any degree text.
QString intPosText(int32_t value, float limit, bool isLon)
{
    const auto degrees = static_cast<float>(static_cast<long double>(value) / 600000.0L);
    if (degrees < -limit || degrees > limit)
        return QStringLiteral("n.a.");
    // A float times 10^6 is exact in long double; llroundl rounds halves away from zero.
    return AIS_MicroDegToDM(llroundl(static_cast<long double>(degrees) * 1000000.0L), isLon);
}

} // namespace

QString AIS_MicroDegToDM(int64_t microDeg, bool isLon)
{
    const bool negative = microDeg < 0;
    const uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(microDeg) : static_cast<uint64_t>(microDeg);
    // One millionth of a degree is 0.6 ten-thousandths of a minute.
    return dmText(negative, magnitude / 1000000, magnitude % 1000000 * 6 / 10, isLon);
}

QString AIS_TenthsStr(int32_t tenths)
{
    // Callers pass limited, non-negative values; a negative one still reads sensibly.
    const int64_t magnitude = tenths < 0 ? -static_cast<int64_t>(tenths) : tenths;
    QString out = tenths < 0 ? QStringLiteral("-") : QString();
    out += QString::number(magnitude / 10);
    out += u'.';
    out += QChar(static_cast<char16_t>(u'0' + magnitude % 10));
    return out;
}

QString AIS_LatDegStrToDM(const QString &degrees)
{
    return degTextToDM(degrees, false);
}

QString AIS_LonDegStrToDM(const QString &degrees)
{
    return degTextToDM(degrees, true);
}

QString AIS_LatStr(int32_t lat)
{
    return intPosText(lat, 90.0f, false);
}

QString AIS_LonStr(int32_t lon)
{
    return intPosText(lon, 180.0f, true);
}

QString AIS_COGStr(int32_t cog)
{
    return cog < AIS_COG_NA ? AIS_TenthsStr(cog) + kDegree : QStringLiteral("-");
}

QString AIS_SOGStr(int32_t sog)
{
    return sog < AIS_SOG_NA ? AIS_TenthsStr(sog) + QStringLiteral(" knots") : QStringLiteral("-");
}

QString AIS_THStr(int32_t th)
{
    return th < AIS_TH_NA ? QString::number(th) + kDegree : QStringLiteral("-");
}

QString AIS_DraughtStr(int32_t draught)
{
    return draught != 0 ? AIS_TenthsStr(draught) + QStringLiteral(" m") : QStringLiteral("-");
}

QString Seconds2MinSec(int32_t seconds)
{
    return QString::number(seconds / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
