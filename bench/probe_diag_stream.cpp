// Probe: the tool connected to svox_devsim over its pseudo-terminal with the Diagnostics Status
// tab shown, while the simulator streams what a transponder sends at 38400 baud: lamp and ADC
// reports, GNSS sentences, its own and received AIS messages, and an alarm and a text. Reports
// the lines per second that reached the window and the processor time the user-interface
// thread spent per second of real time (the thread's own CPU clock). Before that it connects
// and disconnects a few times, at different moments of the device's one-second report cycle,
// and reports how long each read-out took.
//   probe_diag_stream [--seconds 30] [--ais 40] [--connects 6] [--devsim PATH]
// Loopback only: the simulator listens on 127.0.0.1, the tool runs with SVOX_LOOPBACK=1.
#include "DevSimProcess.h"
#include "MainFormProbe.h"
#include "ProbeOptions.h"
#include "Unit_Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Processor time of the calling thread, in milliseconds.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A device with a full sky, a few vessels, an alarm and a text that come and go.
constexpr auto kScenario = R"({
  "gnss": {"fix": true, "lat": 54.38, "lon": 10.16, "sog": 4.5, "cog": 20.0},
  "vessels": [
    {"mmsi": 235071234, "class": "A", "name": "BALTIC TRADER", "lat": 54.41, "lon": 10.21, "sog": 12.5,
     "cog": 65, "period": 2},
    {"mmsi": 219012345, "class": "A", "name": "NORDIC TANKER", "lat": 54.47, "lon": 10.30, "sog": 9.8,
     "cog": 205, "period": 2},
    {"mmsi": 211998877, "class": "B", "name": "SEA OTTER", "lat": 54.39, "lon": 10.19, "sog": 5.5,
     "cog": 140, "period": 3}
  ],
  "own": {"position_period": 3},
  "alarms": [{"id": "002", "text": "VSWR of antenna out of range", "from": 5, "to": 20, "repeat": 5,
              "cycle": 30, "lamp": "error"}],
  "texts": [{"id": "021", "text": "External GNSS not available", "from": 10, "to": 25, "repeat": 5,
             "cycle": 30, "lamp": "warning"}]
})";

} // namespace

int main(int argc, char *argv[])
{
    PrepareProbeEnvironment();
    QApplication app(argc, argv);

    const TProbeOptions options(app.arguments());
    const int seconds = options.Int("--seconds", 30, 1, 3600);
    const int connects = options.Int("--connects", 6, 1, 100);
    // Extra received AIS lines per second on top of the scenario.
    const double ais = options.Real("--ais", 40, 0.0, 1000.0);
    const QString devsim = options.Devsim();

    QTemporaryDir dir;
    QFile scenario(dir.filePath(QStringLiteral("scenario.json")));
    if (!scenario.open(QIODevice::WriteOnly) || scenario.write(kScenario) < 0)
        return 1;
    scenario.close();
    TDevSimProcess sim(devsim);
    QStringList simArgs = {QStringLiteral("--scenario"), scenario.fileName()};
    if (ais > 0)
        simArgs << QStringLiteral("--flood") << QString::number(ais);
    if (!sim.Start(simArgs)) {
        std::fprintf(stderr, "probe: %s\n", qPrintable(sim.Error()));
        return 1;
    }
    const QString pty = sim.PtyPath();

    TProgram program(TMainFormOptions{TTiming{}, dir.filePath(QStringLiteral("state.fds"))});
    TMainForm &window = program.Window();
    window.show();
    window.findChild<QPushButton *>(QStringLiteral("Button_Connection"))->click();
    window.SelectComPort(pty);
    auto *connectSwitch = window.findChild<QPushButton *>(QStringLiteral("Rectangle_Connect"));
    qint64 total = 0;
    for (int i = 0; i < connects; ++i) {
        if (i > 0) {
            connectSwitch->click(); // disconnect, with the closing sentences
            while (window.ConnectionState() != TConnectionState::csDisconnected)
                Wait(10);
            Wait(500 + 170 * i % 1000); // another moment of the report cycle
        }
        connectSwitch->click();
        QElapsedTimer connecting;
        connecting.start();
        while (window.ConnectionState() != TConnectionState::csConnected && connecting.elapsed() < 60000)
            Wait(5);
        if (window.ConnectionState() != TConnectionState::csConnected) {
            std::fprintf(stderr, "probe: no connection to the simulator\n");
            return 1;
        }
        total += connecting.elapsed();
        std::printf("probe_diag_stream: connected after %lld ms\n",
                    static_cast<long long>(connecting.elapsed()));
    }
    std::printf("probe_diag_stream: read-out %.0f ms on average over %d connects\n", double(total) / connects,
                connects);
    Wait(3000); // the page re-read after the read-out
    auto *diagnostics = window.findChild<QPushButton *>(QStringLiteral("Button_Diagnostics"));
    diagnostics->click();
    if (window.CurrentPage().Main != TMainPage::Diagnostics) {
        std::fprintf(stderr, "probe: the Diagnostics page did not open\n");
        return 1;
    }
    Wait(1000);

    const TMainFormProbe parts(program);
    const qint64 handed0 = parts.UsbLink().LinesHandedOver();
    const double cpu0 = ThreadCpuMs();
    QElapsedTimer wall;
    wall.start();
    Wait(seconds * 1000);
    const double cpu = ThreadCpuMs() - cpu0;
    const double elapsed = double(wall.elapsed());
    const qint64 handed = parts.UsbLink().LinesHandedOver() - handed0;

    sim.Stop();

    std::printf("probe_diag_stream: %d s on the Diagnostics Status tab\n", seconds);
    std::printf("  lines read:                   %lld (%.0f/s)\n", static_cast<long long>(handed),
                double(handed) * 1000.0 / elapsed);
    std::printf("  user-interface thread busy:   %.0f ms of %.0f ms (%.2f %% of one core)\n", cpu, elapsed,
                100.0 * cpu / elapsed);
    std::printf("  per line:                     %.1f us\n",
                handed > 0 ? cpu * 1000.0 / double(handed) : 0.0);
    return 0;
}
