// diag: the device's reports for a few seconds after the read-out, summed up as the
// Diagnostics page shows them.
#include "Commands.h"
#include "CtlOutput.h"
#include "CtlSession.h"
#include "DeviceVerdicts.h"
#include "uMR_NMEA_Status.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <map>

namespace {

// How long the reports are listened to once the device is read out: its lamp, supply and GNSS
// reports come every second.
constexpr int32_t kListenMs = 3000;
// Alarms and warnings kept at most: a device sends a handful.
constexpr size_t kMaxEvents = 64;

// Listens to every received line from the start, keeping the latest lamp, supply, GNSS and
// position reports and the open alarms and text warnings. Once connected, it waits the session's
// interval for kListenMs, prints one summary, and ends naming any report that never came.
class TDiagCommand : public TCtlCommand {
public:
    void Start(TCtlSession &s) override
    {
        // The connection is made before the base start, so lines that arrive during the read-out
        // are taken too. With FContext as the receiver, the connection goes away when the command
        // is destroyed.
        QObject::connect(&s.Session(), &TDeviceSession::LineReceived, &FContext,
                         [this](const QString &line) { Take(line); });
        TCtlCommand::Start(s);
    }

    void Connected(TCtlSession &s) override
    {
        // The listening window counts from Connected. Any line received before the timer fires
        // still updates the state that gets printed.
        QTimer::singleShot(s.Timing().Interval(kListenMs), &FContext, [this, &s] {
            s.AtTop([this, &s] {
                Print(s);
                s.EndReported(NotReported());
            });
        });
    }

private:
    void Take(const QString &line)
    {
        QStringList fields;
        // The decoders raise on malformed lines: such a line tells nothing.
        try {
            switch (NMEA_Classify(line, fields)) {
            // emplace resets the record before decoding, so each optional holds only the latest
            // report of its kind.
            case TNMEA_Typ::nmLED: NMEA_DecodeLED(fields, FLed.emplace()); break;
            case TNMEA_Typ::nmADC: NMEA_DecodeADC(fields, FAdc.emplace()); break;
            case TNMEA_Typ::nmGSA: NMEA_DecodeGSA(fields, FGsa.emplace()); break;
            case TNMEA_Typ::nmRMC: NMEA_DecodeRMC(fields, FRmc.emplace()); break;
            // GGA only supplies the count of satellites in use, written straight into the string.
            case TNMEA_Typ::nmGGA: NMEA_DecodeGGA(fields, FSatsInUse); break;
            case TNMEA_Typ::nmALR: {
                TNMEA_ALR alr;
                NMEA_DecodeALR(fields, alr);
                // The VSWR alarm also gets its own row: state "A" reads Fail, and any other state
                // reads OK.
                if (alr.ID == QLatin1String(VswrAlarmId))
                    FVswr = alr.Zustand == u"A" ? QStringLiteral("Fail") : QStringLiteral("OK");
                // Once 64 alarms are held, no active alarm is added or updated. A "V" state still
                // erases its ID, which makes room again.
                if (alr.Zustand == u"A" && FErrors.size() < kMaxEvents)
                    FErrors[alr.ID] = alr.Text0;
                else if (alr.Zustand == u"V")
                    FErrors.erase(alr.ID);
                break;
            }
            case TNMEA_Typ::nmTXT: {
                TNMEA_TXT txt;
                NMEA_DecodeTXT(fields, txt);
                // Warnings are never removed. A repeated ID overwrites its text, and the cap
                // blocks every write once 64 are held.
                if (FWarnings.size() < kMaxEvents)
                    FWarnings[txt.ID] = txt.Text0;
                break;
            }
            default: break;
            }
        } catch (const std::exception &) {
        }
    }

    // The list is empty both when no LED report came and when none is lit, so callers test FLed to
    // tell the two apart.
    QStringList Lamps() const
    {
        if (!FLed)
            return {};
        QStringList on;
        // The order here is the order of the output; LED_Silent shows as RX-Only and LED_CPA as
        // Alert.
        const std::pair<bool, const char *> lamps[] = {
            {FLed->LED_OK, "OK"},   {FLed->LED_Warning, "Warning"}, {FLed->LED_Error, "Error"},
            {FLed->LED_SRM, "SRM"}, {FLed->LED_Silent, "RX-Only"},  {FLed->LED_Rx, "RX"},
            {FLed->LED_Tx, "TX"},   {FLed->LED_CPA, "Alert"}};
        for (const auto &[lit, name] : lamps)
            if (lit)
                on << QLatin1String(name);
        return on;
    }

    // Empty when no GSA came. Any fix other than 3D or 2D reads "none".
    QString Fix() const
    {
        if (!FGsa)
            return QString();
        switch (FGsa->GPS_Fix) {
        case TNMEA_GPS_FIX::GPS_FIX_3D: return QStringLiteral("3D");
        case TNMEA_GPS_FIX::GPS_FIX_2D: return QStringLiteral("2D");
        case TNMEA_GPS_FIX::GPS_FIX_NO: break;
        }
        return QStringLiteral("none");
    }

    // The reports the device did not send while listened to: shown as "not reported", and not
    // a clean end.
    QString NotReported() const
    {
        QStringList missing;
        if (!FLed)
            missing << QStringLiteral("Lamps");
        if (!FAdc)
            missing << QStringLiteral("Supply and transmitter readings");
        if (!FGsa)
            missing << QStringLiteral("GNSS status");
        // Empty when all three reports came; with only the LED report missing it gives "Lamps".
        // RMC, GGA, alarms and warnings are never required.
        return missing.join(QStringLiteral(", "));
    }

    void Print(TCtlSession &s) const
    {
        // The transmitter and antenna verdicts need the supply report. The error lamp counts as
        // off when no LED report came.
        const auto verdict =
            FAdc ? TxAntennaVerdict(FAdc->PwrFw, FAdc->PwrRev, FLed && FLed->LED_Error) : std::nullopt;
        const QString notReported = QStringLiteral("not reported");
        // std::map iterates in key order, so alarms and warnings come out sorted by ID in both
        // outputs.
        const auto events = [](const std::map<QString, QString> &list) {
            QJsonArray out;
            for (const auto &[id, text] : list)
                out.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("text"), text}});
            return out;
        };
        // The JSON keeps empty strings for anything missing, while the text form below shows "not
        // reported" instead.
        QJsonObject json{
            {QStringLiteral("lamps"), QJsonArray::fromStringList(Lamps())},
            {QStringLiteral("supplyIdle"), FAdc ? FAdc->sIdleVolt : QString()},
            {QStringLiteral("supplyTx"), FAdc ? FAdc->sTxVolt : QString()},
            {QStringLiteral("usbPowerOnly"), FAdc && IdleSupplyIsZero(FAdc->sIdleVolt)},
            {QStringLiteral("transmitter"), verdict ? verdict->Transmitter : QString()},
            {QStringLiteral("antenna"), verdict ? verdict->Antenna : QString()},
            {QStringLiteral("vswr"), FVswr},
            {QStringLiteral("errors"), events(FErrors)},
            {QStringLiteral("warnings"), events(FWarnings)},
            {QStringLiteral("gnssFix"), Fix()},
            {QStringLiteral("satellitesInUse"), FSatsInUse},
            {QStringLiteral("positionValid"), FRmc && FRmc->Valid},
            {QStringLiteral("latitude"), FRmc ? FRmc->sLat : QString()},
            {QStringLiteral("longitude"), FRmc ? FRmc->sLon : QString()},
        };
        if (s.Out().Json()) {
            s.Out().DataBytes(QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
            return;
        }
        const auto shown = [&](const QString &text) { return text.isEmpty() ? notReported : text; };
        const auto listed = [](const std::map<QString, QString> &list) {
            QStringList lines;
            for (const auto &[id, text] : list)
                lines << id + u' ' + text;
            return lines.isEmpty() ? QStringLiteral("none") : lines.join(QStringLiteral("; "));
        };
        QString text;
        const auto row = [&text](const char *key, const QString &value) {
            // The key and its colon are left-aligned in 13 columns: "lamps:" (6 characters) gets 7
            // spaces, plus the format's own space.
            text += QStringLiteral("%1 %2\n").arg(QLatin1String(key) + u':', -13).arg(value);
        };
        // The lit lamps are joined by spaces; "none lit" means the report came with every lamp
        // off.
        row("lamps",
            FLed ? (Lamps().isEmpty() ? QStringLiteral("none lit") : Lamps().join(u' ')) : notReported);
        // The USB note is added when IdleSupplyIsZero judges the idle voltage to be zero.
        row("supply", FAdc ? QStringLiteral("idle %1, TX %2%3")
                                 .arg(FAdc->sIdleVolt, FAdc->sTxVolt,
                                      IdleSupplyIsZero(FAdc->sIdleVolt) ? QStringLiteral(" (USB power only)")
                                                                        : QString())
                           : notReported);
        row("transmitter", verdict ? verdict->Transmitter : notReported);
        row("antenna", verdict ? verdict->Antenna : notReported);
        row("vswr", shown(FVswr));
        row("errors", listed(FErrors));
        row("warnings", listed(FWarnings));
        row("gnss fix", shown(Fix()));
        row("satellites", shown(FSatsInUse));
        // A missing RMC and an invalid one both read "none" here, not "not reported".
        row("position", FRmc && FRmc->Valid ? FRmc->sLat + u' ' + FRmc->sLon : QStringLiteral("none"));
        s.Out().Data(text);
    }

    QObject FContext; // the receivers' lifetime
    std::optional<TNMEA_LED> FLed;
    std::optional<TNMEA_ADC> FAdc;
    std::optional<TNMEA_GSA> FGsa;
    std::optional<TNMEA_RMC> FRmc;
    // Stays empty until a GGA arrives.
    QString FSatsInUse;
    // Stays empty until an ALR with the VSWR alarm's ID is seen.
    QString FVswr;
    // Active alarms by ID, at most kMaxEvents of them.
    std::map<QString, QString> FErrors;
    std::map<QString, QString> FWarnings;
};

} // namespace

std::unique_ptr<TCtlCommand> MakeDiagCommand()
{
    return std::make_unique<TDiagCommand>();
}
