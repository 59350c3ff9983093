#pragma once
// The installation check: does the transponder transmit what it was configured to, and is the
// installation around it sound? Fed with what the device sent (its own transmissions 18, 24A
// and 24B, its status readings, lamps, alarms and GNSS state), each record with its UTC receive
// time, it gives one verdict per aspect with the evidence and the advice. Pure logic: the time
// is passed in, so the window, a command-line tool and the tests run the same rules.
#include "CheckResult.h"
#include "uMR_AIS_Codec.h"
#include "uMR_NMEA_Status.h"
#include "uMR_Types.h"

#include <QMap>
#include <optional>

class TSVOX_Setting;

// What the transponder was configured to transmit, as read from it.
struct TCheckConfig {
    QString MMSI;
    QString Name;
    QString CallSign;
    int32_t ShipType = 0;
    TAIS_GPS_Pos Antenna;         // A bow, B stern, C port, D starboard, metres
    bool SilentBySetting = false; // receive only, on purpose
};
TCheckConfig CheckConfigOf(const TSVOX_Setting &settings);

// The limits of the verdicts; the report states them.
struct TCheckLimits {
    double PositionMetres = 100; // transmitted position to the GNSS fix
    double SogKnots = 2;         // transmitted speed to the GNSS speed
    double CogDegrees = 20;      // transmitted course to the GNSS course, while moving
    int32_t FixAgeSeconds = 5;   // a GNSS fix this close in time stands for the report's moment
    // Class B: a position report every 30 s above 2 knots, every 3 minutes at or below.
    double MovingKnots = 2;
    int32_t MovingSeconds = 30;
    int32_t SlowSeconds = 180;
    int32_t StaticSeconds = 360; // each part of the static data report
    double RateTolerance = 0.2;  // a spacing within 20 % of the nominal one fits
    double MinVolts = 10.8;      // supply at rest and while transmitting (12 V - 10 % ...
    double MaxVolts = 31.2;      // ... to 24 V + 30 %)
    double MaxDropVolts = 1.5;   // supply drop from rest to transmitting
    int32_t MinSatellites = 4;
    double MaxHdop = 2.5; // HDOP must stay below this
};

// One received sentence with its decoded record.
template <class TRecord>
struct TSeen {
    QDateTime Utc;
    QString Sentence;
    TRecord Record;
};

class TInstallCheck {
public:
    TInstallCheck(TCheckConfig config, QDateTime start, TCheckLimits limits = {});

    // Own transmissions.
    void AddOwn18(const TSeen<TAIS_Msg18> &seen);
    void AddOwn24A(const TSeen<TAIS_Msg24A> &seen);
    void AddOwn24B(const TSeen<TAIS_Msg24B> &seen);
    // Status reports.
    void AddSupply(const TSeen<TNMEA_ADC> &seen);
    void AddLamps(const TSeen<TNMEA_LED> &seen);
    void AddAlarm(const TSeen<TNMEA_ALR> &seen);
    void AddText(const TSeen<TNMEA_TXT> &seen);
    // GNSS state.
    void AddFix(const TSeen<TNMEA_GSA> &seen);
    void AddSatsInUse(const TSeen<TNMEA_GGA> &seen);
    void AddRMC(const TSeen<TNMEA_RMC> &seen);
    void AddMonitor(const TSeen<TNMEA_UBX_MON_HW> &seen);

    // Every check in TCheckId order, as of `now`.
    QList<TCheckResult> Results(const QDateTime &now) const;
    // Both parts of the static data have been seen and no check waits any more (a transponder
    // silent on purpose is not waited for).
    bool Complete(const QDateTime &now) const;

    const TCheckConfig &Config() const { return FConfig; }
    const TCheckLimits &Limits() const { return FLimits; }
    QDateTime Start() const { return FStart; }

private:
    // Problems found so far for one check: distinct texts, the first few kept with their evidence.
    struct TProblems {
        QStringList Texts;
        QList<TCheckEvidence> Evidence;
        void Add(const QString &text, const QList<TCheckEvidence> &evidence);
        bool Any() const { return !Texts.isEmpty(); }
    };

    // What every own transmission tells: it went out (silent mode or not), from which MMSI.
    void OwnTransmission(const char *message, int32_t mmsi, const TCheckEvidence &e);
    // The spacing of two static data reports of one part ("A" or "B").
    void StaticSpacing(const char *part, const TCheckEvidence &before, const TCheckEvidence &e);
    bool SilentOnPurpose() const;
    bool Silent() const;
    // The position report spacings that fit a report at `sog` (1/10 knot).
    int32_t NominalSpacing(int32_t sog) const;
    bool SpacingFits(double seconds, int32_t nominal) const;
    TCheckResult Identity() const;
    TCheckResult Dimensions() const;
    TCheckResult Position() const;
    TCheckResult PositionRate(const QDateTime &now) const;
    TCheckResult StaticRate(const QDateTime &now) const;
    TCheckResult Transmitter() const;
    TCheckResult Antenna() const;
    TCheckResult Supply() const;
    TCheckResult Gnss() const;
    TCheckResult Alarms() const;

    TCheckConfig FConfig;
    QDateTime FStart;
    TCheckLimits FLimits;

    std::optional<TSeen<TAIS_Msg18>> FLast18;
    std::optional<TSeen<TAIS_Msg24A>> FLast24A;
    std::optional<TSeen<TAIS_Msg24B>> FLast24B;
    TProblems FIdentity, FDimensions, FPosition, FPositionRate, FStaticRate, FSupply, FGnss;
    QList<TCheckEvidence> FPositionGood; // the last report that matched the fix, and the fix
    int32_t FRateGaps = 0;               // spacings that fit
    double FRateMin = 0, FRateMax = 0;   // their range, seconds

    std::optional<TSeen<TNMEA_RMC>> FFix; // the last valid RMC
    std::optional<TSeen<TNMEA_GSA>> FGsa;
    std::optional<TSeen<TNMEA_GGA>> FGga;
    std::optional<TSeen<TNMEA_UBX_MON_HW>> FMonitor;
    std::optional<TSeen<TNMEA_ADC>> FAdc;   // the last report
    std::optional<TSeen<TNMEA_ADC>> FTxAdc; // the last report with reflected power (a transmission)
    std::optional<TSeen<TNMEA_LED>> FLed;
    std::optional<TSeen<TNMEA_ALR>> FVswrAlarm; // the VSWR alarm while active
    QMap<QString, TCheckEvidence> FErrors;      // active alarms by code
    QMap<QString, TCheckEvidence> FWarnings;    // active texts by code
    QStringList FCleared;                       // codes that went away during the watch
};
