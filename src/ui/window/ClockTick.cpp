/*
 * Each timer tick advances three stopwatches and two count-downs and hands every result to the
 * host to show. The link count-down is kept by the dispatcher and is read and written back on each
 * tick. The RMC count-down is kept here and is refilled from outside.
 */
#include "ClockTick.h"

#include "uMR_LineDispatcher.h"

#include <QLocale>
#include <QTime>

TClockTick::TClockTick(IClockHost &host, TLineDispatcher &dispatcher, TTiming timing, QObject *parent)
    : QObject(parent), FHost(host), FDispatcher(dispatcher), FTiming(timing)
{
    FTimer.setObjectName(QStringLiteral("Timer_Clock"));
    connect(&FTimer, &QTimer::timeout, this, &TClockTick::Tick);
}

void TClockTick::Start()
{
    // The check lets a second Start leave a running timer alone, so its rhythm does not restart.
    if (!FTimer.isActive())
        FTimer.start(FTiming.Interval(Interval));
}

void TClockTick::Stop()
{
    FTimer.stop();
}

void TClockTick::RestartSentStopwatch(int32_t msg)
{
    switch (msg) {
    case 18: sySent_StoppUhr_M18 = 0; break;
    case 24: sySent_StoppUhr_M24 = 0; break;
    case 27: sySent_StoppUhr_M27 = 0; break;
    default: break;
    }
}

void TClockTick::Tick()
{
    FHost.CountDownErrorWarning();

    ++sySent_StoppUhr_M18;
    ++sySent_StoppUhr_M24;
    ++sySent_StoppUhr_M27;
    FHost.ShowSentStopwatches(sySent_StoppUhr_M18, sySent_StoppUhr_M24, sySent_StoppUhr_M27);

    FHost.ShowLocalTime(QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
    FHost.FormatProgressTick();
    FHost.WifiResetProgressTick();
    FHost.StartShipListRebuild();

    const int32_t link = FDispatcher.DataLinkTimeOut();
    // A count of N keeps the link shown active for N+1 ticks. For example, 1 becomes 0 and then
    // -1, both shown active, and only the next tick shows it inactive.
    if (link < 0) {
        FHost.SetDataLinkActive(false);
    } else {
        FDispatcher.SetDataLinkTimeOut(link - 1);
        FHost.SetDataLinkActive(true);
    }

    if (FRMC_TimeOut < 0) {
        FHost.SetRmcArriving(false);
    } else {
        --FRMC_TimeOut;
        FHost.SetRmcArriving(true);
    }

    FDispatcher.ResetLineCnt();
    QString line;
    for (int32_t use : FDispatcher.FThreadUse())
        line += QString::number(use) + QLatin1String(", ");
    FHost.ShowThreadUse(line);
}
