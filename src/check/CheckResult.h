#pragma once
// What the installation check says about one aspect of the installation: a verdict, what was
// found, the received sentences it relied on (with their UTC receive times) and what to do
// when it failed.
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

enum class TCheckVerdict { Passed, Failed, NotSeen };

// "passed", "failed", "not seen yet".
QString CheckVerdictText(TCheckVerdict verdict);

enum class TCheckId {
    Identity,     // MMSI, name, call sign and ship type as transmitted
    Dimensions,   // the antenna position A, B, C, D as transmitted
    Position,     // the transmitted position against the GNSS fix, speed and course
    PositionRate, // the spacing of the position reports
    StaticRate,   // the static data reports (both parts)
    Transmitter,  // not silent (or silent on purpose), the power amplifier
    Antenna,      // VSWR and the reflected power
    Supply,       // supply voltage at rest and while transmitting
    Gnss,         // fix, satellites, HDOP, jamming
    Alarms        // active errors and warnings
};
inline constexpr int CheckCount = 10;

// One received sentence the verdict relied on.
struct TCheckEvidence {
    QDateTime Utc;
    QString Sentence; // as received
    QString Decoded;  // what the check read from it
    bool operator==(const TCheckEvidence &) const = default;
};

struct TCheckResult {
    TCheckId Id = TCheckId::Identity;
    TCheckVerdict Verdict = TCheckVerdict::NotSeen;
    QString Finding; // what was found (or what is still awaited)
    QString Advice;  // what to do; empty unless failed
    QList<TCheckEvidence> Evidence;
};

// How many checks have each verdict, in TCheckVerdict order.
std::array<int, 3> CheckTally(const QList<TCheckResult> &results);
// "9 passed, 1 failed, 0 not seen yet".
QString CheckSummary(const QList<TCheckResult> &results);

// The check's heading, e.g. "Identity (MMSI, name, call sign, ship type)".
QString CheckTitle(TCheckId id);
// The check's name in object names and JSON, e.g. "PositionRate".
QString CheckIdName(TCheckId id);
