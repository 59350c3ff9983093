#pragma once
// Everything the device sends without being asked, one simulated second at a time: the LED and
// ADC reports, alarms and texts, GNSS sentences and AIS traffic.
#include "AisEncoder.h"
#include "Scenario.h"
#include "SimOptions.h"

#include <QDateTime>
#include <random>
#include <vector>

namespace devsim {

enum class OutputKind {
    Status, // LED and ADC reports
    Alarm,  // ALR and TXT
    Gnss,   // GNSS sentences; Level tells which output setting carries them
    Ais     // !AIVDM and !AIVDO
};

struct Output {
    OutputKind Kind;
    QString Line;
    int Level = 0; // Gnss: 1 RMC, 2 GLL/GGA/GSA/GSV, 3 ZDA and the receiver monitor
};

class Reports {
public:
    // `ownFault` changes the own transmissions or the installation from the start (see OwnFault).
    Reports(Device &device, Scenario scenario, quint32 seed, OwnFault ownFault = OwnFault::None);

    // Moves the world on by one second and returns what the device sends in that second.
    std::vector<Output> Tick();
    // `count` extra received AIS lines (fault injection: flooding).
    std::vector<Output> Flood(int count);

    QDateTime Now() const { return FStart.addSecs(FSecond); }

private:
    void AddStatus(std::vector<Output> &out);
    void AddEvents(std::vector<Output> &out);
    // The GNSS changes the scenario makes at this second.
    void ApplyGnssChanges();
    void AddGnss(std::vector<Output> &out);
    void AddTraffic(std::vector<Output> &out, bool &received);
    void AddOwn(std::vector<Output> &out, bool &sent);
    void ApplyOwnFault();
    void AddMessage(std::vector<Output> &out, const QString &talker, const BitWriter &message);
    PositionReport ReportOf(const Vessel &v) const;
    StaticData StaticOf(const Vessel &v) const;

    Device &FDevice;
    Scenario FScenario;
    OwnFault FOwnFault;
    std::mt19937 FRandom;
    QDateTime FStart;
    int FSecond = 0;
    int FChannel = 0;  // alternates A and B
    int FSequence = 0; // sequential message identifier of multi-sentence messages
    size_t FFlood = 0; // next vessel to repeat when flooding
};

} // namespace devsim
