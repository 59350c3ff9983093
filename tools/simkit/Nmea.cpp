/*
 * Builds and checks NMEA-style lines: Frame joins the start character, the body, '*' and
 * Checksum's two hex digits, and ParseLine reverses this, rejecting a line whose checksum is
 * wrong.
 */
#include "Nmea.h"

namespace devsim {

QString Checksum(const QString &body)
{
    unsigned sum = 0;
    for (QChar c : body)
        sum ^= c.unicode() & 0xFFu;
    return QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

QString Frame(const QString &body, QChar start)
{
    return start + body + QLatin1Char('*') + Checksum(body);
}

QString CorruptChecksum(const QString &line)
{
    const qsizetype star = line.lastIndexOf(QLatin1Char('*'));
    if (star < 0)
        return line;
    const QString good = line.mid(star + 1);
    // Flip every bit of the sum: never equal to the correct one.
    const unsigned bad = (good.toUInt(nullptr, 16) ^ 0xFFu) & 0xFFu;
    return line.left(star + 1) + QStringLiteral("%1").arg(bad, 2, 16, QLatin1Char('0')).toUpper();
}

std::optional<QStringList> ParseLine(const QString &line)
{
    const qsizetype n = line.size();
    // With '*' at n-3 and two digits after it, "$A*41" (n=5) gives the body "A", whose checksum is
    // 41.
    if (n < 4 || (line[0] != QLatin1Char('$') && line[0] != QLatin1Char('!')) ||
        line[n - 3] != QLatin1Char('*'))
        return std::nullopt;
    const QString body = line.mid(1, n - 4);
    // A second '*' inside the body is refused; the received digits are compared in upper case, so
    // "*4a" matches "4A".
    if (body.contains(QLatin1Char('*')) || Checksum(body) != line.right(2).toUpper())
        return std::nullopt;
    return body.split(QLatin1Char(','));
}

} // namespace devsim
