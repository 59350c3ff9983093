#pragma once
// The once-a-second clock of the main window (Timer_Clock): count-downs, link time-outs, the
// progress of the flash format and the WiFi module reset, and the refresh of the ship list.
#include "Timing.h"

#include <QObject>
#include <QTimer>
#include <cstdint>

class TLineDispatcher;

// The pages and windows the tick drives. Steps whose page is not there do nothing.
class IClockHost {
public:
    virtual ~IClockHost() = default;
    virtual void CountDownErrorWarning() = 0;
    // Seconds since the device last sent its own messages 18, 24 and 27.
    virtual void ShowSentStopwatches(int32_t m18, int32_t m24, int32_t m27) = 0;
    virtual void ShowLocalTime(const QString &time) = 0;
    virtual void FormatProgressTick() = 0;
    virtual void WifiResetProgressTick() = 0;
    // Rebuilds the ship list's working lists off the user-interface thread, then refreshes it.
    virtual void StartShipListRebuild() = 0;
    virtual void SetDataLinkActive(bool active) = 0;
    // `arriving` false: no position sentences arrive; the own position falls back to the
    // map's location sensor.
    virtual void SetRmcArriving(bool arriving) = 0;
    // The per-slot use counts, as one line for Memo_Connection_Terminal.
    virtual void ShowThreadUse(const QString &line) = 0;
};

class TClockTick : public QObject {
    Q_OBJECT
public:
    static constexpr int32_t Interval = 1000;
    static constexpr int32_t RmcFreshAtStart = 10;
    static constexpr int32_t RmcFresh = 5;

    TClockTick(IClockHost &host, TLineDispatcher &dispatcher, TTiming timing, QObject *parent = nullptr);

    // Started when the window is first activated (or first shown); stopped only when the
    // window closes.
    void Start();
    void Stop();
    // One tick of Timer_Clock.
    void Tick();
    // The device has just sent its own message 18, 24 or 27: that stopwatch starts again.
    void RestartSentStopwatch(int32_t msg);
    // A valid RMC: the own position counts as fresh for `seconds` more ticks.
    void SetRMC_TimeOut(int32_t seconds) { FRMC_TimeOut = seconds; }

private:
    IClockHost &FHost;
    TLineDispatcher &FDispatcher;
    TTiming FTiming;
    QTimer FTimer;
    int32_t sySent_StoppUhr_M18 = 0;
    int32_t sySent_StoppUhr_M24 = 0;
    int32_t sySent_StoppUhr_M27 = 0;
    // Seconds the own position from RMC still counts as fresh.
    int32_t FRMC_TimeOut = RmcFreshAtStart;
};
