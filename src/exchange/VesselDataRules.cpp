/*
 * Implements the vessel text and antenna checks. TextError tests length, then each sign against
 * Sendable, then blanks alone, returning the first message that applies. CheckAntenna tests all
 * four entries for figures before any limit.
 */
#include "VesselDataRules.h"

#include <algorithm>

namespace VesselDataRules {

bool Sendable(QChar c)
{
    if (c < QLatin1Char(' ') || c > QLatin1Char('_'))
        return false;
    return !QStringLiteral(",*$!\\^~@").contains(c);
}

QString TextError(const QString &label, const QString &text, int maxLength)
{
    // Length comes first: a 25-sign name gets only this message, whatever its signs.
    if (text.size() > maxLength)
        return QStringLiteral("%1 may hold at most %2 signs.").arg(label).arg(maxLength);
    QString bad;
    // Each refused sign is listed once, in order of first appearance: "ab a" lists "ab".
    for (QChar c : text)
        if (!Sendable(c) && !bad.contains(c))
            bad += c;
    if (!bad.isEmpty())
        return label +
               QLatin1String(" may only hold the letters A-Z, digits, blanks and the signs "
                             "\"#%&'()+-./:;<=>?[]_ (not allowed: ") +
               bad + QLatin1String(")");
    // "   " is refused, while "" passes as none.
    if (!text.isEmpty() && text.trimmed().isEmpty())
        return QStringLiteral("%1 must not be blanks alone; leave it empty for none.").arg(label);
    return QString();
}

TAntennaCheck CheckAntenna(const std::array<QString, 4> &abcd)
{
    // "-1" or " 5" fails here as NotFigures before any limit is checked.
    for (const QString &text : abcd)
        if (text.isEmpty() ||
            !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return TAntennaCheck::NotFigures;
    for (size_t i = 0; i < abcd.size(); ++i) {
        bool number = false;
        // An all-digit text too long for int fails toInt and counts as OutOfRange; C = "64"
        // exceeds its limit of 63.
        const int metres = abcd[i].toInt(&number);
        if (!number || metres > AntennaLimits[i])
            return TAntennaCheck::OutOfRange;
    }
    return TAntennaCheck::Ok;
}

} // namespace VesselDataRules
