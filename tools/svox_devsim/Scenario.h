#pragma once
// What the simulated device reports besides its settings: readings, its own GNSS position,
// the vessels around it, and the alarms and texts it raises. Read from a JSON file.
#include "Device.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace devsim {

// Position in degrees (north and east positive), speed in knots, course and heading in degrees.
struct Motion {
    double Lat = 0;
    double Lon = 0;
    double Sog = 0;
    double Cog = 0;
    int Heading = 511; // 511: not available

    // Dead reckoning over `seconds` on a flat earth, good enough for a few miles.
    void Advance(double seconds);
};

struct Satellite {
    int Prn = 0;
    int Elevation = 0;
    int Azimuth = 0;
    int Snr = 0;
};

enum class VesselKind { ClassA, ClassB, Sart };

struct Vessel {
    VesselKind Kind = VesselKind::ClassA;
    quint32 Mmsi = 0;
    QString Name;
    QString CallSign;
    QString Destination;
    int ShipType = 0;
    int NavStatus = 0;
    quint32 Imo = 0;
    int A = 0, B = 0, C = 0, D = 0; // bow, stern, port, starboard of the position reference, metres
    int Draught = 0;                // 1/10 metre
    Motion Move;
    int Period = 10; // seconds between position reports
};

// An alarm (ALR) or text (TXT) the device raises from `From` to `To` (seconds of scenario time;
// To < 0: for ever), repeated every `Repeat` seconds; with `Cycle` > 0 the pattern restarts
// every `Cycle` seconds. While active it may light a lamp and change the transmitter's power
// readings (an antenna fault reflects power: the VSWR alarm and the ADC report agree).
struct Event {
    QString Id;
    QString Text;
    int From = 0;
    int To = -1;
    int Repeat = 10;
    int Cycle = 0;
    std::optional<LedBit> Lamp;
    std::optional<int> PwrFw; // raw counts while active
    std::optional<int> PwrRev;

    bool ActiveAt(int second) const;
    bool RaisedAt(int second) const;  // a report "active" goes out at this second
    bool ClearedAt(int second) const; // the report "no longer active" goes out at this second
};

// The receiver's interference monitor state, as the monitor report's flag bits 2 and 3 carry it.
enum class Jamming { Unknown = 0, Ok = 1, Warning = 2, Critical = 3 };

// A change of the GNSS receiver's state at second `At` of scenario time: the fix comes or goes,
// another sky, a jamming level (with its CW jamming reading). Unset parts stay as they were.
struct GnssChange {
    int At = 0;
    std::optional<bool> Fix;
    std::optional<std::vector<Satellite>> Satellites;
    std::optional<Jamming> Level;
    std::optional<int> CwJamming;
};

struct Scenario {
    std::optional<QDateTime> StartUtc; // empty: the clock of the computer
    nlohmann::json Config = nlohmann::json::object();
    QString FactoryPin;
    Diagnostics Diag;
    bool GnssFix = true;
    Motion Own{54.3233, 10.1394, 0, 0, 511};
    std::vector<Satellite> Satellites{{2, 61, 75, 44},  {5, 43, 290, 41},  {7, 22, 142, 36},
                                      {9, 15, 318, 30}, {13, 70, 202, 46}, {15, 33, 51, 39},
                                      {20, 9, 110, 24}, {30, 27, 255, 35}};
    QString Pdop = QStringLiteral("1.8"), Hdop = QStringLiteral("0.9"), Vdop = QStringLiteral("1.5");
    int OwnPeriod = 30;       // own class-B position report (18), seconds
    int OwnStaticPeriod = 60; // own static data (24A, 24B)
    int OwnLongRange = 180;   // own long-range report (27) while long-range AIS is on
    std::vector<Vessel> Vessels;
    std::vector<Event> Alarms;
    std::vector<Event> Texts;
    std::vector<GnssChange> GnssChanges; // in the order of the file
};

// Throws std::runtime_error with a readable reason.
Scenario ParseScenario(const nlohmann::json &root);
Scenario LoadScenario(const QString &path);

} // namespace devsim
