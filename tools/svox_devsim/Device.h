#pragma once
// The transponder's side of the configuration dialogue: answers queries, applies set sentences,
// keeps the report switches, the factory-reset key and the readings of its status reports.
#include "ConfigItems.h"

#include <QString>
#include <QStringList>
#include <random>

namespace devsim {

// Raw readings behind the ADC and GNSS-receiver monitor reports (scenario "diagnostics").
struct Diagnostics {
    int PwrFw = 40;        // forward power, raw count
    int PwrRev = 5;        // reflected power, raw count
    int IdleVolt = 78;     // supply at rest, counts of 0.16 V
    int TxVolt = 75;       // supply while transmitting, counts of 0.16 V
    int Temperature = 31;  // degrees Celsius
    int Noise = 82;        // receiver monitor: noise level
    int AGC = 2900;        // receiver monitor: AGC count
    int AntennaStatus = 2; // 2 = OK
    int AntennaPower = 1;  // 1 = on
    int MonFlags = 0x05;   // RTC calibrated, interference monitor OK
    int CWJamming = 9;
};

// Lamp bits of the LED report.
enum class LedBit : int { Warning = 0, OK = 1, Error = 2, SRM = 3, Silent = 4, Rx = 5, Tx = 6, CPA = 7 };

class Device {
public:
    explicit Device(quint32 seed);

    // What one received line did: the lines to send back (framed, no line end), the item a
    // query or set was about (for fault filters) and readable notes for the log.
    struct Outcome {
        QStringList replies;
        QString item;
        QStringList notes;
        bool understood = false; // false: bad framing or checksum, or a sentence the device does not know
        bool reboots = false;    // the device restarts (factory reset): deaf for a moment
    };
    Outcome Handle(const QString &line);

    ConfigStore &Config() { return FConfig; }
    const ConfigStore &Config() const { return FConfig; }
    Diagnostics &Diag() { return FDiag; }

    // The reply to a query of `item`, or empty when the device has no answer for it.
    QStringList Reply(const QString &item);

    bool ReportOn(const QString &name) const { return FReports.contains(name); }
    bool WifiNmea() const { return FWifiNmea; }
    bool Silenced() const
    {
        return FConfig.Flag(QStringLiteral("SM"), 0) || FConfig.Flag(QStringLiteral("SM"), 1);
    }

    // Lamps driven by the running scenario (alarms, traffic, own transmissions).
    void SetLamp(LedBit bit, bool on);
    int Led() const;
    QString LedLine() const;
    QString AdcLine();
    QString MonHwLine() const;

    QString Key() const { return FKey; }
    // The maker's PIN for a key; a fixed PIN from the scenario overrides the rule.
    QString PinFor(const QString &key) const;
    void SetFixedPin(const QString &pin) { FFixedPin = pin; }
    int FormatCount() const { return FFormatCount; }

private:
    Outcome HandleQuery(const QString &item);
    Outcome HandleSet(const QStringList &f);
    Outcome HandleDebug(const QStringList &f);
    Outcome HandleStandardSet(const QString &item, const QStringList &values);

    ConfigStore FConfig;
    Diagnostics FDiag;
    std::mt19937 FRandom;
    QStringList FReports; // report switches that are on ("ADC", "LED", "SD", "SWITCH")
    int FLamps = 0;
    QString FKey;
    QString FFixedPin;
    bool FWifiNmea = true;
    int FFormatCount = 0;
};

} // namespace devsim
