/*
 * Turns the installation check's verdicts and check ids into the words shown to the operator and
 * used in object names and JSON. It also counts how many results have each verdict.
 */
#include "CheckResult.h"

QString CheckVerdictText(TCheckVerdict verdict)
{
    switch (verdict) {
    case TCheckVerdict::Passed: return QStringLiteral("passed");
    case TCheckVerdict::Failed: return QStringLiteral("failed");
    // NotSeen breaks out so that it shares the final return with any value outside the enum.
    case TCheckVerdict::NotSeen: break;
    }
    return QStringLiteral("not seen yet");
}

QString CheckTitle(TCheckId id)
{
    switch (id) {
    case TCheckId::Identity: return QStringLiteral("Identity (MMSI, name, call sign, ship type)");
    case TCheckId::Dimensions: return QStringLiteral("Antenna position (A, B, C, D)");
    case TCheckId::Position: return QStringLiteral("Position, speed and course");
    case TCheckId::PositionRate: return QStringLiteral("Position report rate");
    case TCheckId::StaticRate: return QStringLiteral("Static data reports");
    case TCheckId::Transmitter: return QStringLiteral("Transmitter");
    case TCheckId::Antenna: return QStringLiteral("VHF antenna (VSWR)");
    case TCheckId::Supply: return QStringLiteral("Supply voltage");
    case TCheckId::Gnss: return QStringLiteral("GNSS reception");
    case TCheckId::Alarms: return QStringLiteral("Errors and warnings");
    }
    // A value outside TCheckId gets an empty title.
    return {};
}

QString CheckIdName(TCheckId id)
{
    // The array is indexed by the enum's value, so its order must follow the declaration of
    // TCheckId, which has CheckCount entries.
    static const char *const kNames[CheckCount] = {"Identity",   "Dimensions",  "Position", "PositionRate",
                                                   "StaticRate", "Transmitter", "Antenna",  "Supply",
                                                   "Gnss",       "Alarms"};
    const int i = int(id);
    // An index outside 0..CheckCount-1 gives an empty name instead of reading past the array.
    return i >= 0 && i < CheckCount ? QString::fromLatin1(kNames[i]) : QString();
}

std::array<int, 3> CheckTally(const QList<TCheckResult> &results)
{
    std::array<int, 3> counts{};
    for (const TCheckResult &r : results)
        ++counts[size_t(r.Verdict)];
    return counts;
}

QString CheckSummary(const QList<TCheckResult> &results)
{
    const std::array<int, 3> counts = CheckTally(results);
    return QStringLiteral("%1 passed, %2 failed, %3 not seen yet")
        .arg(counts[0])
        .arg(counts[1])
        .arg(counts[2]);
}
