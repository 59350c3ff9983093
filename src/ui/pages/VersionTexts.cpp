/*
 * Turns the device's raw production date and serial number into display text, derives the WiFi
 * module's default password, and checks the reset key and PIN without touching any widget.
 */
#include "VersionTexts.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
// Enough for every serial number a device carries, and far from overflowing the sums below.
constexpr qsizetype MaxSerialDigits = 15;

QString Group(int64_t value)
{
    // Pads to at least five digits with leading zeros, e.g. 42 becomes "00042"; a wider value
    // keeps all of its digits.
    return QStringLiteral("%1").arg(value, 5, 10, QLatin1Char('0'));
}
} // namespace

QString ProductionDateText(const QString &unixTime)
{
    const QStringView digits = QStringView(unixTime).mid(2);
    if (!unixTime.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || digits.isEmpty() ||
        digits.size() > 16)
        return unixTime;
    bool hex = false;
    // The unsigned read is cast to signed, so "0x0" gives "1970-01-01 00:00:00 UTC" and
    // "0xFFFFFFFFFFFFFFFF" gives -1, that is "1969-12-31 23:59:59 UTC".
    const auto seconds = static_cast<qint64>(digits.toULongLong(&hex, 16));
    // Only the years a date-time can be written with.
    constexpr qint64 Year1 = -62135596800;
    constexpr qint64 Year9999End = 253402300799;
    if (!hex || seconds < Year1 || seconds > Year9999End)
        return unixTime;
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
}

QString SerialText(const QString &serNo)
{
    if (serNo.isEmpty())
        return QString::fromLatin1(VersionText::NoSerial);
    qsizetype first = 0;
    while (first < serNo.size() && serNo[first] == QLatin1Char('0'))
        ++first;
    // "000123" gives "123", but an all-zero "000" gives an empty string, which DefaultWifiPassword
    // then turns into "no SN!".
    return serNo.mid(first);
}

QString DefaultWifiPassword(const QString &serialText, const TWifiPasswordRule &rule)
{
    const QString none = QString::fromLatin1(VersionText::NoSerial);
    if (serialText.isEmpty() || serialText.size() > MaxSerialDigits)
        return none;
    for (const QChar c : serialText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return none;
    const int64_t s = serialText.toLongLong();
    const int64_t distance = s > rule.Reference ? s - rule.Reference : rule.Reference - s;
    // With the default rule and serial "12345": 12345 + 24680 = 37025 and 97531 − 12345 = 85186,
    // giving "3702585186".
    return Group(s + rule.Offset) + Group(distance);
}

QString ResetInputProblem(const QString &key, const QString &pin)
{
    if (pin.isEmpty())
        return QString::fromLatin1(VersionText::PinEmpty);
    if (key.isEmpty())
        return QString::fromLatin1(VersionText::NoKey);
    if (pin.size() != VersionText::PinChars)
        return QString::fromLatin1(VersionText::PinLength);
    // Only the length of the PIN is checked here; VerifyResetPIN additionally requires all four
    // characters to be decimal digits.
    return {};
}

bool VerifyResetPIN(const QString &key, const QString &pin)
{
    if (key.isEmpty() || pin.size() != VersionText::PinChars)
        return false;
    for (const QChar c : pin)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
