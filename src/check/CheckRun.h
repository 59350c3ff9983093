#pragma once
// One watch of the installation check on the event loop: started with the configuration read
// from the device, fed with every received line, it ends by itself once every check has its
// verdict (both parts of the static data seen) or the watch time is up, and can be cancelled.
// Nothing waits: a timer looks once a second, so the window stays usable. The window's Check
// tab and a command-line tool drive the same run.
#include "CheckFeed.h"
#include "InstallCheck.h"
#include "Timing.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class TCheckRun : public QObject {
    Q_OBJECT
public:
    // Longer than the 6 minutes of the static data report, so both parts come at least once.
    static constexpr int32_t DefaultWatchSeconds = 7 * 60;

    // Every interval and the check's own time run faster by `timing` in tests: with Scale 0.01
    // a second of real time counts as 100 seconds of the device's reports.
    explicit TCheckRun(TTiming timing = {}, QObject *parent = nullptr);

    // A new watch (a running one is cancelled first).
    void Start(const TCheckConfig &config, int32_t watchSeconds = DefaultWatchSeconds);
    void Cancel();
    // The connection to the device ended: a running watch is cancelled (what it would see next
    // is the cable's doing, not the transponder's), and the device's replies are forgotten (the
    // next connection may be to another one).
    void LinkEnded();
    bool Running() const { return FTimer.isActive(); }

    // Every line received from the device, with its UTC receive time. Lines count for the check
    // while it runs; the device's replies about itself are kept at any time (see Reported).
    void AddLine(const QDateTime &utc, const QString &line);
    // The version the watched device reported in its replies, as the watch started.
    const std::optional<TNMEA_VER> &WatchedVersion() const { return FWatchedVersion; }
    // The configuration a watch compares with: as the device reported it, and from `settings`
    // (the settings model) what it did not report.
    TCheckConfig ConfigToCheck(const TSVOX_Setting &settings) const
    {
        return FReported.Config(CheckConfigOf(settings));
    }

    // The verdicts of the current or last watch as of now (or its end); empty before the first.
    QList<TCheckResult> Results() const;
    const TInstallCheck *Check() const { return FCheck.get(); }
    // The watch in the check's time: started, ended (null while running), seconds elapsed of
    // the watch time.
    QDateTime Started() const { return FCheck ? FCheck->Start() : QDateTime(); }
    QDateTime Ended() const { return FEnded; }
    bool Cancelled() const { return FCancelled; }
    // The last watch was cancelled because the connection ended.
    bool EndedByLink() const { return FEndedByLink; }
    int32_t WatchSeconds() const { return FWatchSeconds; }
    int32_t ElapsedSeconds() const;

    // The UTC clock (tests set one of their own).
    void SetClock(std::function<QDateTime()> clock) { FClock = std::move(clock); }

signals:
    // The verdicts or the time left may have changed (once a second while running).
    void Changed();
    // The watch ended by itself or was cancelled.
    void Finished();

private:
    // A real UTC time as the check's time.
    QDateTime CheckTime(const QDateTime &utc) const;
    QDateTime Now() const;
    void Tick();
    void End(bool cancelled);

    TTiming FTiming;
    std::function<QDateTime()> FClock;
    QTimer FTimer;
    std::unique_ptr<TInstallCheck> FCheck;
    QDateTime FRealStart;
    QDateTime FEnded;
    int32_t FWatchSeconds = DefaultWatchSeconds;
    bool FCancelled = false;
    bool FEndedByLink = false;
    TCheckDevice FReported;
    std::optional<TNMEA_VER> FWatchedVersion;
};
