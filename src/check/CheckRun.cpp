/*
 * Runs one watch at a time on the event loop. Start creates a TInstallCheck and starts a
 * one-second timer, scaled by the timing. AddLine feeds each line with its time converted to the
 * check's time. Tick ends the watch once the check is complete or the watch time is up. End stops
 * the timer and emits Changed, then Finished. Running is just the timer being active.
 */
#include "CheckRun.h"

#include "uMR_NMEA_Class.h"

TCheckRun::TCheckRun(TTiming timing, QObject *parent)
    : QObject(parent), FTiming(timing), FClock([] { return QDateTime::currentDateTimeUtc(); })
{
    connect(&FTimer, &QTimer::timeout, this, &TCheckRun::Tick);
}

void TCheckRun::Start(const TCheckConfig &config, int32_t watchSeconds)
{
    // The old watch is ended first, so listeners get its Finished before the Changed of the new
    // one.
    if (Running())
        End(true);
    FRealStart = FClock();
    FCheck = std::make_unique<TInstallCheck>(config, FRealStart);
    FWatchSeconds = watchSeconds;
    FEnded = QDateTime();
    FCancelled = false;
    FEndedByLink = false;
    // The version is taken once at start, so a reply that arrives later does not change which
    // version the watch reports.
    FWatchedVersion = FReported.Version;
    FTimer.start(FTiming.Interval(1000));
    emit Changed();
}

void TCheckRun::Cancel()
{
    if (Running())
        End(true);
}

void TCheckRun::LinkEnded()
{
    // The replies are forgotten even when no watch is running.
    FReported = {};
    if (!Running())
        return;
    FEndedByLink = true;
    End(true);
}

void TCheckRun::AddLine(const QDateTime &utc, const QString &line)
{
    // Other vessels' AIS lines are most of the traffic and tell the check nothing: they are let
    // go by their start, before any decoding.
    bool multi = false;
    if (NMEA_IsVDM(line, multi))
        return;
    FReported.Add(line);
    // Lines received before the watch started are not fed to it. Their times are converted into
    // the check's time first.
    if (Running() && utc >= FRealStart)
        CheckFeedLine(*FCheck, CheckTime(utc), line);
}

QList<TCheckResult> TCheckRun::Results() const
{
    if (!FCheck)
        return {};
    return FCheck->Results(Running() ? Now() : FEnded);
}

int32_t TCheckRun::ElapsedSeconds() const
{
    if (!FCheck)
        return 0;
    const qint64 ms = FCheck->Start().msecsTo(Running() ? Now() : FEnded);
    return int32_t(std::clamp<qint64>(ms / 1000, 0, FWatchSeconds));
}

QDateTime TCheckRun::CheckTime(const QDateTime &utc) const
{
    const double scale = FTiming.Scale > 0 ? FTiming.Scale : 1.0;
    return FRealStart.addMSecs(qint64(FRealStart.msecsTo(utc) / scale));
}

QDateTime TCheckRun::Now() const
{
    return CheckTime(FClock());
}

void TCheckRun::Tick()
{
    const QDateTime now = Now();
    // Tick only runs while the timer is active, and Start sets FCheck before it starts the timer.
    if (FCheck->Complete(now) || FCheck->Start().secsTo(now) >= FWatchSeconds)
        End(false);
    else
        emit Changed();
}

void TCheckRun::End(bool cancelled)
{
    FTimer.stop();
    // The end is capped at start plus the watch time, so a late tick never reports a watch longer
    // than asked.
    FEnded = std::min(Now(), FCheck->Start().addSecs(FWatchSeconds));
    FCancelled = cancelled;
    emit Changed();
    emit Finished();
}
