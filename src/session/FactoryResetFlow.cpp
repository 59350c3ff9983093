#include "FactoryResetFlow.h"

#include "SentenceLink.h"
#include "uMR_NMEA_Codec.h"

TFactoryResetFlow::TFactoryResetFlow(IFactoryResetHost &host, ISentenceLink &link, TTiming timing,
                                     QObject *parent)
    : QObject(parent), FHost(host), FLink(link), FTiming(timing)
{
    FTimer.setSingleShot(true);
    // The device needs the full pauses; a coarse timer may end them early.
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        // The flow is over before its last action runs: whoever that action reaches may start
        // the next one.
        const std::function<void()> action = FSteps[FStep++].Action;
        RunNext();
        action();
    });
}

void TFactoryResetFlow::Start(const QString &pin)
{
    if (Running())
        return;
    const QString body = NMEA_EncodeFACTORY(TNMEA_KEY{QString(), pin});
    FHost.SetFactoryResetActive(true);
    FHost.SetBusy(true);
    ISentenceLink &link = FLink;
    IFactoryResetHost &host = FHost;
    // The link going reports the disconnected state, which unlocks the window: it stays locked
    // until the device has had its time.
    const auto switchOff = [&host] {
        host.SwitchSelectedLinkOff();
        host.SetBusy(true);
    };
    if (FLink.UsbSelected()) {
        switchOff();
        // A port that does not open sends nothing; the device simply stays as it is.
        FSteps = {{LinkSettle, [&host] { host.OpenUsbPort(); }},
                  {PortGap, [&link, body] { link.SendSentence(body); }},
                  {PortGap, [&host] { host.CloseUsbPort(); }}};
    } else {
        link.SendSentence(body);
        FSteps = {{PortGap, switchOff}, {LinkSettle, [] {}}};
    }
    FSteps.push_back({Reboot, [this] {
                          FHost.SetFactoryResetActive(false);
                          FHost.ShowDisconnected();
                          emit Finished();
                      }});
    FStep = 0;
    RunNext();
}

void TFactoryResetFlow::RunNext()
{
    if (FStep >= FSteps.size()) {
        FSteps.clear();
        FStep = 0;
        return;
    }
    FTimer.start(FTiming.Interval(FSteps[FStep].PauseBefore));
}
