// The line dispatcher under a burst of received lines: what the user-interface thread spends
// per line (quick classification, slot search, task start), and the throughput of the whole
// path through the eight task slots (decode on the pool, display step back on the
// user-interface thread). Goal: the eight slots carry a burst of >= 10,000 configuration
// replies per second, far above what a 38400 baud link can deliver (~100 lines/s).
#include "NullExchange.h"
#include "Unit_SVOX.h"
#include "uMR_ExchangeIntf.h"
#include "uMR_LineDispatcher.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_ScanSequencer.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "bench_exchange";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// The interfaces page's replies, as the device sends them after a re-read.
std::vector<QString> ReplyBurst()
{
    std::vector<QString> lines;
    for (const char *body :
         {"PMRV,RES,NMEA1,1,0,1,0,1,1,0", "PMRV,RES,NMEA2,0,1,0,0,1,1,0", "PMRV,RES,MUX,2,1,1,0,1,1,0",
          "PMRV,RES,USB,1,1,1,1,0", "PMRV,RES,WIFI_CONF,1,1,1,1,1,0", "PMRV,RES,AIS_CONF,1,1,0,1,1,1,0",
          "PMRV,RES,NDFILT,65535,9,2", "PMRV,RES,ALM,0"})
        lines.push_back(NMEA_BuildSentence(QString::fromLatin1(body)));
    return lines;
}

struct TBenchRig {
    TBenchRig()
        : Seq(Link, Window, Settings),
          Disp(TLineDispatcher::TWiring{Seq, Link, Window, NullTasks(), Settings})
    {
        // The dispatcher routes as on the interfaces page once connected.
        Window.SetCurrentPage({TMainPage::Setup, int(TSetupPage::Interfaces)});
        Window.SetPRVX_Connected(true);
        QObject::connect(&Disp, &TLineDispatcher::ReplyDecoded, [this] { ++Shown; });
    }
    NullLink Link;
    TExchangeWindow Window;
    TSVOX_Setting Settings;
    TScanSequencer Seq;
    TLineDispatcher Disp;
    int64_t Shown = 0; // display steps
};

// Every line is delivered: lines that find all slots busy wait in the dispatcher's queue; only
// when that queue is full does the loop let the pool catch up and hand the line over again.
void BM_ReplyBurstThroughSlots(benchmark::State &state)
{
    App();
    TBenchRig rig;
    const std::vector<QString> lines = ReplyBurst();
    int64_t sent = 0;
    for (auto _ : state) {
        for (const QString &line : lines) {
            rig.Disp.DispatchLine(line);
            while (rig.Disp.ThreadOverflow()) {
                QCoreApplication::processEvents();
                rig.Disp.DispatchLine(line);
            }
        }
        sent += static_cast<int64_t>(lines.size());
    }
    while (rig.Shown < sent)
        QCoreApplication::processEvents();
    rig.Seq.Timer_Scan().stop();
    state.SetItemsProcessed(sent);
}
BENCHMARK(BM_ReplyBurstThroughSlots)->UseRealTime();

// The user-interface thread's share: slot search, quick classification and starting a task
// on a line that goes to a foreign handler (an AIS line).
void BM_DispatchLineOnUiThread(benchmark::State &state)
{
    App();
    TBenchRig rig;
    const QString line = QStringLiteral("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*5C");
    for (auto _ : state) {
        rig.Disp.DispatchLine(line);
        if (rig.Disp.ThreadOverflow()) {
            state.PauseTiming();
            QThreadPool::globalInstance()->waitForDone();
            state.ResumeTiming();
        }
    }
    QThreadPool::globalInstance()->waitForDone();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchLineOnUiThread);

} // namespace
