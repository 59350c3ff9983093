#include "CheckResult.h"

QString CheckVerdictText(TCheckVerdict verdict)
{
    switch (verdict) {
    case TCheckVerdict::Passed: return QStringLiteral("passed");
    case TCheckVerdict::Failed: return QStringLiteral("failed");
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
    return {};
}
