#pragma once
// Everything the simulator can be told on its command line.
#include <QString>
#include <QStringList>
#include <optional>

namespace devsim {

// A fault of the device's own transmissions or of its installation, for the installation check:
// another name or antenna position than configured, position reports 4 times too seldom or 6
// times too often, silenced by its hardware switch, a bad VHF antenna (reflected power and the
// VSWR alarm), no GNSS fix.
enum class OwnFault { None, Name, Dimensions, RateSlow, RateFast, Silent, Antenna, NoFix };
// The fault of an --own-fault name ("name", "dimensions", "rate-slow", "rate-fast", "silent",
// "antenna", "nofix"); none for any other text.
std::optional<OwnFault> OwnFaultOf(const QString &name);

// Misbehaviour on demand, so the tool's error paths can be exercised.
struct Faults {
    bool Silent = false;    // send nothing at all
    QStringList AnswerOnly; // answer queries of these items only (empty: all)
    QStringList Ignore;     // never answer queries of these items
    QStringList IgnoreSet;  // never apply set sentences of these items (the read-back shows the old value)
    int CorruptEvery = 0;   // every n-th line sent carries a wrong checksum (0: never)
    int DropAfter = 0;      // hang up after n received lines on one connection (0: never)
    QString DropOn;         // count only received lines that start with this text
    int DelayMs = 0;        // answer queries this late
    double FloodRate = 0;   // extra AIS lines per second on top of the scenario
    int Burst = 0;          // AIS lines sent in one go before the first answer on each connection
    OwnFault Own = OwnFault::None;
};

struct Options {
    QString ScenarioFile; // empty: the device's defaults, no traffic, no alarms
    quint32 Seed = 1;
    bool Pty = true;
    QString LinkPath; // symbolic link to the pseudo-terminal's slave
    bool Tcp = true;
    QString TcpHost = QStringLiteral("127.0.0.1");
    quint16 TcpPort = 0;        // 0: any free port
    double TcpIdleSeconds = 10; // a client silent this long gives way to a newcomer
    int HlkUdpPort = -1;        // the WiFi module's search answer on 127.0.0.1: -1 none, 0 any free port
    bool AllowRemote = false;
    double TimeScale = 1.0; // periodic reports run this many times faster
    QString StorePath;      // the device's flash: saved settings survive restarts here
    bool Trace = false;
    QString TraceFile;    // empty: trace to stderr
    bool Quiet = false;   // no event notes on stderr
    double QuitAfter = 0; // seconds of real time, 0: run until stopped
    QString ReplayFile;   // a recorded session to play back instead of the simulated device
    Faults Fault;
};

// Parses the program's arguments (the first is the program name). Returns false with an error
// text, or with an empty error text and `helpText` filled when --help was asked for.
bool ParseCommandLine(const QStringList &args, Options &options, QString *error, QString *helpText);

} // namespace devsim
