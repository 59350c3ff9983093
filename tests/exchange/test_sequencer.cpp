// The request sequencer against a simulated device: read-out phases, retries, saves and their
// messages, and the set sentences built from the settings model.
#include "ExchangeRig.h"

#include <gtest/gtest.h>

namespace {

const QStringList Phase2Queries = {"AIAIQ,SSD",    "AIAIQ,VSD",         "PMRV,GET,MMSI",   "AIAIQ,VER",
                                   "PMRV,GET,CPA", "PMRV,GET,PRODDATE", "PMRV,GET,ANCHOR", "PMRV,GET,LED"};
const QStringList Phase3Queries = {"PMRV,GET,NMEA1", "PMRV,GET,NMEA2",     "PMRV,GET,MUX",
                                   "PMRV,GET,USB",   "PMRV,GET,WIFI_CONF", "PMRV,GET,AIS_CONF",
                                   "PMRV,GET,ALM",   "PMRV,GET,NDFILT",    "PMRV,GET,SD",
                                   "PMRV,GET,LOG",   "PMRV,GET,SM",        "PMRV,GET,SAIS,"};
const QStringList ConnSentences = {"PMRV,DEBUG,ADC,1", "PMRV,DEBUG,LED,1", "PMRV,DEBUG,SD,1",
                                   "PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2"};

QString Popup(const char *text)
{
    return QStringLiteral("popup:") + QString::fromUtf8(text);
}

} // namespace

TEST(ScanSequencer, ReadOutRunsThreePhasesInOrderThenRereadsTheBasicSetup)
{
    TExchangeRig rig;
    rig.Window.SetCurrentPage({TMainPage::Connection, 0});
    rig.Seq->RequestGeneralConfig();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return rig.Window.PRVX_Connected() && rig.Seq->ScanProc().Finished; }, 10000));

    QStringList expected{"PMRV,GET,GPSCONF"};
    expected << ConnSentences << Phase2Queries << Phase3Queries
             << QStringList{"AIAIQ,SSD", "AIAIQ,VSD", "PMRV,GET,MMSI"}; // page re-read once connected
    EXPECT_EQ(rig.Link.Bodies(), expected);

    // The four connection-time sentences go out 100 ms apart, and the sequencer asks for the
    // first static item only after the last pause and its 50 ms kick.
    const auto &sent = rig.Link.Sent;
    for (int i = 2; i <= 4; ++i)
        EXPECT_GE(sent[i].At - sent[i - 1].At, Scaled(100)) << i;
    EXPECT_GE(sent[5].At - sent[4].At, Scaled(100) + Scaled(50));

    const QStringList status = rig.Window.Calls.filter(QStringLiteral("status:"));
    EXPECT_EQ(status, (QStringList{"status:" + QString::fromUtf8(ScanText::Phase1),
                                   "status:" + QString::fromUtf8(ScanText::Phase2),
                                   "status:" + QString::fromUtf8(ScanText::Phase3)}));
    EXPECT_TRUE(rig.Window.Popups().isEmpty());
    EXPECT_EQ(rig.Window.Calls.count(QStringLiteral("state:2")), 1);
    EXPECT_EQ(rig.Window.Calls.last(), QStringLiteral("busy:0"));
    EXPECT_EQ(rig.Seq->TabQueue(), 4);
    EXPECT_FALSE(rig.Seq->ScanProc().InitialScan);

    // Phase 1 lines are echoed in the terminal: line count, slot, line.
    ASSERT_EQ(rig.Window.Terminal.size(), 1);
    EXPECT_EQ(rig.Window.Terminal[0],
              "1: 0: " + NMEA_BuildSentence(QStringLiteral("PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2")));
    for (const char *shown : {"MMSI:211234560", "SSD:SEA BREEZE", "VSD:36", "LED:5A", "NDFILT:-1", "SAIS:1",
                              "VER:2.1", "ANCHOR:500"})
        EXPECT_TRUE(rig.Sink.Calls.contains(QString::fromUtf8(shown))) << shown;
}

struct TSilentCase {
    bool Usb;
    QStringList Expected;
};

class ScanSequencerSilentDevice : public ::testing::TestWithParam<TSilentCase> {};

TEST_P(ScanSequencerSilentDevice, PhaseOneAsksThreeTimesThenGivesUp)
{
    TExchangeRig rig;
    rig.Replies.clear();
    rig.Link.Usb = GetParam().Usb;
    rig.Seq->RequestGeneralConfig();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Window.Popups().isEmpty(); }, 5000));

    const auto &sent = rig.Link.Sent;
    ASSERT_GE(sent.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sent[i].Body, QStringLiteral("PMRV,GET,GPSCONF"));
    EXPECT_GE(sent[0].At, Scaled(200));
    EXPECT_GE(sent[1].At - sent[0].At, Scaled(2000));
    EXPECT_GE(sent[2].At - sent[1].At, Scaled(2000));
    const qint64 gaveUp = rig.Window.TimeOf(rig.Window.Popups().first());
    EXPECT_GE(gaveUp - sent[2].At, Scaled(2000));
    EXPECT_EQ(rig.Link.Bodies().count(QStringLiteral("PMRV,GET,GPSCONF")), 3); // no fourth try

    const int popupAt = rig.Window.Calls.indexOf(rig.Window.Popups().first());
    EXPECT_EQ(rig.Window.Calls.mid(popupAt, 2), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Links, ScanSequencerSilentDevice,
                         ::testing::Values(TSilentCase{true, {Popup(ScanText::NotResponding), "usb:0"}},
                                           TSilentCase{false, {Popup(ScanText::LimitedInfo), "state:2"}}));

struct TSaveCase {
    const char *Name;
    TSetupPage Page;
    TReqSet Job;
    QStringList Ignored;  // queries the device does not answer
    QStringList Expected; // the whole wire, store command included
    const char *Message;
};

class ScanSequencerSave : public ::testing::TestWithParam<TSaveCase> {};

// The store command goes out between the device's own GNSS output and the tool's, so the
// device never stores the output it has only while the tool is connected.
const char *const kOwnGps = "PMRV,SET,GPSCONF,0,2,2,2,2,2,2,2"; // the model's, as read from the device
const char *const kToolGps = "PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2";

TEST_P(ScanSequencerSave, SendsSetPauseQueryPerItemThenStores)
{
    const TSaveCase &c = GetParam();
    TExchangeRig rig;
    rig.Connect();
    rig.Window.SetCurrentPage({TMainPage::Setup, int(c.Page)});
    for (const QString &q : c.Ignored)
        rig.Replies.remove(q);
    rig.Seq->StartSave(c.Job, 100);
    ASSERT_TRUE(rig.WaitJobEnd(8000));

    EXPECT_EQ(rig.Link.Bodies(), c.Expected);
    EXPECT_EQ(rig.Window.Calls.first(), QStringLiteral("busy:1"));
    // A failed save shows the device's values again before it says so.
    QStringList ending = {"busy:0", Popup(c.Message)};
    if (c.Message == ScanText::ProgFail)
        ending.insert(1, "device-values");
    EXPECT_EQ(rig.Window.Calls.mid(rig.Window.Calls.size() - ending.size()), ending);
    // The device gets 100 ms between an item's set sentence and its query.
    const auto &sent = rig.Link.Sent;
    for (int i = 1; i < sent.size(); ++i)
        if (sent[i - 1].Body.startsWith(QStringLiteral("PMRV,SET,")) &&
            sent[i].Body.contains(QStringLiteral(",GET,"))) {
            EXPECT_GE(sent[i].At - sent[i - 1].At, Scaled(100)) << i;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ScanSequencerSave,
    ::testing::Values(TSaveCase{"AllAnswered",
                                TSetupPage::Transmitter,
                                ReqSets::Transmitter,
                                {},
                                {"PMRV,SET,ALM,1", "PMRV,GET,ALM", "PMRV,SET,SM,0", "PMRV,GET,SM",
                                 "PMRV,SET,SAIS,0", "PMRV,GET,SAIS,", kOwnGps, "PMRV,SET,SAVE", kToolGps},
                                ScanText::ProgOK},
                      // Each resend of an unanswered item resends its set sentence too.
                      TSaveCase{"ItemGivenUp",
                                TSetupPage::Transmitter,
                                ReqSets::Transmitter,
                                {"PMRV,GET,SM"},
                                {"PMRV,SET,ALM,1", "PMRV,GET,ALM", "PMRV,SET,SM,0", "PMRV,GET,SM",
                                 "PMRV,SET,SM,0", "PMRV,GET,SM", "PMRV,SET,SM,0", "PMRV,GET,SM",
                                 "PMRV,SET,SAIS,0", "PMRV,GET,SAIS,", kOwnGps, "PMRV,SET,SAVE", kToolGps},
                                ScanText::ProgFail},
                      // A device without distance filter does not spoil the save.
                      TSaveCase{"DistanceFilterUnknown",
                                TSetupPage::Interfaces,
                                TReqSet{TScanReq::REQ_AIS, TScanReq::REQ_NDFILT},
                                {"PMRV,GET,NDFILT"},
                                {"PMRV,SET,AIS_CONF,0,0,0,0,0,0,0", "PMRV,GET,AIS_CONF",
                                 "PMRV,SET,NDFILT,0,0,0", "PMRV,GET,NDFILT", "PMRV,SET,NDFILT,0,0,0",
                                 "PMRV,GET,NDFILT", "PMRV,SET,NDFILT,0,0,0", "PMRV,GET,NDFILT", kOwnGps,
                                 "PMRV,SET,SAVE", kToolGps},
                                ScanText::ProgOK}),
    [](const auto &info) { return std::string(info.param.Name); });

struct TReadBackCase {
    const char *Name;
    std::function<void(TSVOX_Setting &)> Change;
    const char *Kept; // the items the failure names; empty for a save that succeeds
};

class ScanSequencerReadBack : public ::testing::TestWithParam<TReadBackCase> {};

const char *const kSsd = "Vessel data and antenna position";

TEST_P(ScanSequencerReadBack, BasicSetupSaveFailsWhenTheDeviceKeptOtherValues)
{
    TExchangeRig rig;
    rig.TakesSettings = false;
    rig.Connect();
    rig.Window.SetCurrentPage({TMainPage::BaseInput, 0});
    // What the simulated device reports back.
    rig.Settings.SetShipsName(QStringLiteral("SEA BREEZE"));
    rig.Settings.SetCallSign(QStringLiteral("DL1234"));
    rig.Settings.SetDimension(TAIS_GPS_Pos{"10", "5", "3", "2"});
    rig.Settings.SetShipTypItem(36);
    rig.Settings.SetMMSI(QStringLiteral("211234560"));
    GetParam().Change(rig.Settings);
    rig.Seq->StartSave(ReqSets::BaseInput, 100);
    ASSERT_TRUE(rig.WaitJobEnd());
    EXPECT_EQ(rig.Link.Bodies().mid(rig.Link.Bodies().size() - 3),
              (QStringList{kOwnGps, "PMRV,SET,SAVE", kToolGps}));
    const QString kept = GetParam().Kept;
    const QString expected =
        kept.isEmpty() ? QString::fromUtf8(ScanText::ProgOK)
                       : QString::fromUtf8(ScanText::ProgFail) + "\r\n" + ScanText::KeptValues + kept + ".";
    EXPECT_EQ(rig.Window.Popups(), QStringList{"popup:" + expected});
    // A failed save shows the device's values again.
    EXPECT_EQ(rig.Window.Calls.contains("device-values"), !kept.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ScanSequencerReadBack,
    ::testing::Values(
        TReadBackCase{"Same", [](TSVOX_Setting &) {}, ""},
        TReadBackCase{"Name", [](TSVOX_Setting &s) { s.SetShipsName(QStringLiteral("SEA BREEZ")); }, kSsd},
        TReadBackCase{"CallSign", [](TSVOX_Setting &s) { s.SetCallSign(QStringLiteral("DL1235")); }, kSsd},
        TReadBackCase{"Antenna",
                      [](TSVOX_Setting &s) {
                          s.SetDimension(TAIS_GPS_Pos{"11", "5", "3", "2"});
                      },
                      kSsd},
        TReadBackCase{"ShipType", [](TSVOX_Setting &s) { s.SetShipTypItem(37); }, "Vessel type"},
        TReadBackCase{"MMSI", [](TSVOX_Setting &s) { s.SetMMSI(QStringLiteral("211234561")); }, "MMSI"},
        // A text the framing cannot carry is not sent: the device keeps what it had.
        TReadBackCase{"Unsendable", [](TSVOX_Setting &s) { s.SetShipsName(QStringLiteral("SEA,BREEZE")); },
                      kSsd}),
    [](const auto &info) { return std::string(info.param.Name); });

// A save that cannot reach the device fails at once and says why; the pages show the
// device's values again instead of the unsaved entries.
TEST(ScanSequencerLinkLoss, SaveWithoutLinkIsRefusedAtOnce)
{
    TExchangeRig rig;
    rig.Connect();
    rig.Link.Open = false;
    rig.Seq->StartSave(ReqSets::BaseInput, 100);
    EXPECT_FALSE(rig.Seq->Timer_Scan().isActive());
    EXPECT_TRUE(rig.Link.Bodies().isEmpty());
    EXPECT_EQ(rig.Window.Calls,
              (QStringList{"device-values", Popup(ScanText::ProgFail) + "\r\n" + ScanText::NoLink}));
}

TEST(ScanSequencerLinkLoss, LinkLostEndsTheJobForGood)
{
    struct TCase {
        const char *Name;
        std::function<void(TExchangeRig &)> Start;
        QStringList Calls; // what the window hears from the loss on
    };
    const QList<TCase> cases = {
        {"ReadOutPhase2", [](TExchangeRig &r) { r.Seq->RequestStaticData(); }, {}},
        {"Save",
         [](TExchangeRig &r) {
             r.Connect();
             r.Seq->StartSave(ReqSets::BaseInput, 100);
         },
         {"device-values", Popup(ScanText::ProgFail) + "\r\n" + ScanText::LinkLost + "Input/output error"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TExchangeRig rig;
        rig.Replies.clear(); // the device is gone: nothing answers
        c.Start(rig);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Link.Sent.isEmpty(); }, 2000));
        rig.Link.Open = false;
        const qsizetype before = rig.Window.Calls.size();
        rig.Seq->EndSession(QStringLiteral("Input/output error"));
        EXPECT_FALSE(rig.Seq->Timer_Scan().isActive());
        // A reply that was already on its way kicks the sequencer: the job stays ended, no
        // phase follows and nothing claims success or a connection.
        rig.Seq->Kick();
        QTest::qWait(int(Scaled(3 * 2000))); // fixed: nothing may happen in it
        EXPECT_EQ(rig.Window.Calls.mid(before), c.Calls);
        EXPECT_TRUE(rig.Seq->ScanProc().Job.IsEmpty());
    }
}

TEST(ScanSequencer, SetSentencesComeFromTheSettingsModel)
{
    TestApp();
    TFakeLink link;
    TFakeWindow window;
    TSVOX_Setting s;
    TScanSequencer seq(link, window, s);
    s.SetCallSign(QStringLiteral("DL1234"));
    s.SetShipsName(QStringLiteral("SEA BREEZE"));
    s.SetDimension(TAIS_GPS_Pos{"10", "5", "3", "2"});
    s.SetShipTypItem(36);
    s.SetMMSI(QStringLiteral("011234560"));
    s.SetGPS_Output(TSVOX_GPS_OUTPUT{TSVOX_GPS_Sentences::gpsAll, TSVOX_GPS_Sentences::gpsRMC,
                                     TSVOX_GPS_Sentences::gpsNone, TSVOX_GPS_Sentences::gpsNorm,
                                     TSVOX_GPS_Sentences::gpsAll, TSVOX_GPS_Sentences::gpsRMC,
                                     TSVOX_GPS_Sentences::gpsNone});
    s.SetCPA(25);
    s.SetTCPA(12);
    s.SetCPA_en(true);
    s.SetAnchorRadius(80);
    s.SetAnchorAlarm_en(true);
    s.SetNMEA1_Output(TSVOX_OUTPUT{TSVOX_BAUDRATE::baud38400, false, true, false, true, false, false, true});
    s.SetNMEA2_Output(
        TSVOX_OUTPUT{TSVOX_BAUDRATE::baud115200, true, false, false, false, true, false, false});
    s.SetNMEA3_Output(TSVOX_OUTPUT{TSVOX_BAUDRATE::baud4800, true, true, false, false, false, false, false});
    s.SetUSB_Output(TSVOX_OUTPUT{TSVOX_BAUDRATE::baud4800, true, false, true, false, true, false, true});
    s.SetWIFI_Output(TSVOX_OUTPUT{TSVOX_BAUDRATE::baud38400, false, false, true, true, false, false, false});
    s.SetAIS_Output(TSVOX_OUTPUT{TSVOX_BAUDRATE::baud4800, true, false, true, false, true, true, false});
    s.SetALR_Sentence_en(false);
    s.SetDistFilter(TSVOX_DFILT{-1, 9, false, true});
    s.SetSD_Status(TSVOX_SD_Status::sdDrive);
    s.SetLogging_On(true);
    s.SetRxOnly_SW(true);
    s.SetSAIS_en(true);
    s.SetKey(TSVOX_KEY{"ABCD", "4711"});

    using enum TScanReq;
    const QList<QPair<TScanReq, QString>> cases = {
        {REQ_SSD, "AISSD,DL1234,SEA BREEZE,10,5,3,2,0,AI"},
        {REQ_VSD, "AIVSD,36,,,,,,,,"},
        {REQ_MMSI, "PMRV,SET,MMSI,011234560"},
        // Source 0, then NMEA 1, NMEA 3, USB, NMEA 2, WiFi, LAN, N2K.
        {REQ_GPS, "PMRV,SET,GPSCONF,0,3,0,2,1,3,0,1"},
        {REQ_CPA, "PMRV,SET,CPA,25,12,1"},
        {REQ_ANCHOR, "PMRV,SET,ANCHOR,80,1"},
        {REQ_NMEA1, "PMRV,SET,NMEA1,1,0,1,0,1,0,1"},
        {REQ_NMEA2, "PMRV,SET,NMEA2,2,1,0,0,0,1,0"},
        {REQ_MUX, "PMRV,SET,MUX,0,1,1,0,0,0,0"},
        {REQ_USB, "PMRV,SET,USB,1,0,1,1,1"},
        {REQ_WIFI, "PMRV,SET,WIFI_CONF,1,0,0,1,1,0"},
        {REQ_AIS, "PMRV,SET,AIS_CONF,1,0,1,0,1,1,0"},
        {REQ_ALM, "PMRV,SET,ALM,0"},
        {REQ_NDFILT, "PMRV,SET,NDFILT,65535,9,2"},
        {REQ_SD, "PMRV,SET,SD,MSD"},
        {REQ_LOG, "PMRV,SET,LOG,1"},
        {REQ_SIL, "PMRV,SET,SM,1"},
        {REQ_SAIS, "PMRV,SET,SAIS,1"},
        {REQ_FACTORY, "PMRV,SET,FACTORY,4711"},
        {REQ_SAVE, "PMRV,SET,SAVE"},
    };
    for (const auto &[item, body] : cases) {
        link.Sent.clear();
        EXPECT_TRUE(seq.SendSetting(item)) << NMEA_ScanReqName(item).toStdString();
        EXPECT_EQ(link.Bodies(), QStringList{body}) << NMEA_ScanReqName(item).toStdString();
    }
    // Items without a set sentence send nothing; a closed link swallows everything.
    link.Sent.clear();
    for (TScanReq item : {START, REQ_VER, REQ_LED, REQ_KEY, NONE})
        EXPECT_FALSE(seq.SendSetting(item));
    link.Open = false;
    seq.SendSetting(REQ_SAVE);
    seq.SendRequest(REQ_MMSI);
    EXPECT_TRUE(link.Sent.isEmpty());
}

// The read-out phases and the page jobs are gathered from the exchange rows; these are the sets
// the device has always been asked for (the order within a job is the items' order).
TEST(ScanSequencer, ItemSetsGatheredFromTheRowsAreTheKnownOnes)
{
    using enum TScanReq;
    const std::pair<const char *, std::pair<TReqSet, TReqSet>> sets[] = {
        {"GeneralConfig", {ReqSets::GeneralConfig, {REQ_GPS}}},
        {"StaticData",
         {ReqSets::StaticData,
          {REQ_SSD, REQ_VSD, REQ_MMSI, REQ_VER, REQ_CPA, REQ_PRODDATE, REQ_ANCHOR, REQ_LED}}},
        {"InterfaceSettings",
         {ReqSets::InterfaceSettings,
          {REQ_NMEA1, REQ_NMEA2, REQ_MUX, REQ_USB, REQ_WIFI, REQ_AIS, REQ_ALM, REQ_NDFILT, REQ_SD, REQ_LOG,
           REQ_SIL, REQ_SAIS}}},
        {"BaseInput", {ReqSets::BaseInput, {REQ_SSD, REQ_VSD, REQ_MMSI}}},
        {"Interfaces",
         {ReqSets::Interfaces, {REQ_NMEA1, REQ_NMEA2, REQ_MUX, REQ_USB, REQ_WIFI, REQ_AIS, REQ_NDFILT}}},
        {"Transmitter", {ReqSets::Transmitter, {REQ_ALM, REQ_SIL, REQ_SAIS}}},
        {"CPA", {ReqSets::CPA, {REQ_CPA}}},
        {"Anchor", {ReqSets::Anchor, {REQ_ANCHOR}}},
        {"Flash", {ReqSets::Flash, {REQ_SD, REQ_LOG}}},
        {"Key", {ReqSets::Key, {REQ_KEY}}},
    };
    for (const auto &[name, set] : sets)
        EXPECT_EQ(set.first.Mask(), set.second.Mask()) << name;
}

TEST(ScanSequencer, PageRereadPicksThePageItemsOnlyAfterTheReadOut)
{
    TestApp();
    TFakeLink link;
    TFakeWindow window;
    TSVOX_Setting s;
    TScanSequencer seq(link, window, s);
    const TReqSet running{TScanReq::REQ_KEY};

    seq.StartJob(running, true, 100000);
    seq.RequestPageData({TMainPage::BaseInput, 0}); // still in the initial read-out
    EXPECT_EQ(seq.ScanProc().Job, running);
    EXPECT_TRUE(seq.ScanProc().Saving);

    seq.EnterConnectedState();
    const QList<QPair<TPagePos, TReqSet>> cases = {
        {{TMainPage::BaseInput, 0}, ReqSets::BaseInput},
        {{TMainPage::Setup, int(TSetupPage::Interfaces)}, ReqSets::Interfaces},
        {{TMainPage::Setup, int(TSetupPage::Transmitter)}, ReqSets::Transmitter},
        {{TMainPage::Setup, int(TSetupPage::CPA)}, ReqSets::CPA},
        {{TMainPage::Setup, int(TSetupPage::Anchor)}, ReqSets::Anchor},
        {{TMainPage::Setup, int(TSetupPage::Flash)}, ReqSets::Flash},
        // Pages without items of their own keep the job and restart it as a reading job.
        {{TMainPage::Diagnostics, 0}, running},
        {{TMainPage::Setup, int(TSetupPage::WiFi)}, running},
    };
    for (const auto &[page, job] : cases) {
        seq.StartJob(running, true, 100000);
        seq.ScanProc().Item = TScanReq::REQ_SAIS;
        seq.RequestPageData(page);
        const TScanProc &p = seq.ScanProc();
        EXPECT_EQ(p.Job, job) << int(page.Main) << "/" << page.Sub;
        EXPECT_EQ(p.Item, TScanReq::START);
        EXPECT_FALSE(p.Saving);
        EXPECT_TRUE(p.Success);
        EXPECT_EQ(seq.Timer_Scan().interval(), 100);
        EXPECT_TRUE(seq.Timer_Scan().isActive());
    }
    seq.Timer_Scan().stop();
}

TEST(ScanSequencer, PhaseThreeWaitsForTheConnectionPage)
{
    TExchangeRig rig;
    rig.EnterPhase(2);
    rig.Window.SetCurrentPage({TMainPage::BaseInput, 0}); // the operator left during phase 2
    rig.Seq->StartJob(TReqSet{}, false, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Seq->TabQueue() == 3; }, 2000));
    QTest::qWait(Scaled(2000)); // fixed: phase 3 must not start in it
    EXPECT_EQ(rig.Seq->TabQueue(), 3);
    EXPECT_TRUE(rig.Link.Sent.isEmpty());
    EXPECT_TRUE(rig.Window.Calls.isEmpty()); // no log line, no state change: still connecting
}

TEST(ScanSequencer, FinishInitialScanEndsTheJobQuietly)
{
    TExchangeRig rig;
    rig.Replies.clear();
    rig.Seq->RequestGeneralConfig();
    rig.Seq->FinishInitialScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Window.Calls.contains(QStringLiteral("busy:0")); }, 2000));
    QTest::qWait(Scaled(2000)); // fixed: nothing may be sent in it
    EXPECT_TRUE(rig.Link.Sent.isEmpty());
    EXPECT_TRUE(rig.Window.Popups().isEmpty());
    EXPECT_EQ(rig.Seq->TabQueue(), 4);
    EXPECT_FALSE(rig.Seq->Timer_Scan().isActive());
}

struct TClosingCase {
    const char *Name;
    TClosingSequence Which;
    QStringList Expected;
    QVector<int32_t> PauseAfter; // real pause after each sentence
};

class ScanSequencerClosing : public ::testing::TestWithParam<TClosingCase> {};

TEST_P(ScanSequencerClosing, RestoresTheStoredGnssOutputAndSwitchesTheReportsOff)
{
    const TClosingCase &c = GetParam();
    TExchangeRig rig;
    rig.Settings.SetGPS_Output(TSVOX_GPS_OUTPUT{TSVOX_GPS_Sentences::gpsRMC, TSVOX_GPS_Sentences::gpsNorm,
                                                TSVOX_GPS_Sentences::gpsNorm, TSVOX_GPS_Sentences::gpsAll,
                                                TSVOX_GPS_Sentences::gpsAll, TSVOX_GPS_Sentences::gpsNone,
                                                TSVOX_GPS_Sentences::gpsNorm});
    // A job still running when the link closes must not slip its query in between the closing
    // sentences: its next step is due during the first pause and follows the sequence.
    rig.Connect();
    rig.Replies.clear();
    rig.Seq->StartJob(ReqSets::CPA, false, 50);
    const qint64 start = rig.Clock.elapsed();
    rig.Seq->SendClosingSentences(c.Which);
    const qint64 end = rig.Clock.elapsed();

    EXPECT_EQ(rig.Link.Bodies(), c.Expected);
    const auto &sent = rig.Link.Sent;
    ASSERT_EQ(sent.size(), c.PauseAfter.size());
    for (int i = 0; i + 1 < sent.size(); ++i)
        EXPECT_GE(sent[i + 1].At - sent[i].At, Scaled(c.PauseAfter[i])) << i;
    EXPECT_GE(end - sent.last().At, Scaled(c.PauseAfter.last()));
    EXPECT_GE(sent.first().At, start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Link.Sent.size() > c.Expected.size(); }, 2000));
    EXPECT_EQ(rig.Link.Bodies().last(), QStringLiteral("PMRV,GET,CPA"));
}

TEST(ScanSequencer, ClosingBeforeTheDeviceReportedItsGnssOutputStoresWithoutOverwritingIt)
{
    // The operator switches off during phase 1, before the GNSS output's reply: the model holds
    // only its defaults, which must never reach the device's flash.
    TExchangeRig rig;
    rig.Replies.clear();
    rig.Seq->RequestGeneralConfig();
    rig.Seq->SendClosingSentences(TClosingSequence::UsbLink);
    const QStringList bodies = rig.Link.Bodies();
    EXPECT_TRUE(bodies.filter(QStringLiteral("GPSCONF,")).filter(QStringLiteral("SET")).isEmpty())
        << bodies.join(' ').toStdString();
    EXPECT_TRUE(bodies.contains(QStringLiteral("PMRV,SET,SAVE")));
    EXPECT_TRUE(bodies.contains(QStringLiteral("PMRV,DEBUG,SWITCH,0")));
}

INSTANTIATE_TEST_SUITE_P(
    Links, ScanSequencerClosing,
    ::testing::Values(TClosingCase{"Usb",
                                   TClosingSequence::UsbLink,
                                   {"PMRV,SET,GPSCONF,0,1,2,3,2,3,2,0", "PMRV,SET,SAVE", "PMRV,DEBUG,ADC,0",
                                    "PMRV,DEBUG,LED,0", "PMRV,DEBUG,SWITCH,0"},
                                   {100, 100, 100, 200, 200}},
                      TClosingCase{"WiFi",
                                   TClosingSequence::WiFiLink,
                                   {"PMRV,SET,GPSCONF,0,1,2,3,2,3,2,0", "PMRV,SET,SAVE", "PMRV,DEBUG,ADC,0",
                                    "PMRV,DEBUG,LED,0", "PMRV,DEBUG,SD,0", "PMRV,DEBUG,SWITCH,0"},
                                   {100, 100, 100, 100, 200, 200}},
                      TClosingCase{"Window",
                                   TClosingSequence::Window,
                                   {"PMRV,SET,GPSCONF,0,1,2,3,2,3,2,0", "PMRV,SET,SAVE", "PMRV,DEBUG,ADC,0",
                                    "PMRV,DEBUG,LED,0", "PMRV,DEBUG,SD,0", "PMRV,DEBUG,SWITCH,0"},
                                   {100, 0, 100, 100, 200, 200}}),
    [](const auto &info) { return std::string(info.param.Name); });
