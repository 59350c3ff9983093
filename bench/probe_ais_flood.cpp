// Probe: the tool connected to svox_devsim over its pseudo-terminal while the simulator floods
// AIS lines. Reports how many lines reached the window, how many found no slot in the
// dispatcher's task table, and the longest stall of the user-interface thread.
//   probe_ais_flood [--seconds 60] [--rate 500] [--devsim PATH] [--pool THREADS]
// Loopback only: the simulator listens on 127.0.0.1, the tool runs with SVOX_LOOPBACK=1.
#include "DevSimProcess.h"
#include "MainFormProbe.h"
#include "ProbeOptions.h"
#include "Unit_Main.h"
#include "uMR_LineDispatcher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

qint64 SlotsUsed(const TLineDispatcher &d)
{
    qint64 sum = 0;
    for (int32_t use : d.FThreadUse())
        sum += use;
    return sum;
}

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

qint64 CountSentAis(const QString &trace)
{
    QFile file(trace);
    qint64 n = 0;
    if (file.open(QIODevice::ReadOnly))
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            if (line.contains(" > !AIVD"))
                ++n;
        }
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    PrepareProbeEnvironment();
    QApplication app(argc, argv);

    const TProbeOptions options(app.arguments());
    const int seconds = options.Int("--seconds", 60, 1, 3600);
    const double rate = options.Real("--rate", 500, 1.0, 20000.0);
    const QString devsim = options.Devsim();
    // The shared pool's size; default: one thread per core.
    const int pool = options.Int("--pool", 0, 0, 64);
    if (pool > 0)
        QThreadPool::globalInstance()->setMaxThreadCount(pool);

    QTemporaryDir dir;
    TDevSimProcess sim(devsim);
    // The flood runs from the start, as a busy AIS channel would during the read-out too.
    if (!sim.Start({QStringLiteral("--flood"), QString::number(rate)})) {
        std::fprintf(stderr, "probe: %s\n", qPrintable(sim.Error()));
        return 1;
    }
    const QString pty = sim.PtyPath();

    TProgram program(TMainFormOptions{TTiming{}, dir.filePath(QStringLiteral("state.fds"))});
    TMainForm &window = program.Window();
    window.show();
    window.findChild<QPushButton *>(QStringLiteral("Button_Connection"))->click();
    window.SelectComPort(pty);
    window.findChild<QPushButton *>(QStringLiteral("Rectangle_Connect"))->click();
    QElapsedTimer connecting;
    connecting.start();
    while (window.ConnectionState() != TConnectionState::csConnected && connecting.elapsed() < 60000)
        Wait(50);
    if (window.ConnectionState() != TConnectionState::csConnected) {
        std::fprintf(stderr, "probe: no connection to the simulator under the flood\n");
        return 1;
    }
    std::printf("probe_ais_flood: connected under the flood after %lld ms\n",
                static_cast<long long>(connecting.elapsed()));
    Wait(3000); // the page re-read after the read-out

    const TMainFormProbe parts(program);
    const qint64 handed0 = parts.UsbLink().LinesHandedOver();
    const qint64 slots0 = SlotsUsed(parts.Dispatcher());
    // The user-interface thread's heartbeat: the longest gap between two 5 ms ticks.
    QElapsedTimer beat;
    beat.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = beat.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    heartbeat.start(5);
    Wait(seconds * 1000);
    heartbeat.stop();
    const qint64 handed = parts.UsbLink().LinesHandedOver() - handed0;
    const qint64 given = SlotsUsed(parts.Dispatcher()) - slots0;

    sim.Stop();
    Wait(500); // what was still in the terminal
    // Over the whole connection: the AIS lines the simulator wrote against every line the tool
    // read (which includes the read-out replies, so it may only be higher).
    const qint64 handedTotal = parts.UsbLink().LinesHandedOver();
    const qint64 sentAis = CountSentAis(sim.TracePath());

    std::printf("probe_ais_flood: %d s at %.0f AIS lines/s, %d pool threads\n", seconds, rate,
                QThreadPool::globalInstance()->maxThreadCount());
    std::printf("  lines handed to the dispatcher: %lld (%.0f/s)\n", static_cast<long long>(handed),
                double(handed) / seconds);
    std::printf("  lines that got a task slot:     %lld\n", static_cast<long long>(given));
    std::printf("  lines lost to the slot table:   %lld\n", static_cast<long long>(handed - given));
    std::printf("  AIS lines the simulator wrote:  %lld; lines the tool read: %lld\n",
                static_cast<long long>(sentAis), static_cast<long long>(handedTotal));
    std::printf("  longest user-interface stall:   %lld ms (5 ms heartbeat)\n",
                static_cast<long long>(longest));
    return 0;
}
