/*
 * Turns forward and reflected power readings into transmitter and antenna texts; a zero reflected
 * reading gives no verdict, and the ratio test runs before the amplifier-failure test.
 */
#include "TxAntennaVerdict.h"

std::optional<TTxVerdict> TxAntennaVerdict(int32_t pwrFw, int32_t pwrRev, bool errorActive)
{
    if (pwrRev == 0)
        return std::nullopt;
    if (double(pwrFw) / double(pwrRev) >= 6.0 && pwrRev < 60)
        return TTxVerdict{QStringLiteral("OK"), QStringLiteral("OK")};
    if (pwrFw <= 2 && pwrRev <= 2 && errorActive)
        return TTxVerdict{QStringLiteral("PA-Fail"), QStringLiteral("-")};
    return TTxVerdict{QStringLiteral("OK"), QStringLiteral("Fail")};
}
