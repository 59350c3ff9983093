// The line dispatcher under a burst of received lines: what the user-interface thread spends
// per line (quick classification, slot search, task start), and the throughput of the whole
// path through the eight task slots (decode on the pool, display step back on the
// user-interface thread). Goal: the eight slots carry a burst of >= 10,000 configuration
// replies per second, far above what a 38400 baud link can deliver (~100 lines/s).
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

class TNullLink : public ISentenceLink {
public:
    void SendSentence(const QString &) override {}
    bool UsbSelected() const override { return true; }
    bool SelectedLinkOpen() const override { return false; }
};

class TNullWindow : public IExchangeWindow {
public:
    void ShowConnectionState(TConnectionState) override {}
    void SetBusy(bool) override {}
    void ShowInformation(const QString &) override {}
    void AppendConnectionStatus(const QString &) override {}
    void AppendConnectionStatusText(const QString &) override {}
    void AppendConnectionTerminal(const QString &) override {}
    void HandleConnectUSB(bool) override {}
    TPagePos CurrentPage() const override { return {TMainPage::Setup, int(TSetupPage::Interfaces)}; }
    bool PRVX_Connected() const override { return true; }
};

class TCountingSink : public IDisplaySink {
public:
    void ShowLED(const TNMEA_LED &) override { ++Shown; }
    void ShowGPSOutput(const TNMEA_GPS_OUTPUT &) override { ++Shown; }
    void ShowStaticData(const TNMEA_SSD &) override { ++Shown; }
    void ShowVesselType(const TNMEA_VSD &) override { ++Shown; }
    void ShowMMSI(const TNMEA_MMSI &) override { ++Shown; }
    void ShowVersion(const TNMEA_VER &) override { ++Shown; }
    void ShowProductionDate(const TNMEA_PRODDATE &) override { ++Shown; }
    void ShowKey(const TNMEA_KEY &) override { ++Shown; }
    void ShowCPA(const TNMEA_CPA &) override { ++Shown; }
    void ShowAnchor(const TNMEA_ANCHOR &) override { ++Shown; }
    void ShowNMEA1Output(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowNMEA2Output(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowNMEA3Output(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowUSBOutput(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowWIFIOutput(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowAISOutput(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowDistFilter(const TNMEA_DFILT &) override { ++Shown; }
    void ShowAlarmOutput(const TNMEA_ALRM_OUTPUT &) override { ++Shown; }
    void ShowSilent(const TNMEA_SILENT &) override { ++Shown; }
    void ShowSAIS(const TNMEA_SAIS &) override { ++Shown; }
    void ShowSDCard(const TNMEA_SD_CARD &) override { ++Shown; }
    void ShowLogging(const TNMEA_LOGGING &) override { ++Shown; }
    int64_t Shown = 0;
};

class TNullTasks : public ILineTasks {
public:
    void RunDiagTask(const QString &) override {}
    void RunGPSTask(const QString &) override {}
    void RunSentTask(const QString &) override {}
    void RunReceivedTask_Single(const QString &) override {}
    void RunReceivedTask_Multi(const QString &) override {}
};

// The interfaces page's replies, as the device sends them after a re-read.
std::vector<QString> ReplyBurst()
{
    std::vector<QString> lines;
    for (const char *body : {"PMRV,RES,NMEA1,1,0,1,0,1,1,0", "PMRV,RES,NMEA2,0,1,0,0,1,1,0",
                             "PMRV,RES,MUX,2,1,1,0,1,1,0", "PMRV,RES,USB,1,1,1,1,0",
                             "PMRV,RES,WIFI_CONF,1,1,1,1,1,0", "PMRV,RES,AIS_CONF,1,1,0,1,1,1,0",
                             "PMRV,RES,NDFILT,65535,9,2", "PMRV,RES,ALM,0"})
        lines.push_back(NMEA_BuildSentence(QString::fromLatin1(body)));
    return lines;
}

struct TBenchRig {
    TBenchRig()
        : Seq(Link, Window, Settings),
          Disp(TLineDispatcher::TWiring{Seq, Link, Window, Sink, Tasks, Settings})
    {
    }
    TNullLink Link;
    TNullWindow Window;
    TCountingSink Sink;
    TNullTasks Tasks;
    TSVOX_Setting Settings;
    TScanSequencer Seq;
    TLineDispatcher Disp;
};

// Every line is delivered: when all slots are busy the user-interface thread waits for one,
// as a burst larger than the table would otherwise lose lines.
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
    while (rig.Sink.Shown < sent)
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
