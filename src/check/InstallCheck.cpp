/*
 * Builds the verdicts of the installation check from the device's own lines. Each Add method keeps
 * the latest reading of its kind and records problems into a TProblems list for the check
 * concerned. A problem once recorded keeps that check failed for the rest of the watch. The
 * verdict methods read this state at a given time, so overdue reports fail while waiting. Results
 * returns them in TCheckId order, and Complete tells the run when every verdict it needs is in.
 * When silent mode is set on purpose, the checks that need own transmissions are not judged.
 */
#include "InstallCheck.h"

#include "DeviceVerdicts.h"
#include "Unit_SVOX.h"

#include <cmath>

namespace {

// Each problem list keeps at most this many distinct texts; later ones are dropped.
constexpr int MaxProblems = 4;
// Codes are the device's texts: no more of them are kept than a list can show.
constexpr int MaxCodes = 16;
// For example, 75 counts read as 75 x 0.16 = 12.0 V.
constexpr double Volts = 0.16; // one count of the supply readings

template <class T>
TCheckEvidence Evidence(const TSeen<T> &seen, const QString &decoded)
{
    // Evidence pairs the receive time and the raw sentence with what the check read from them.
    return {seen.Utc, seen.Sentence, decoded};
}

QString Knots(int32_t sog)
{
    return AIS_SOGStr(sog);
}

QString Describe(const TAIS_Msg18 &m)
{
    return QStringLiteral("message 18: MMSI %1, %2 %3, SOG %4, COG %5")
        .arg(m.iMMSI)
        .arg(AIS_LatStr(m.iLat), AIS_LonStr(m.iLon), Knots(m.iSOG), AIS_COGStr(m.iCOG));
}

QString Describe(const TAIS_Msg24A &m)
{
    return QStringLiteral("message 24A: MMSI %1, name \"%2\"").arg(m.iMMSI).arg(m.sName.trimmed());
}

QString AntennaText(const TAIS_GPS_Pos &p)
{
    return QStringLiteral("A=%1 B=%2 C=%3 D=%4").arg(p.A, p.B, p.C, p.D);
}

QString Describe(const TAIS_Msg24B &m)
{
    return QStringLiteral("message 24B: MMSI %1, call sign \"%2\", ship type %3, %4")
        .arg(m.iMMSI)
        .arg(m.sCallSign.trimmed())
        .arg(m.iShipType)
        .arg(AntennaText(m.GPS_AntPos));
}

QString Describe(const TNMEA_RMC &r)
{
    return QStringLiteral("GNSS fix: %1 %2, SOG %3, COG %4")
        .arg(AIS_LatStr(r.iLat), AIS_LonStr(r.iLon), Knots(r.SOG), AIS_COGStr(r.COG));
}

QString VoltText(int32_t counts)
{
    // Counts are scaled to volts with one decimal. For example, 80 counts give "12.8 V".
    return QString::number(counts * Volts, 'f', 1) + QStringLiteral(" V");
}

QString Describe(const TNMEA_ADC &a)
{
    return QStringLiteral("supply %1 at rest, %2 transmitting; forward power %3, reflected %4")
        .arg(VoltText(a.IdleVolt), VoltText(a.TxVolt))
        .arg(a.PwrFw)
        .arg(a.PwrRev);
}

QString Describe(const TNMEA_LED &l)
{
    QStringList on;
    // The lamps are listed in a fixed order, so the same state always gives the same text.
    const std::pair<bool, const char *> lamps[] = {
        {l.LED_OK, "Power"},        {l.LED_Rx, "RX"},   {l.LED_Tx, "TX"},       {l.LED_Silent, "Rx-Only"},
        {l.LED_Warning, "Warning"}, {l.LED_SRM, "SRM"}, {l.LED_Error, "Error"}, {l.LED_CPA, "Alert"}};
    for (const auto &[lit, name] : lamps)
        if (lit)
            on << QString::fromLatin1(name);
    return QStringLiteral("lamps on: ") +
           (on.isEmpty() ? QStringLiteral("none") : on.join(QStringLiteral(", ")));
}

QString Describe(const TNMEA_ALR &a)
{
    return QStringLiteral("alarm %1 \"%2\" %3")
        .arg(a.ID, a.Text0,
             a.Zustand == QLatin1String("A") ? QStringLiteral("active") : QStringLiteral("cleared"));
}

QString Describe(const TNMEA_TXT &t)
{
    return QStringLiteral("warning %1 \"%2\"").arg(t.ID, t.Text0);
}

QString FixText(TNMEA_GPS_FIX fix)
{
    switch (fix) {
    case TNMEA_GPS_FIX::GPS_FIX_2D: return QStringLiteral("2D fix");
    case TNMEA_GPS_FIX::GPS_FIX_3D: return QStringLiteral("3D fix");
    case TNMEA_GPS_FIX::GPS_FIX_NO: break;
    }
    return QStringLiteral("no fix");
}

QString Describe(const TNMEA_GSA &g)
{
    return QStringLiteral("%1, HDOP %2")
        .arg(FixText(g.GPS_Fix), g.HDOP.isEmpty() ? QStringLiteral("-") : g.HDOP);
}

bool Jammed(const TNMEA_UBX_MON_HW &m)
{
    // Both the warning and the critical level of the interference monitor count as jamming.
    return m.InterfMonitor == TNMEA_UBX_ITFM::gpsITFM_Warning ||
           m.InterfMonitor == TNMEA_UBX_ITFM::gpsITFM_Critical;
}

QString Describe(const TNMEA_UBX_MON_HW &m)
{
    static const char *const levels[] = {"unknown", "no significant jamming", "jamming, fix still OK",
                                         "strong jamming, no fix"};
    // The monitor's value indexes the four level texts. A value outside 0..3 shows the nearest
    // one.
    const int level = std::clamp(int(m.InterfMonitor), 0, 3);
    return QStringLiteral("interference monitor: %1, CW jamming %2")
        .arg(QString::fromLatin1(levels[level]))
        .arg(m.CW_Jamming);
}

// AIS text fields: upper case, no padding; the six-bit alphabet has no lower case, so a name
// entered in lower case goes out in upper case and still counts as the same.
QString AisText(const QString &s, int maxLength)
{
    // The text is trimmed both before and after the cut. For example, "abcdef gh" with 7 becomes
    // "ABCDEF " and then "ABCDEF", so a cut that ends on a blank still matches.
    return s.trimmed().toUpper().left(maxLength).trimmed();
}

bool Available(int32_t lat, int32_t lon)
{
    // Positions are in 1/10000 minute, so 90 degrees is 54,000,000. Both the not-available markers
    // and values out of range count as no position.
    return lat != AIS_LAT_NA && lon != AIS_LON_NA && std::abs(lat) <= 90 * 600000 &&
           std::abs(lon) <= 180 * 600000;
}

// Metres between two positions in 1/10000 minute, on a flat earth (fine over a few miles).
double Metres(int32_t lat1, int32_t lon1, int32_t lat2, int32_t lon2)
{
    // This converts 1/10000 minute into radians. For example, a latitude difference of 600000 (one
    // degree) gives about 111195 m.
    constexpr double radians = 3.14159265358979323846 / 180.0 / 600000.0;
    constexpr double earth = 6371000.0;
    const double dy = (lat2 - lat1) * radians;
    // The longitude difference is shortened by the cosine of the mean latitude, because meridians
    // converge away from the equator.
    const double dx = (lon2 - lon1) * radians * std::cos((lat1 + lat2) / 2.0 * radians);
    return std::hypot(dx, dy) * earth;
}

double Seconds(const QDateTime &from, const QDateTime &to)
{
    return from.msecsTo(to) / 1000.0;
}

TCheckResult Result(TCheckId id, TCheckVerdict verdict, const QString &finding, const QString &advice = {},
                    QList<TCheckEvidence> evidence = {})
{
    // Advice is blanked unless the verdict is Failed, so a result that is not a failure never
    // carries advice.
    return {id, verdict, finding, verdict == TCheckVerdict::Failed ? advice : QString(), std::move(evidence)};
}

TCheckResult Failed(TCheckId id, const QStringList &problems, const QString &advice,
                    QList<TCheckEvidence> evidence)
{
    // For example, two problems give "a; b.".
    return Result(id, TCheckVerdict::Failed, problems.join(QStringLiteral("; ")) + QLatin1Char('.'), advice,
                  std::move(evidence));
}

const QString kSilentFinding =
    QStringLiteral("Not judged: the transponder is silent on purpose and transmits nothing.");

} // namespace

TCheckConfig CheckConfigOf(const TSVOX_Setting &s)
{
    // The brace list fills TCheckConfig's fields in their declared order, so it must follow that
    // order.
    return {s.MMSI(), s.ShipsName(), s.CallSign(), s.ShipTypItem(), s.Dimension(), s.RxOnly_SW()};
}

void TInstallCheck::TProblems::Add(const QString &text, const QList<TCheckEvidence> &evidence)
{
    // A repeated text is listed once, with the evidence of its first occurrence. Once the list is
    // full, new problems are dropped.
    if (Texts.contains(text) || Texts.size() >= MaxProblems)
        return;
    Texts << text;
    Evidence << evidence;
}

TInstallCheck::TInstallCheck(TCheckConfig config, QDateTime start, TCheckLimits limits)
    : FConfig(std::move(config)), FStart(std::move(start)), FLimits(limits)
{
}

// ---------------------------------------------------------------------------------------------
// What was seen

void TInstallCheck::OwnTransmission(const char *message, int32_t mmsi, const TCheckEvidence &e)
{
    // The configured MMSI is text, so the transmitted number is turned into decimal text before
    // comparing.
    if (QString::number(mmsi) != FConfig.MMSI)
        FIdentity.Add(QStringLiteral("message %1 carries MMSI %2").arg(QLatin1String(message)).arg(mmsi),
                      {e});
}

void TInstallCheck::StaticSpacing(const char *part, const TCheckEvidence &before, const TCheckEvidence &e)
{
    // The gap is between two consecutive reports of the same part. It must lie within the
    // tolerance of StaticSeconds.
    const double gap = Seconds(before.Utc, e.Utc);
    if (!SpacingFits(gap, FLimits.StaticSeconds))
        FStaticRate.Add(
            QStringLiteral("two reports of part %1 %2 s apart").arg(QLatin1String(part)).arg(gap, 0, 'f', 0),
            {before, e});
}

void TInstallCheck::AddOwn18(const TSeen<TAIS_Msg18> &seen)
{
    const TAIS_Msg18 &m = seen.Record;
    const TCheckEvidence e = Evidence(seen, Describe(m));
    OwnTransmission("18", m.iMMSI, e);

    // Position, speed and course against the GNSS fix of the same moment.
    if (!Available(m.iLat, m.iLon)) {
        // The checks stop at the first missing item. A report with no position or no speed is
        // never compared with the fix.
        FPosition.Add(QStringLiteral("message 18 carries no position (\"not available\")"), {e});
    } else if (m.iSOG >= AIS_SOG_NA) {
        FPosition.Add(QStringLiteral("message 18 carries no speed (\"not available\")"), {e});
    } else if (FFix && std::abs(Seconds(FFix->Utc, seen.Utc)) <= FLimits.FixAgeSeconds) {
        const TNMEA_RMC &r = FFix->Record;
        const TCheckEvidence fix = Evidence(*FFix, Describe(r));
        const double metres = Metres(m.iLat, m.iLon, r.iLat, r.iLon);
        bool fits = true;
        if (metres > FLimits.PositionMetres) {
            FPosition.Add(QStringLiteral("transmitted position %1 m from the GNSS fix (at most %2 m)")
                              .arg(std::lround(metres))
                              .arg(FLimits.PositionMetres),
                          {e, fix});
            fits = false;
        }
        // Speeds are in tenths of a knot, hence the factor 10. For example, with a limit of 2
        // knots, 125 against 100 differs by 25, which is more than 20 and fails.
        if (r.SOG < AIS_SOG_NA && std::abs(m.iSOG - r.SOG) > FLimits.SogKnots * 10) {
            FPosition.Add(
                QStringLiteral("transmitted speed %1, GNSS speed %2").arg(Knots(m.iSOG), Knots(r.SOG)),
                {e, fix});
            fits = false;
        }
        // Course is compared only while the GNSS speed is above the moving limit, because course
        // at rest means little.
        if (r.SOG < AIS_SOG_NA && r.SOG > FLimits.MovingKnots * 10 && r.COG < AIS_COG_NA) {
            // The difference wraps around the circle. For example, 3590 against 10 gives 3580, and
            // min(3580, 20) = 20, which is 2.0 degrees.
            const int32_t diff = std::abs(m.iCOG - r.COG) % 3600;
            if (m.iCOG >= AIS_COG_NA || std::min(diff, 3600 - diff) > FLimits.CogDegrees * 10) {
                FPosition.Add(QStringLiteral("transmitted course %1, GNSS course %2")
                                  .arg(AIS_COGStr(m.iCOG), AIS_COGStr(r.COG)),
                              {e, fix});
                fits = false;
            }
        }
        // The latest fitting pair replaces the earlier one. A problem recorded before still fails
        // the check, because Position looks at the problems first.
        if (fits)
            FPositionGood = {e, fix};
    }

    // Spacing to the report before.
    if (FLast18) {
        // This needs a report before the current one, so the first report of a watch measures
        // nothing.
        const double gap = Seconds(FLast18->Utc, seen.Utc);
        const int32_t before = NominalSpacing(FLast18->Record.iSOG);
        const int32_t now = NominalSpacing(m.iSOG);
        // A gap is accepted if it fits the spacing for the speed of either report. This covers a
        // speed that crossed the moving limit, for example 30 s after a slow report when the
        // vessel is now fast.
        if (SpacingFits(gap, before) || SpacingFits(gap, now)) {
            // The first accepted gap sets both the minimum and the maximum.
            FRateMin = FRateGaps ? std::min(FRateMin, gap) : gap;
            FRateMax = FRateGaps ? std::max(FRateMax, gap) : gap;
            ++FRateGaps;
        } else {
            FPositionRate.Add(QStringLiteral("two position reports %1 s apart at %2 (expected every %3 s)")
                                  .arg(gap, 0, 'f', 0)
                                  .arg(Knots(m.iSOG))
                                  .arg(now),
                              {Evidence(*FLast18, Describe(FLast18->Record)), e});
        }
    }
    // The report is stored only after the comparison, so the next report is measured against this
    // one.
    FLast18 = seen;
}

void TInstallCheck::AddOwn24A(const TSeen<TAIS_Msg24A> &seen)
{
    const TAIS_Msg24A &m = seen.Record;
    const TCheckEvidence e = Evidence(seen, Describe(m));
    OwnTransmission("24A", m.iMMSI, e);
    // Names are compared in their transmitted form: upper case, trimmed, at most 20 characters.
    if (AisText(m.sName, 20) != AisText(FConfig.Name, 20))
        FIdentity.Add(
            QStringLiteral("transmitted name \"%1\", configured \"%2\"").arg(m.sName.trimmed(), FConfig.Name),
            {e});
    if (FLast24A)
        StaticSpacing("A", Evidence(*FLast24A, Describe(FLast24A->Record)), e);
    FLast24A = seen;
}

void TInstallCheck::AddOwn24B(const TSeen<TAIS_Msg24B> &seen)
{
    const TAIS_Msg24B &m = seen.Record;
    const TCheckEvidence e = Evidence(seen, Describe(m));
    OwnTransmission("24B", m.iMMSI, e);
    if (AisText(m.sCallSign, 7) != AisText(FConfig.CallSign, 7))
        FIdentity.Add(QStringLiteral("transmitted call sign \"%1\", configured \"%2\"")
                          .arg(m.sCallSign.trimmed(), FConfig.CallSign),
                      {e});
    if (m.iShipType != FConfig.ShipType)
        FIdentity.Add(
            QStringLiteral("transmitted ship type %1, configured %2").arg(m.iShipType).arg(FConfig.ShipType),
            {e});
    const TAIS_GPS_Pos &sent = m.GPS_AntPos;
    const TAIS_GPS_Pos &set = FConfig.Antenna;
    // Distances are compared as integers after trimming, so "07" equals "7". Text that is not a
    // number counts as 0.
    const auto same = [](const QString &a, const QString &b) {
        return a.trimmed().toInt() == b.trimmed().toInt();
    };
    if (!same(sent.A, set.A) || !same(sent.B, set.B) || !same(sent.C, set.C) || !same(sent.D, set.D))
        FDimensions.Add(
            QStringLiteral("transmitted %1, configured %2").arg(AntennaText(sent), AntennaText(set)), {e});
    if (FLast24B)
        StaticSpacing("B", Evidence(*FLast24B, Describe(FLast24B->Record)), e);
    FLast24B = seen;
}

void TInstallCheck::AddSupply(const TSeen<TNMEA_ADC> &seen)
{
    const TNMEA_ADC &a = seen.Record;
    FAdc = seen;
    // A reading with reflected power is taken as one made during a transmission. Transmitter and
    // Antenna judge only that reading.
    if (a.PwrRev != 0)
        FTxAdc = seen;
    const TCheckEvidence e = Evidence(seen, Describe(a));
    const double idle = a.IdleVolt * Volts;
    const double tx = a.TxVolt * Volts;
    // A zero idle reading means USB power alone. No voltage limit is judged then.
    if (a.IdleVolt == 0) {
        FSupply.Add(QStringLiteral("the transponder runs from USB power alone"), {e});
        return;
    }
    const QString range = QStringLiteral(" (%1 V to %2 V)").arg(FLimits.MinVolts).arg(FLimits.MaxVolts);
    if (idle < FLimits.MinVolts || idle > FLimits.MaxVolts)
        FSupply.Add(QStringLiteral("supply at rest %1").arg(VoltText(a.IdleVolt)) + range, {e});
    // While the transponder is silent, the reading during transmission means nothing and is not
    // judged.
    if (Silent())
        return;
    if (tx < FLimits.MinVolts || tx > FLimits.MaxVolts)
        FSupply.Add(QStringLiteral("supply while transmitting %1").arg(VoltText(a.TxVolt)) + range, {e});
    // For example, 12.8 V at rest and 11.2 V while transmitting is a drop of 1.6 V.
    if (idle - tx > FLimits.MaxDropVolts)
        FSupply.Add(QStringLiteral("the supply drops by %1 V while transmitting (at most %2 V)")
                        .arg(idle - tx, 0, 'f', 1)
                        .arg(FLimits.MaxDropVolts),
                    {e});
}

void TInstallCheck::AddLamps(const TSeen<TNMEA_LED> &seen)
{
    FLed = seen;
    // A lamp that goes out ends every entry of its list, as on the Status tab.
    if (!seen.Record.LED_Error) {
        // When a lamp goes out, every code still in its list moves to the cleared list.
        FCleared << FErrors.keys();
        FErrors.clear();
    }
    if (!seen.Record.LED_Warning) {
        FCleared << FWarnings.keys();
        FWarnings.clear();
    }
    FCleared.removeDuplicates();
    // The cleared list is capped by dropping the newest entries beyond MaxCodes.
    while (FCleared.size() > MaxCodes)
        FCleared.removeLast();
}

void TInstallCheck::AddAlarm(const TSeen<TNMEA_ALR> &seen)
{
    const TNMEA_ALR &a = seen.Record;
    const bool active = a.Zustand == QLatin1String("A");
    // Only the states "A" (active) and "V" (cleared) are taken; an alarm in any other state is
    // ignored.
    if (!active && a.Zustand != QLatin1String("V"))
        return;
    // The VSWR alarm is also kept on its own, for the Antenna verdict.
    if (a.ID == QLatin1String(VswrAlarmId)) {
        if (active)
            FVswrAlarm = seen;
        else
            FVswrAlarm.reset();
    }
    if (active) {
        // A code already listed is refreshed with its latest evidence. A new code is added only
        // while the list holds fewer than MaxCodes.
        if (FErrors.contains(a.ID) || FErrors.size() < MaxCodes)
            FErrors.insert(a.ID, Evidence(seen, Describe(a)));
    } else if (FErrors.remove(a.ID) > 0 && FCleared.size() < MaxCodes && !FCleared.contains(a.ID)) {
        FCleared << a.ID;
    }
}

void TInstallCheck::AddText(const TSeen<TNMEA_TXT> &seen)
{
    // Warnings leave the list only when the warning lamp goes out (see AddLamps).
    if (FWarnings.contains(seen.Record.ID) || FWarnings.size() < MaxCodes)
        FWarnings.insert(seen.Record.ID, Evidence(seen, Describe(seen.Record)));
}

void TInstallCheck::AddFix(const TSeen<TNMEA_GSA> &seen)
{
    FGsa = seen;
    if (seen.Record.GPS_Fix == TNMEA_GPS_FIX::GPS_FIX_NO)
        FGnss.Add(QStringLiteral("no GNSS fix"), {Evidence(seen, Describe(seen.Record))});
}

void TInstallCheck::AddSatsInUse(const TSeen<TNMEA_GGA> &seen)
{
    FGga = seen;
}

void TInstallCheck::AddRMC(const TSeen<TNMEA_RMC> &seen)
{
    // An invalid fix, or one without a position, leaves the previous fix in place.
    if (seen.Record.Valid && Available(seen.Record.iLat, seen.Record.iLon))
        FFix = seen;
}

void TInstallCheck::AddMonitor(const TSeen<TNMEA_UBX_MON_HW> &seen)
{
    FMonitor = seen;
    if (Jammed(seen.Record))
        FGnss.Add(QStringLiteral("the GNSS receiver reports jamming"),
                  {Evidence(seen, Describe(seen.Record))});
}

// ---------------------------------------------------------------------------------------------
// Verdicts

bool TInstallCheck::Silent() const
{
    // Silence is read from the lamp alone. Before any lamp report, the transponder counts as not
    // silent.
    return FLed && FLed->Record.LED_Silent;
}

bool TInstallCheck::SilentOnPurpose() const
{
    return Silent() && FConfig.SilentBySetting;
}

int32_t TInstallCheck::NominalSpacing(int32_t sog) const
{
    // A speed above the moving limit uses the moving spacing. A slower or unknown speed uses the
    // slow spacing.
    return sog < AIS_SOG_NA && sog > FLimits.MovingKnots * 10 ? FLimits.MovingSeconds : FLimits.SlowSeconds;
}

bool TInstallCheck::SpacingFits(double seconds, int32_t nominal) const
{
    // For example, a nominal spacing of 30 s with a tolerance of 0.1 accepts 27 to 33 s.
    return seconds >= nominal * (1 - FLimits.RateTolerance) &&
           seconds <= nominal * (1 + FLimits.RateTolerance);
}

QList<TCheckResult> TInstallCheck::Results(const QDateTime &now) const
{
    // The results follow TCheckId order, which CheckTally and the callers' lists expect.
    return {Identity(), Dimensions(), Position(), PositionRate(now), StaticRate(now), Transmitter(),
            Antenna(),  Supply(),     Gnss(),     Alarms()};
}

bool TInstallCheck::Complete(const QDateTime &now) const
{
    // Unless silence is on purpose, both parts of the static data must have been seen before the
    // watch may end.
    const bool transmissions = !SilentOnPurpose();
    if (transmissions && !(FLast24A && FLast24B))
        return false;
    for (const TCheckResult &r : Results(now)) {
        // These are the checks that need own transmissions. While silent on purpose they may stay
        // not seen without keeping the watch open.
        const bool own = r.Id <= TCheckId::StaticRate || r.Id == TCheckId::Antenna;
        if (r.Verdict == TCheckVerdict::NotSeen && (transmissions || !own))
            return false;
    }
    return true;
}

TCheckResult TInstallCheck::Identity() const
{
    const TCheckId id = TCheckId::Identity;
    const QString advice = QStringLiteral("Enter the vessel's MMSI, name, call sign and ship type on the "
                                          "\"Basic Setup\" page and save them. If "
                                          "the configuration is right but the transponder sends other "
                                          "values, it did not take them: save again, "
                                          "switch the transponder off and on, and run the check again.");
    // An empty or all-zero MMSI fails at once, before any transmission is awaited.
    if (FConfig.MMSI.isEmpty() || FConfig.MMSI == QLatin1String("000000000"))
        return Result(id, TCheckVerdict::Failed,
                      QStringLiteral("No MMSI is configured: the transponder does not transmit."), advice);
    if (FIdentity.Any())
        return Failed(id, FIdentity.Texts, advice, FIdentity.Evidence);
    // Silence on purpose is checked after the problems, so a mismatch already seen still fails.
    if (SilentOnPurpose())
        return Result(id, TCheckVerdict::NotSeen, kSilentFinding);
    QStringList waiting;
    if (!FLast18)
        waiting << QStringLiteral("message 18");
    if (!FLast24A)
        waiting << QStringLiteral("message 24A");
    if (!FLast24B)
        waiting << QStringLiteral("message 24B");
    if (!waiting.isEmpty())
        return Result(id, TCheckVerdict::NotSeen,
                      QStringLiteral("Waiting for ") + waiting.join(QStringLiteral(", ")) + QLatin1Char('.'));
    return Result(
        id, TCheckVerdict::Passed,
        QStringLiteral(
            "MMSI %1, name \"%2\", call sign \"%3\" and ship type %4 are transmitted as configured.")
            .arg(FConfig.MMSI, AisText(FConfig.Name, 20), AisText(FConfig.CallSign, 7))
            .arg(FConfig.ShipType),
        {},
        {Evidence(*FLast18, Describe(FLast18->Record)), Evidence(*FLast24A, Describe(FLast24A->Record)),
         Evidence(*FLast24B, Describe(FLast24B->Record))});
}

TCheckResult TInstallCheck::Dimensions() const
{
    const TCheckId id = TCheckId::Dimensions;
    if (FDimensions.Any())
        return Failed(
            id, FDimensions.Texts,
            QStringLiteral("Measure where the GNSS antenna sits: A from the bow, B from the stern, C from "
                           "port, D from starboard, in metres. Enter the four distances on the \"Basic "
                           "Setup\" page, save, and run the check again."),
            FDimensions.Evidence);
    if (SilentOnPurpose())
        return Result(id, TCheckVerdict::NotSeen, kSilentFinding);
    if (!FLast24B)
        return Result(id, TCheckVerdict::NotSeen, QStringLiteral("Waiting for message 24B."));
    return Result(id, TCheckVerdict::Passed,
                  QStringLiteral("%1 transmitted as configured.").arg(AntennaText(FConfig.Antenna)), {},
                  {Evidence(*FLast24B, Describe(FLast24B->Record))});
}

TCheckResult TInstallCheck::Position() const
{
    const TCheckId id = TCheckId::Position;
    if (FPosition.Any())
        return Failed(
            id, FPosition.Texts,
            QStringLiteral("The transponder must transmit the position of its own GNSS receiver. Check the "
                           "GNSS antenna (see \"GNSS reception\"), that no other position source feeds "
                           "the transponder, and run the check again."),
            FPosition.Evidence);
    if (SilentOnPurpose())
        return Result(id, TCheckVerdict::NotSeen, kSilentFinding);
    if (FPositionGood.isEmpty())
        return Result(id, TCheckVerdict::NotSeen,
                      FLast18 ? QStringLiteral("Waiting for a GNSS fix at the moment of a position report.")
                              : QStringLiteral("Waiting for message 18."));
    return Result(
        id, TCheckVerdict::Passed,
        QStringLiteral("The transmitted position is within %1 m of the GNSS fix; speed and course agree.")
            .arg(FLimits.PositionMetres),
        {}, FPositionGood);
}

TCheckResult TInstallCheck::PositionRate(const QDateTime &now) const
{
    const TCheckId id = TCheckId::PositionRate;
    const QString advice = QStringLiteral("A class B transponder reports its position every 30 s above 2 "
                                          "knots and every 3 minutes below. Check "
                                          "that the VHF antenna is connected and free, that the transponder "
                                          "is not silenced, and the GNSS speed; if "
                                          "the spacing stays wrong, have the transponder serviced.");
    QStringList problems = FPositionRate.Texts;
    QList<TCheckEvidence> evidence = FPositionRate.Evidence;
    if (!SilentOnPurpose()) {
        // Too long without a report fails even before the next one comes.
        const int32_t sog = FLast18 ? FLast18->Record.iSOG : FFix ? FFix->Record.SOG : AIS_SOG_NA;
        const int32_t nominal = NominalSpacing(sog);
        // This counts from the last report, or from the watch start if there has been none. For
        // example, with 180 s slow spacing and a tolerance of 0.1, the check fails after 198 s
        // without a report. This problem is not stored: when a report arrives it goes away, and
        // the long gap is then judged as a spacing.
        const double since = Seconds(FLast18 ? FLast18->Utc : FStart, now);
        if (since > nominal * (1 + FLimits.RateTolerance)) {
            problems << QStringLiteral("no position report for %1 s (expected every %2 s)")
                            .arg(since, 0, 'f', 0)
                            .arg(nominal);
            if (FLast18)
                evidence << Evidence(*FLast18, Describe(FLast18->Record));
        }
    }
    if (!problems.isEmpty())
        return Failed(id, problems, advice, evidence);
    if (SilentOnPurpose())
        return Result(id, TCheckVerdict::NotSeen, kSilentFinding);
    if (FRateGaps == 0)
        return Result(id, TCheckVerdict::NotSeen,
                      FLast18 ? QStringLiteral("Waiting for the next position report.")
                              : QStringLiteral("Waiting for message 18."));
    // Minimum and maximum that round to the same second are shown as one value.
    const QString spacing =
        std::lround(FRateMin) == std::lround(FRateMax)
            ? QStringLiteral("%1 s").arg(FRateMin, 0, 'f', 0)
            : QStringLiteral("%1 to %2 s").arg(FRateMin, 0, 'f', 0).arg(FRateMax, 0, 'f', 0);
    return Result(
        id, TCheckVerdict::Passed,
        QStringLiteral("Position reports %1 apart at %2 (%3 measured): within %4 % of the class B rule.")
            .arg(spacing, Knots(FLast18->Record.iSOG),
                 FRateGaps == 1 ? QStringLiteral("1 spacing") : QStringLiteral("%1 spacings").arg(FRateGaps))
            .arg(std::lround(FLimits.RateTolerance * 100)),
        {}, {Evidence(*FLast18, Describe(FLast18->Record))});
}

TCheckResult TInstallCheck::StaticRate(const QDateTime &now) const
{
    const TCheckId id = TCheckId::StaticRate;
    QStringList problems = FStaticRate.Texts;
    QList<TCheckEvidence> evidence = FStaticRate.Evidence;
    // For example, 360 s with a tolerance of 0.1 gives a limit of 396 s. The overdue problems
    // below are recomputed from now on each call and are not stored.
    const double limit = FLimits.StaticSeconds * (1 + FLimits.RateTolerance);
    if (!SilentOnPurpose()) {
        if (Seconds(FLast24A ? FLast24A->Utc : FStart, now) > limit)
            problems << QStringLiteral("no part A for more than %1 s").arg(limit, 0, 'f', 0);
        if (Seconds(FLast24B ? FLast24B->Utc : FStart, now) > limit)
            problems << QStringLiteral("no part B for more than %1 s").arg(limit, 0, 'f', 0);
    }
    if (!problems.isEmpty())
        return Failed(
            id, problems,
            QStringLiteral("A class B transponder sends both parts of its static data report every 6 "
                           "minutes. Check that an MMSI is configured and that the transponder is not "
                           "silenced; if the spacing stays wrong, have the transponder serviced."),
            evidence);
    if (SilentOnPurpose())
        return Result(id, TCheckVerdict::NotSeen, kSilentFinding);
    if (!FLast24A || !FLast24B)
        return Result(id, TCheckVerdict::NotSeen,
                      QStringLiteral("Waiting for message %1.")
                          .arg(FLast24A ? QStringLiteral("24B") : QStringLiteral("24A")));
    return Result(
        id, TCheckVerdict::Passed,
        QStringLiteral("Both parts seen within %1 s, as the 6-minute rule asks.").arg(limit, 0, 'f', 0), {},
        {Evidence(*FLast24A, Describe(FLast24A->Record)), Evidence(*FLast24B, Describe(FLast24B->Record))});
}

TCheckResult TInstallCheck::Transmitter() const
{
    const TCheckId id = TCheckId::Transmitter;
    QList<TCheckEvidence> evidence;
    if (FLed)
        evidence << Evidence(*FLed, Describe(FLed->Record));
    // The lamp shows silence although silent mode is not configured. This fails regardless of any
    // readings.
    if (Silent() && !FConfig.SilentBySetting)
        return Result(
            id, TCheckVerdict::Failed,
            QStringLiteral("The transponder is silent (Rx-Only) although silent mode is not set: the "
                           "hardware silent switch is on or the device holds its transmitter off."),
            QStringLiteral("Check the silent-mode switch and its wiring; switch it off to transmit. If the "
                           "transponder stays silent, have it serviced."),
            evidence);
    // Every own transmission seen leaves its message behind.
    if (FConfig.SilentBySetting && (FLast18 || FLast24A || FLast24B))
        return Result(
            id, TCheckVerdict::Failed, QStringLiteral("Silent mode is set, but the transponder transmitted."),
            QStringLiteral("Save the silent-mode setting on the \"Transmitter\" page again and switch the "
                           "transponder off and on; if it still transmits, have it serviced."),
            evidence);
    // Silence that was configured and kept, with no own transmission seen, passes.
    if (SilentOnPurpose())
        return Result(
            id, TCheckVerdict::Passed,
            QStringLiteral("Silent on purpose: silent mode (receive only) is set, so the transponder does "
                           "not transmit. Switch silent mode off on the \"Transmitter\" page to make the "
                           "vessel visible."),
            {}, evidence);
    const bool errorLamp = FLed && FLed->Record.LED_Error;
    const std::optional<TTxVerdict> txVerdict =
        FTxAdc ? TxAntennaVerdict(FTxAdc->Record.PwrFw, FTxAdc->Record.PwrRev, errorLamp) : std::nullopt;
    if (!txVerdict)
        return Result(id, TCheckVerdict::NotSeen,
                      QStringLiteral("Waiting for the power readings of a transmission."), {}, evidence);
    const TNMEA_ADC &a = FTxAdc->Record;
    evidence << Evidence(*FTxAdc, Describe(a));
    // Any transmitter verdict other than "OK" fails.
    if (txVerdict->Transmitter != QLatin1String("OK"))
        return Result(
            id, TCheckVerdict::Failed,
            QStringLiteral("The power amplifier gives no power (forward %1, reflected %2) and the error "
                           "lamp is on (\"PA-Fail\").")
                .arg(a.PwrFw)
                .arg(a.PwrRev),
            QStringLiteral("Have the transponder serviced: its transmitter fails."), evidence);
    return Result(id, TCheckVerdict::Passed,
                  QStringLiteral("The transmitter gives power (forward %1).").arg(a.PwrFw), {}, evidence);
}

TCheckResult TInstallCheck::Antenna() const
{
    const TCheckId id = TCheckId::Antenna;
    const QString advice = QStringLiteral(
        "Check the VHF antenna, its cable and both connectors (water, corrosion, a kink, a loose plug); the "
        "antenna must be one for the marine VHF band. Measure the antenna with a VSWR meter if the fault "
        "stays.");
    QStringList problems;
    QList<TCheckEvidence> evidence;
    if (FVswrAlarm) {
        problems << QStringLiteral("the VSWR alarm (002) is active");
        evidence << Evidence(*FVswrAlarm, Describe(FVswrAlarm->Record));
    }
    std::optional<TTxVerdict> verdict;
    if (FTxAdc) {
        const TNMEA_ADC &a = FTxAdc->Record;
        verdict = TxAntennaVerdict(a.PwrFw, a.PwrRev, FLed && FLed->Record.LED_Error);
        evidence << Evidence(*FTxAdc, Describe(a));
        if (verdict && verdict->Antenna == QLatin1String("Fail"))
            problems << QStringLiteral(
                            "reflected power %1 of forward %2 (forward must be at least 6 times the "
                            "reflected, and the reflected below 60)")
                            .arg(a.PwrRev)
                            .arg(a.PwrFw);
    }
    if (!problems.isEmpty())
        return Failed(id, problems, advice, evidence);
    if (SilentOnPurpose())
        return Result(id, TCheckVerdict::NotSeen, kSilentFinding);
    if (Silent())
        return Result(id, TCheckVerdict::NotSeen,
                      QStringLiteral("Not judged: the transponder transmits nothing."));
    // With no verdict, or an antenna verdict other than "OK" that was not a failure, the check
    // keeps waiting.
    if (!verdict || verdict->Antenna != QLatin1String("OK"))
        return Result(id, TCheckVerdict::NotSeen,
                      QStringLiteral("Waiting for the power readings of a working transmission."), {},
                      evidence);
    return Result(
        id, TCheckVerdict::Passed,
        QStringLiteral("Forward power %1 is at least 6 times the reflected power %2; no VSWR alarm.")
            .arg(FTxAdc->Record.PwrFw)
            .arg(FTxAdc->Record.PwrRev),
        {}, evidence);
}

TCheckResult TInstallCheck::Supply() const
{
    const TCheckId id = TCheckId::Supply;
    if (FSupply.Any())
        return Failed(
            id, FSupply.Texts,
            QStringLiteral("Connect the transponder to the vessel's 12 V or 24 V supply with a cable of "
                           "enough cross-section and a fuse as the installation manual says; check every "
                           "connection and the battery's charge."),
            FSupply.Evidence);
    if (!FAdc)
        return Result(id, TCheckVerdict::NotSeen, QStringLiteral("Waiting for a supply reading."));
    const TNMEA_ADC &a = FAdc->Record;
    return Result(id, TCheckVerdict::Passed,
                  Silent() ? QStringLiteral("%1 at rest.").arg(VoltText(a.IdleVolt))
                           : QStringLiteral("%1 at rest, %2 while transmitting.")
                                 .arg(VoltText(a.IdleVolt), VoltText(a.TxVolt)),
                  {}, {Evidence(*FAdc, Describe(a))});
}

TCheckResult TInstallCheck::Gnss() const
{
    const TCheckId id = TCheckId::Gnss;
    QStringList problems = FGnss.Texts;
    QList<TCheckEvidence> evidence = FGnss.Evidence;
    if (FGga) {
        // A count that is not a number reads as 0.
        const int32_t sats = FGga->Record.SatInUse.toInt();
        // Too few satellites are reported only when the latest fix is not "no fix", because that
        // case is already recorded as no GNSS fix.
        if (sats < FLimits.MinSatellites && (!FGsa || FGsa->Record.GPS_Fix != TNMEA_GPS_FIX::GPS_FIX_NO)) {
            problems
                << QStringLiteral("%1 satellites in use (at least %2)").arg(sats).arg(FLimits.MinSatellites);
            evidence << Evidence(*FGga, QStringLiteral("satellites in use: %1").arg(FGga->Record.SatInUse));
        }
    }
    if (FGsa && FGsa->Record.GPS_Fix != TNMEA_GPS_FIX::GPS_FIX_NO) {
        bool ok = false;
        const double hdop = FGsa->Record.HDOP.toDouble(&ok);
        // An HDOP that does not parse counts as bad.
        if (!ok || hdop >= FLimits.MaxHdop) {
            problems
                << QStringLiteral("HDOP %1 (below %2 is good)").arg(FGsa->Record.HDOP).arg(FLimits.MaxHdop);
            evidence << Evidence(*FGsa, Describe(FGsa->Record));
        }
    }
    if (!problems.isEmpty())
        return Failed(
            id, problems,
            QStringLiteral("Mount the GNSS antenna with a clear view of the sky, away from radar, VHF and "
                           "satellite antennas; check its cable and connector. Jamming comes from "
                           "electronics on board or nearby: switch suspects off one by one."),
            evidence);
    if (!FGsa || !FGga)
        return Result(id, TCheckVerdict::NotSeen,
                      QStringLiteral("Waiting for the GNSS fix and satellites in use."));
    evidence << Evidence(*FGsa, Describe(FGsa->Record))
             << Evidence(*FGga, QStringLiteral("satellites in use: %1").arg(FGga->Record.SatInUse));
    if (FMonitor)
        evidence << Evidence(*FMonitor, Describe(FMonitor->Record));
    return Result(id, TCheckVerdict::Passed,
                  QStringLiteral("%1 with %2 satellites, HDOP %3%4.")
                      .arg(FixText(FGsa->Record.GPS_Fix), FGga->Record.SatInUse, FGsa->Record.HDOP,
                           FMonitor && FMonitor->Record.InterfMonitor == TNMEA_UBX_ITFM::gpsITFM_OK
                               ? QStringLiteral(", no jamming")
                               : QString()),
                  {}, evidence);
}

TCheckResult TInstallCheck::Alarms() const
{
    const TCheckId id = TCheckId::Alarms;
    if (!FLed)
        return Result(id, TCheckVerdict::NotSeen, QStringLiteral("Waiting for the lamp report."));
    // The evidence lists errors first, then warnings, then the lamp report.
    QList<TCheckEvidence> evidence = FErrors.values() + FWarnings.values();
    evidence << Evidence(*FLed, Describe(FLed->Record));
    QStringList problems;
    for (const TCheckEvidence &e : FErrors)
        problems << QStringLiteral("active error: ") + e.Decoded;
    for (const TCheckEvidence &e : FWarnings)
        problems << QStringLiteral("active warning: ") + e.Decoded;
    // A lit lamp without any listed code still fails.
    if (problems.isEmpty() && FLed->Record.LED_Error)
        problems << QStringLiteral("the error lamp is on");
    if (problems.isEmpty() && FLed->Record.LED_Warning)
        problems << QStringLiteral("the warning lamp is on");
    // Codes raised and cleared during the watch are named in both the passing and the failing
    // finding.
    const QString cleared = FCleared.isEmpty() ? QString()
                                               : QStringLiteral(" Raised and cleared during the check: %1.")
                                                     .arg(FCleared.join(QStringLiteral(", ")));
    if (!problems.isEmpty())
        return Result(
            id, TCheckVerdict::Failed, problems.join(QStringLiteral("; ")) + QLatin1Char('.') + cleared,
            QStringLiteral("Look the codes up on the \"Status\" tab and in the installation manual; "
                           "remove their cause and run the check again."),
            evidence);
    return Result(id, TCheckVerdict::Passed, QStringLiteral("No active error or warning.") + cleared, {},
                  evidence);
}
