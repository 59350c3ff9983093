/*
 * Runs the main window's per-interval housekeeping: the owned QTimer calls Tick, which has the
 * host count down error warnings, advance and show three sent-data stopwatches and the local time,
 * and step its progress displays. It then ages the dispatcher's data-link timeout and the RMC
 * timeout into active flags, and shows the dispatcher's thread-use figures.
 */
#include "ClockTick.h"

#include "uMR_LineDispatcher.h"

#include <QLocale>
#include <QTime>

TClockTick::TClockTick(IClockHost &host, TLineDispatcher &dispatcher, TTiming timing,
                       QObject *parent)
    : QObject(parent), fHost(host), fDispatcher(dispatcher), fTiming(timing)
{
    fTimer.setObjectName(QStringLiteral("Timer_Clock"));
    connect(&fTimer, &QTimer::timeout, this, &TClockTick::Tick);
}

void TClockTick::Start()
{
    // Start leaves a running timer alone, since starting an active QTimer would restart its
    // interval.
    if (!fTimer.isActive())
        fTimer.start(fTiming.Interval(Interval));
}

void TClockTick::Stop()
{
    fTimer.stop();
}

void TClockTick::Tick()
{
    fHost.CountDownErrorWarning();

    ++sySent_StoppUhr_M18;
    ++sySent_StoppUhr_M24;
    ++sySent_StoppUhr_M27;
    fHost.ShowSentStopwatches(sySent_StoppUhr_M18, sySent_StoppUhr_M24, sySent_StoppUhr_M27);

    fHost.ShowLocalTime(QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
    fHost.FormatProgressTick();
    fHost.WifiResetProgressTick();
    fHost.StartShipListRebuild();

    // Zero still counts as active. For example, 1 shows active and stores 0, the next tick shows
    // active and stores -1, and the tick after shows inactive.
    const int32_t link = fDispatcher.DataLinkTimeOut();
    if (link < 0) {
        fHost.SetDataLinkActive(false);
    } else {
        fDispatcher.SetDataLinkTimeOut(link - 1);
        fHost.SetDataLinkActive(true);
    }

    if (FRMC_TimeOut < 0) {
        fHost.SetRmcArriving(false);
    } else {
        --FRMC_TimeOut;
        fHost.SetRmcArriving(true);
    }

    fDispatcher.ResetLineCnt();
    QString line;
    for (int32_t use : fDispatcher.FThreadUse())
        line += QString::number(use) + QLatin1String(", ");
    fHost.ShowThreadUse(line);
}
