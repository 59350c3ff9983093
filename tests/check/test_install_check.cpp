// The installation check's verdicts, fed record by record: a healthy installation watched for
// seven minutes passes every check, and each fault fails the check it belongs to (and only
// where it should).
#include "InstallCheck.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace {

using V = TCheckVerdict;
using I = TCheckId;

// Every record's time is counted from this instant, so a record fed for second t carries kStart
// plus t seconds.
const QDateTime kStart = QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC);
// Positions are in ten-thousandths of a minute, 600000 to the degree: 193980 is 19.3980 minutes.
constexpr int32_t kLat = 54 * 600000 + 193980; // 54° 19.3980' N
constexpr int32_t kLon = 10 * 600000 + 83640;  // 010° 08.3640' E

// A stream left unchanged sends exactly these values, so the healthy cases pass only while this
// configuration and TStream's defaults agree field for field.
TCheckConfig Config()
{
    return {QStringLiteral("211234560"),
            QStringLiteral("MARIVO DEMO"),
            QStringLiteral("DSIM7"),
            37,
            TAIS_GPS_Pos{QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("2")},
            false};
}

// What the device sends, second by second; each case changes a part of it.
struct TStream {
    // The qualified name is needed because inside the struct the member Config hides the free
    // function of that name.
    TCheckConfig Config = ::Config();
    // Seven minutes, long enough for two static-data reports at the default 360 s spacing, at
    // seconds 1 and 361.
    int Seconds = 420;
    // Own transmissions.
    bool Transmits = true;
    int32_t Mmsi = 211234560;
    QString Name = QStringLiteral("MARIVO DEMO");
    QString CallSign = QStringLiteral("DSIM7");
    int32_t ShipType = 37;
    TAIS_GPS_Pos Antenna = ::Config().Antenna;
    // The position report goes out when t % Period18 == 3, so the default 180 gives seconds 3, 183
    // and 363.
    int Period18 = 180;
    int Period24 = 360;
    int32_t Sog = 0;         // 1/10 knot, in 18 and RMC
    // Lets a case make the report's speed differ from RMC's while RMC keeps Sog.
    int32_t SentSog = -1;    // in 18 when not -1
    // Moves only the transmitted latitude; the RMC fix stays at kLat.
    int32_t NorthMetres = 0; // of the transmitted position from the fix
    bool SentPosition = true;
    // GNSS.
    bool Fix = true;
    QString Sats = QStringLiteral("07");
    QString Hdop = QStringLiteral("0.9");
    bool Jamming = false;
    // Status.
    bool SilentLamp = false;
    bool ErrorLamp = false;
    // Raw readings passed straight into the ADC record; the cases change them to push the antenna
    // and supply checks over their limits.
    int32_t PwrFw = 40, PwrRev = 5;
    int32_t IdleVolt = 78, TxVolt = 75;
    QString Alarm;   // an active alarm code, repeated every 10 s
    QString Warning; // an active text, repeated every 10 s
};

// Seconds after kStart.
QDateTime At(int second)
{
    return kStart.addSecs(second);
}

template <class T>
TSeen<T> Seen(int second, const char *what, T record)
{
    // The sentence label is "<what>@<second>", e.g. "24A@1", which lets a test see which record a
    // result's evidence came from.
    return {At(second), QStringLiteral("%1@%2").arg(QLatin1String(what)).arg(second), std::move(record)};
}

// Each second the lamps, supply, alarm or text, GNSS fix and monitor are fed first, then the own
// transmissions, so a silent device still reports its status every second.
void Feed(TInstallCheck &check, const TStream &s)
{
    for (int t = 1; t <= s.Seconds; ++t) {
        TNMEA_LED led;
        led.LED_OK = true;
        led.LED_Silent = s.SilentLamp;
        // An active alarm also lights the error lamp, so the alarm cases present both signs of the
        // fault together.
        led.LED_Error = s.ErrorLamp || !s.Alarm.isEmpty();
        led.LED_Warning = !s.Warning.isEmpty();
        check.AddLamps(Seen(t, "LED", led));
        TNMEA_ADC adc;
        adc.PwrFw = s.PwrFw;
        adc.PwrRev = s.PwrRev;
        adc.IdleVolt = s.IdleVolt;
        adc.TxVolt = s.TxVolt;
        check.AddSupply(Seen(t, "ADC", adc));
        // Alarms and texts repeat at seconds 1, 11, 21 and so on.
        if (!s.Alarm.isEmpty() && t % 10 == 1)
            check.AddAlarm(Seen(
                t, "ALR",
                TNMEA_ALR{{}, s.Alarm, QStringLiteral("A"), QStringLiteral("V"), QStringLiteral("fault")}));
        if (!s.Warning.isEmpty() && t % 10 == 1)
            check.AddText(Seen(t, "TXT", TNMEA_TXT{s.Warning, QStringLiteral("low voltage")}));

        TNMEA_RMC rmc;
        rmc.Valid = s.Fix;
        if (s.Fix) {
            rmc.iLat = kLat;
            rmc.iLon = kLon;
            rmc.SOG = s.Sog;
            rmc.COG = 200;
        }
        check.AddRMC(Seen(t, "RMC", rmc));
        TNMEA_GSA gsa;
        // Without a fix the GSA has no HDOP, just as the GGA below reports "00" satellites.
        gsa.GPS_Fix = s.Fix ? TNMEA_GPS_FIX::GPS_FIX_3D : TNMEA_GPS_FIX::GPS_FIX_NO;
        gsa.HDOP = s.Fix ? s.Hdop : QString();
        check.AddFix(Seen(t, "GSA", gsa));
        check.AddSatsInUse(Seen(t, "GGA", TNMEA_GGA{s.Fix ? s.Sats : QStringLiteral("00")}));
        // The interference monitor reports only on even seconds.
        if (t % 2 == 0) {
            TNMEA_UBX_MON_HW mon;
            mon.InterfMonitor = s.Jamming ? TNMEA_UBX_ITFM::gpsITFM_Warning : TNMEA_UBX_ITFM::gpsITFM_OK;
            check.AddMonitor(Seen(t, "MONHW", mon));
        }

        // A device that does not transmit skips only its own messages; everything above has
        // already been fed for this second.
        if (!s.Transmits)
            continue;
        // Message 24 parts A and B always arrive together at seconds where t % Period24 == 1: with
        // 360 that is 1 and 361, with 60 every minute from second 1.
        if (t % s.Period24 == 1) {
            check.AddOwn24A(Seen(t, "24A", TAIS_Msg24A{s.Mmsi, s.Name}));
            TAIS_Msg24B b;
            b.iMMSI = s.Mmsi;
            b.iShipType = s.ShipType;
            b.sCallSign = s.CallSign;
            b.GPS_AntPos = s.Antenna;
            check.AddOwn24B(Seen(t, "24B", b));
        }
        if (t % s.Period18 == 3) {
            TAIS_Msg18 m;
            m.iMMSI = s.Mmsi;
            // Metres become ten-thousandths of a minute through 1852 m per minute of latitude: 150
            // m gives 809.9, rounded to 810; 80 m gives 432.
            m.iLat =
                s.SentPosition ? kLat + int32_t(std::lround(s.NorthMetres / 1852.0 * 10000)) : AIS_LAT_NA;
            m.iLon = s.SentPosition ? kLon : AIS_LON_NA;
            // SentSog 30 puts 3.0 knots in the report while RMC still says Sog, 0 at anchor.
            m.iSOG = s.SentSog >= 0 ? s.SentSog : s.Sog;
            m.iCOG = 200;
            check.AddOwn18(Seen(t, "18", m));
        }
    }
}

// Collects the verdicts as the check judges them at the given second after kStart.
QMap<I, V> Verdicts(const TInstallCheck &check, int second)
{
    QMap<I, V> out;
    for (const TCheckResult &r : check.Results(At(second)))
        out.insert(r.Id, r.Verdict);
    return out;
}

struct TCase {
    const char *Name;
    std::function<void(TStream &)> Change;
    // Only the checks that do not pass are listed; a check missing from the map is expected to
    // pass.
    QMap<I, V> Expected; // every other check passes
};

// Each Change starts from a default TStream; lambdas joining two assignments with a comma make
// both changes, left to right.
const TCase kCases[] = {
    {"healthy at anchor", [](TStream &) {}, {}},
    {"healthy underway", [](TStream &s) { s.Sog = 55, s.Period18 = 30; }, {}},
    {"lower-case name configured", [](TStream &s) { s.Config.Name = QStringLiteral("Marivo Demo"); }, {}},
    {"other name", [](TStream &s) { s.Name = QStringLiteral("OLD NAME"); }, {{I::Identity, V::Failed}}},
    {"other call sign", [](TStream &s) { s.CallSign = QStringLiteral("DK2X"); }, {{I::Identity, V::Failed}}},
    {"other ship type", [](TStream &s) { s.ShipType = 36; }, {{I::Identity, V::Failed}}},
    {"other MMSI", [](TStream &s) { s.Mmsi = 211234561; }, {{I::Identity, V::Failed}}},
    {"no MMSI configured",
     [](TStream &s) { s.Config.MMSI = QStringLiteral("000000000"); },
     {{I::Identity, V::Failed}}},
    {"other antenna position",
     [](TStream &s) { s.Antenna.A = QStringLiteral("18"); },
     {{I::Dimensions, V::Failed}}},
    {"position 80 m off", [](TStream &s) { s.NorthMetres = 80; }, {}},
    {"position 150 m off", [](TStream &s) { s.NorthMetres = 150; }, {{I::Position, V::Failed}}},
    {"speed 3 knots off",
     [](TStream &s) { s.SentSog = 30; },
     {{I::Position, V::Failed}, {I::PositionRate, V::Failed}}},
    {"no position sent", [](TStream &s) { s.SentPosition = false; }, {{I::Position, V::Failed}}},
    {"every 30 s at anchor", [](TStream &s) { s.Period18 = 30; }, {{I::PositionRate, V::Failed}}},
    {"every 200 s at anchor (within 20 %)", [](TStream &s) { s.Period18 = 200; }, {}},
    {"every 220 s at anchor", [](TStream &s) { s.Period18 = 220; }, {{I::PositionRate, V::Failed}}},
    {"every 180 s underway", [](TStream &s) { s.Sog = 55; }, {{I::PositionRate, V::Failed}}},
    {"static data every minute", [](TStream &s) { s.Period24 = 60; }, {{I::StaticRate, V::Failed}}},
    {"silent by its switch",
     [](TStream &s) { s.SilentLamp = true, s.Transmits = false; },
     {{I::Identity, V::NotSeen},
      {I::Dimensions, V::NotSeen},
      {I::Position, V::NotSeen},
      {I::PositionRate, V::Failed},
      {I::StaticRate, V::NotSeen}, // 7 minutes: not yet 6 minutes and 20 % without one
      {I::Transmitter, V::Failed},
      {I::Antenna, V::NotSeen}}},
    {"silent on purpose",
     [](TStream &s) { s.SilentLamp = true, s.Transmits = false, s.Config.SilentBySetting = true; },
     {{I::Identity, V::NotSeen},
      {I::Dimensions, V::NotSeen},
      {I::Position, V::NotSeen},
      {I::PositionRate, V::NotSeen},
      {I::StaticRate, V::NotSeen},
      {I::Antenna, V::NotSeen}}},
    {"transmits though silent mode is set",
     [](TStream &s) { s.Config.SilentBySetting = true; },
     {{I::Transmitter, V::Failed}}},
    {"bad antenna",
     [](TStream &s) { s.PwrRev = 20, s.Alarm = QStringLiteral("002"); },
     {{I::Antenna, V::Failed}, {I::Alarms, V::Failed}}},
    {"reflected power 60", [](TStream &s) { s.PwrFw = 400, s.PwrRev = 60; }, {{I::Antenna, V::Failed}}},
    {"power amplifier fails",
     [](TStream &s) { s.PwrFw = 1, s.PwrRev = 1, s.ErrorLamp = true; },
     {{I::Transmitter, V::Failed}, {I::Antenna, V::NotSeen}, {I::Alarms, V::Failed}}},
    {"USB power only", [](TStream &s) { s.IdleVolt = 0, s.TxVolt = 0; }, {{I::Supply, V::Failed}}},
    {"supply 10.4 V while transmitting", [](TStream &s) { s.TxVolt = 65; }, {{I::Supply, V::Failed}}},
    {"supply drops 1.6 V", [](TStream &s) { s.IdleVolt = 85, s.TxVolt = 75; }, {{I::Supply, V::Failed}}},
    {"no GNSS fix",
     [](TStream &s) { s.Fix = false, s.SentPosition = false; },
     {{I::Position, V::Failed}, {I::Gnss, V::Failed}}},
    {"three satellites", [](TStream &s) { s.Sats = QStringLiteral("03"); }, {{I::Gnss, V::Failed}}},
    {"HDOP 2.5", [](TStream &s) { s.Hdop = QStringLiteral("2.5"); }, {{I::Gnss, V::Failed}}},
    {"jamming", [](TStream &s) { s.Jamming = true; }, {{I::Gnss, V::Failed}}},
    {"an active warning", [](TStream &s) { s.Warning = QStringLiteral("021"); }, {{I::Alarms, V::Failed}}},
};

} // namespace

TEST(InstallCheck, VerdictsOfSevenMinutesWatched)
{
    for (const TCase &c : kCases) {
        // Names the case in any failure message, since every case runs inside this one test.
        SCOPED_TRACE(c.Name);
        TStream s;
        c.Change(s);
        // A new check per case, so no case's records reach another case's verdicts.
        TInstallCheck check(s.Config, kStart);
        Feed(check, s);
        const QMap<I, V> got = Verdicts(check, s.Seconds);
        for (int id = 0; id < CheckCount; ++id) {
            const V expected = c.Expected.value(I(id), V::Passed);
            EXPECT_EQ(got.value(I(id)), expected) << CheckTitle(I(id)).toStdString();
        }
        // Each result must have a finding, and advice exactly when it failed.
        for (const TCheckResult &r : check.Results(At(s.Seconds))) {
            EXPECT_FALSE(r.Finding.isEmpty()) << CheckTitle(r.Id).toStdString();
            EXPECT_EQ(r.Advice.isEmpty(), r.Verdict != V::Failed) << CheckTitle(r.Id).toStdString();
        }
    }
}

// "No jamming" is said only when the receiver's interference monitor says so, not when it
// reports that it does not know.
TEST(InstallCheck, NoJammingIsClaimedOnlyFromTheMonitorsOwnWord)
{
    TStream s;
    TInstallCheck check(s.Config, kStart);
    Feed(check, s);
    // Reads the results afresh on each call, so a record added later shows up; with no Gnss result
    // it returns a default TCheckResult.
    const auto gnss = [&] {
        for (const TCheckResult &r : check.Results(At(s.Seconds)))
            if (r.Id == I::Gnss)
                return r;
        return TCheckResult{};
    };
    EXPECT_TRUE(gnss().Finding.contains(QStringLiteral("no jamming"))) << gnss().Finding.toStdString();
    TNMEA_UBX_MON_HW unknown;
    unknown.InterfMonitor = TNMEA_UBX_ITFM::gpsITFM_Unknown;
    // The unknown report comes last, after the OK reports of every even second; the check must
    // still pass yet drop the claim of no jamming.
    check.AddMonitor(Seen(s.Seconds, "MONHW", unknown));
    EXPECT_EQ(gnss().Verdict, V::Passed);
    EXPECT_FALSE(gnss().Finding.contains(QStringLiteral("jamming"))) << gnss().Finding.toStdString();
}

TEST(InstallCheck, NotSeenUntilTheReportsCameAndCompleteOnceEveryCheckIsDecided)
{
    TStream s;
    // In 100 s the device sends message 24 at second 1 but only one position report, at second 3.
    s.Seconds = 100;
    TInstallCheck check(s.Config, kStart);
    // Before any record is fed, every check is expected to be NotSeen.
    EXPECT_EQ(Verdicts(check, 0).value(I::Identity), V::NotSeen);
    EXPECT_EQ(Verdicts(check, 0).value(I::Alarms), V::NotSeen);
    Feed(check, s);
    // One position report so far: its spacing is not known yet.
    EXPECT_EQ(Verdicts(check, 100).value(I::PositionRate), V::NotSeen);
    EXPECT_EQ(Verdicts(check, 100).value(I::Identity), V::Passed);
    // Not complete while the position spacing is still undecided.
    EXPECT_FALSE(check.Complete(At(100)));

    TInstallCheck full(s.Config, kStart);
    // By second 190 the second position report, at 183, has come, so the spacing is known and
    // every check can be decided.
    s.Seconds = 190;
    Feed(full, s);
    EXPECT_TRUE(full.Complete(At(190)));
}

TEST(InstallCheck, TooLongWithoutAReportFailsBeforeTheNextOne)
{
    TStream s;
    s.Period18 = 1000; // one report at second 3, then none
    // At second 200, 197 s have passed since the only report; at 220, 217 s. The verdict must turn
    // to Failed between the two without a new report.
    s.Seconds = 200;
    TInstallCheck check(s.Config, kStart);
    Feed(check, s);
    EXPECT_EQ(Verdicts(check, 200).value(I::PositionRate), V::NotSeen);
    EXPECT_EQ(Verdicts(check, 220).value(I::PositionRate), V::Failed);
}

TEST(InstallCheck, AFailureNamesWhatWasSentAndWhenWithTheSentenceItCameIn)
{
    TStream s;
    s.Name = QStringLiteral("OLD NAME");
    // 30 s covers a single message 24 pair, at second 1, hence one piece of evidence below.
    s.Seconds = 30;
    TInstallCheck check(s.Config, kStart);
    Feed(check, s);
    // Indexing by the id's number relies on Results listing the checks in id order.
    const TCheckResult identity = check.Results(At(30)).at(int(I::Identity));
    EXPECT_TRUE(identity.Finding.contains(QStringLiteral("\"OLD NAME\""))) << identity.Finding.toStdString();
    EXPECT_TRUE(identity.Finding.contains(QStringLiteral("\"MARIVO DEMO\"")));
    ASSERT_EQ(identity.Evidence.size(), 1);
    // The evidence's sentence is the label Seen built for the 24A record.
    EXPECT_EQ(identity.Evidence[0].Sentence, QStringLiteral("24A@1"));
    EXPECT_EQ(identity.Evidence[0].Utc, At(1));
    EXPECT_TRUE(identity.Evidence[0].Decoded.contains(QStringLiteral("OLD NAME")));
}

TEST(InstallCheck, AnAlarmThatClearsIsNamedButPasses)
{
    TInstallCheck check(Config(), kStart);
    TNMEA_LED error;
    // The chained assignment lights both the OK and the error lamp.
    error.LED_OK = error.LED_Error = true;
    check.AddLamps(Seen(1, "LED", error));
    check.AddAlarm(Seen(
        1, "ALR", TNMEA_ALR{{}, QStringLiteral("002"), QStringLiteral("A"), {}, QStringLiteral("VSWR")}));
    EXPECT_EQ(check.Results(At(2)).at(int(I::Alarms)).Verdict, V::Failed);
    // The same code with status "V" clears the alarm; the lamps are put back to OK at second 4.
    check.AddAlarm(Seen(
        3, "ALR", TNMEA_ALR{{}, QStringLiteral("002"), QStringLiteral("V"), {}, QStringLiteral("VSWR")}));
    TNMEA_LED ok;
    ok.LED_OK = true;
    check.AddLamps(Seen(4, "LED", ok));
    const TCheckResult alarms = check.Results(At(5)).at(int(I::Alarms));
    EXPECT_EQ(alarms.Verdict, V::Passed);
    // A cleared alarm still appears in the finding though the check passes.
    EXPECT_TRUE(alarms.Finding.contains(QStringLiteral("002"))) << alarms.Finding.toStdString();
}

TEST(InstallCheck, AFloodOfAlarmCodesKeepsAtMostSixteen)
{
    TInstallCheck check(Config(), kStart);
    TNMEA_LED error;
    error.LED_OK = error.LED_Error = true;
    check.AddLamps(Seen(1, "LED", error));
    // A thousand different codes all at second 2.
    for (int code = 0; code < 1000; ++code)
        check.AddAlarm(Seen(
            2, "ALR", TNMEA_ALR{{}, QString::number(code), QStringLiteral("A"), {}, QStringLiteral("x")}));
    const TCheckResult alarms = check.Results(At(3)).at(int(I::Alarms));
    EXPECT_EQ(alarms.Verdict, V::Failed);
    // The finding names sixteen of them, and the evidence holds those sixteen alarm sentences plus
    // the lamp record.
    EXPECT_EQ(alarms.Finding.count(QStringLiteral("active error")), 16);
    EXPECT_EQ(alarms.Evidence.size(), 17); // and the lamps
}
