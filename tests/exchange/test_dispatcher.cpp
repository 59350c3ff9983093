// The dispatcher of received lines: handler choice by read-out phase and page, the task slots,
// the display steps and what they do to the sequencer, and the configuration handlers' decoding.
#include "ExchangeRig.h"

#include <QSemaphore>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <numeric>

namespace {

QString Line(const QString &body)
{
    return NMEA_BuildSentence(body);
}

// Runs the event loop until the handler tasks on the rig's pool have ended and their display
// steps ran, and no longer: checks right after a display step look before the sequencer it
// kicked moves on.
void Settle(TExchangeRig &rig, int timeoutMs = 5000)
{
    QThreadPool &pool = rig.Pool();
    const bool ended = QTest::qWaitFor(
        [&] {
            if (pool.activeThreadCount() > 0)
                return false;
            // A task queues its display step before it ends: delivering what is queued runs them
            // (and starts any line that was waiting for a slot, hence the second look).
            QCoreApplication::sendPostedEvents();
            return pool.activeThreadCount() == 0;
        },
        timeoutMs);
    EXPECT_TRUE(ended) << "handler tasks still running";
}

TPagePos Setup(TSetupPage p)
{
    return {TMainPage::Setup, int(p)};
}
TPagePos Diag(TDiagPage p)
{
    return {TMainPage::Diagnostics, int(p)};
}

const char *const Vdm1 = "!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0*5C";
const char *const Vdm2 = "!AIVDM,2,1,3,B,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0*3E";
const char *const Vdo1 = "!AIVDO,1,1,,A,B5NJ;PP005l4ot5Isbl03wsUkP06,0*76";
const char *const Rmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";

} // namespace

struct TRouteCase {
    const char *Name;
    TPagePos Page;
    QString Line;
    QStringList Sink;  // display steps expected
    QStringList Tasks; // foreign handler tasks expected
    bool DataLink;     // the line counts as a recognised sentence
};

class LineDispatcherRoute : public ::testing::TestWithParam<TRouteCase> {};

TEST_P(LineDispatcherRoute, ConnectedLinesGoToTheirHandler)
{
    const TRouteCase &c = GetParam();
    TExchangeRig rig;
    rig.Connect();
    rig.Window.SetCurrentPage(c.Page);
    rig.Disp->DispatchLine(c.Line);
    Settle(rig);
    EXPECT_EQ(rig.Sink.Calls, c.Sink);
    QStringList tasks;
    for (const QString &t : c.Tasks)
        tasks << t + ":" + c.Line;
    EXPECT_EQ(rig.Tasks.Calls(), tasks);
    EXPECT_EQ(rig.Disp->DataLinkTimeOut(), c.DataLink ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineDispatcherRoute,
    ::testing::Values(
        // Lines the quick classifier recognises go to their handler whatever page is shown.
        TRouteCase{"LedOnCpaPage", Setup(TSetupPage::CPA), Line("PMRV,RES,LED,5A"), {}, {"Diag"}, true},
        TRouteCase{"KeyOnStartPage",
                   {TMainPage::Start, 0},
                   Line("PMRV,RES,KEY,ABCD1234"),
                   {"KEY:ABCD1234"},
                   {},
                   true},
        TRouteCase{"VdmSingle", {TMainPage::BaseInput, 0}, QString::fromLatin1(Vdm1), {}, {"Single"}, true},
        TRouteCase{"VdmMulti", Setup(TSetupPage::Flash), QString::fromLatin1(Vdm2), {}, {"Multi"}, true},
        TRouteCase{"Vdo", {TMainPage::Start, 0}, QString::fromLatin1(Vdo1), {}, {"Sent"}, true},
        TRouteCase{"Rmc", {TMainPage::Connection, 0}, QString::fromLatin1(Rmc), {}, {"GPS"}, true},
        TRouteCase{"Alarm",
                   {TMainPage::BaseInput, 0},
                   Line("AIALR,120000.00,002,A,V,AIS: Antenna VSWR exceeds limit"),
                   {},
                   {"Diag"},
                   true},
        // Everything else goes by the page shown.
        TRouteCase{"CpaOnBasicSetup",
                   {TMainPage::BaseInput, 0},
                   Line("PMRV,RES,CPA,15,30,1,0"),
                   {"CPA:15"},
                   {},
                   false},
        TRouteCase{"CpaOnStartIgnored", {TMainPage::Start, 0}, Line("PMRV,RES,CPA,15,30,1,0"), {}, {}, false},
        TRouteCase{
            "CpaOnCpaPage", Setup(TSetupPage::CPA), Line("PMRV,RES,CPA,15,30,1,0"), {"CPA:15"}, {}, false},
        TRouteCase{"AnchorOnAnchorPage",
                   Setup(TSetupPage::Anchor),
                   Line("PMRV,RES,ANCHOR,80,1,0"),
                   {"ANCHOR:80"},
                   {},
                   false},
        TRouteCase{"SilentOnTransmitter",
                   Setup(TSetupPage::Transmitter),
                   Line("PMRV,RES,SM,1,0"),
                   {"SIL:1"},
                   {},
                   false},
        TRouteCase{"MuxOnInterfaces",
                   Setup(TSetupPage::Interfaces),
                   Line("PMRV,RES,MUX,2,1,1,0,1,1,0"),
                   {"MUX:2"},
                   {},
                   false},
        TRouteCase{"LogOnFlash", Setup(TSetupPage::Flash), Line("PMRV,RES,LOG,1"), {"LOG:1"}, {}, false},
        TRouteCase{
            "CpaOnFlashIgnored", Setup(TSetupPage::Flash), Line("PMRV,RES,CPA,15,30,1,0"), {}, {}, false},
        TRouteCase{"WiFiPage", Setup(TSetupPage::WiFi), Line("PMRV,RES,ADC,10,2,4B,4B"), {}, {"Diag"}, false},
        TRouteCase{"FactoryResetDrops",
                   Setup(TSetupPage::FactoryReset),
                   Line("PMRV,RES,CPA,15,30,1,0"),
                   {},
                   {},
                   false},
        TRouteCase{
            "SentDataPage", Diag(TDiagPage::SentData), Line("PMRV,RES,CPA,15,30,1,0"), {}, {"Sent"}, false},
        TRouteCase{"ReceivedDataPage",
                   Diag(TDiagPage::ReceivedData),
                   Line("PMRV,RES,NMEA1,1,0,1,0,1,1,0"),
                   {"NMEA1:1"},
                   {},
                   false},
        TRouteCase{"GnssPage", Diag(TDiagPage::GNSS), Line("GPGSV,1,1,01,05,40,083,46"), {}, {"Diag"}, false},
        TRouteCase{
            "MessengerDrops", {TMainPage::Messenger, 0}, Line("PMRV,RES,CPA,15,30,1,0"), {}, {}, false},
        TRouteCase{"VersionOnBasicSetup",
                   {TMainPage::BaseInput, 0},
                   Line("AIVER,1,1,,MAKER,,1234,PN7,2.1,1.0"),
                   {"VER:2.1"},
                   {},
                   false}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(LineDispatcher, ReadOutTakesLinesOnlyOnTheConnectionPageByPhase)
{
    TExchangeRig rig;
    const QString mmsi = Line("PMRV,RES,MMSI,211234560");
    const QString gps = Line("PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2");
    rig.Link.Open = false; // keep the connection-time sentences out of this test

    rig.EnterPhase(2);
    rig.Seq->ScanProc().Job = TReqSet{TScanReq::REQ_KEY}; // no phase completes meanwhile
    rig.Window.SetCurrentPage({TMainPage::BaseInput, 0}); // the operator left the connection page
    rig.Disp->DispatchLine(mmsi);
    Settle(rig);
    EXPECT_TRUE(rig.Sink.Calls.isEmpty());

    rig.Window.SetCurrentPage({TMainPage::Connection, 0});
    rig.Disp->DispatchLine(mmsi); // phase 2: static data
    rig.Disp->DispatchLine(gps);  // not a phase 2 item
    Settle(rig);
    EXPECT_EQ(rig.Sink.Calls, QStringList{"MMSI:211234560"});

    rig.Sink.Calls.clear();
    rig.EnterPhase(3);
    rig.Seq->ScanProc().Job = TReqSet{TScanReq::REQ_KEY};
    rig.Disp->DispatchLine(mmsi);
    rig.Disp->DispatchLine(Line("PMRV,RES,SAIS,1"));
    Settle(rig);
    EXPECT_EQ(rig.Sink.Calls, QStringList{"SAIS:1"});

    rig.Sink.Calls.clear();
    rig.EnterPhase(0); // no phase running
    rig.Disp->DispatchLine(mmsi);
    Settle(rig);
    EXPECT_TRUE(rig.Sink.Calls.isEmpty());
    const QVector<int32_t> &use = rig.Disp->FThreadUse();
    EXPECT_EQ(std::accumulate(use.begin(), use.end(), 0), 6); // dropped lines count too
}

struct TKickCase {
    const char *Name;
    int32_t Phase; // read-out phase, 0 once connected
    TPagePos Page;
    QString Line;
    TScanReq Item;
    bool Kick;
    bool Dots;
};

class LineDispatcherKick : public ::testing::TestWithParam<TKickCase> {};

TEST_P(LineDispatcherKick, ReplyCompletesItsItemAndRestartsTheSequencer)
{
    const TKickCase &c = GetParam();
    TExchangeRig rig(1.0);
    if (c.Phase == 0)
        rig.Connect();
    else
        rig.EnterPhase(c.Phase);
    rig.Window.SetCurrentPage(c.Page);
    TScanProc &p = rig.Seq->ScanProc();
    // The sequencer waits for the reply to its query of the item.
    p.Job = TReqSet{c.Item, TScanReq::REQ_KEY};
    p.Item = c.Item;
    rig.Disp->DispatchLine(c.Line);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.Job.Contains(c.Item); }, 2000));
    EXPECT_TRUE(p.Job.Contains(TScanReq::REQ_KEY));
    EXPECT_EQ(rig.Seq->Timer_Scan().isActive(), c.Kick);
    if (c.Kick) {
        EXPECT_EQ(rig.Seq->Timer_Scan().interval(), 50);
    }
    EXPECT_EQ(rig.Window.Calls.contains(QStringLiteral("text:...")), c.Dots);
    rig.Seq->Timer_Scan().stop();
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineDispatcherKick,
    ::testing::Values(TKickCase{"StaticCpa",
                                0,
                                {TMainPage::BaseInput, 0},
                                Line("PMRV,RES,CPA,15,30,1,0"),
                                TScanReq::REQ_CPA,
                                true,
                                true},
                      TKickCase{"CpaPage", 0, Setup(TSetupPage::CPA), Line("PMRV,RES,CPA,15,30,1,0"),
                                TScanReq::REQ_CPA, true, false},
                      TKickCase{"AnchorPage", 0, Setup(TSetupPage::Anchor), Line("PMRV,RES,ANCHOR,80,1,0"),
                                TScanReq::REQ_ANCHOR, true, false},
                      TKickCase{"FlashPage", 0, Setup(TSetupPage::Flash), Line("PMRV,RES,SD,MSD"),
                                TScanReq::REQ_SD, true, true},
                      TKickCase{"InterfaceFilter", 0, Setup(TSetupPage::Interfaces),
                                Line("PMRV,RES,NDFILT,65535,9,2"), TScanReq::REQ_NDFILT, true, true},
                      TKickCase{"InterfaceGps", 0, Setup(TSetupPage::Interfaces),
                                Line("PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2"), TScanReq::REQ_GPS, false, false},
                      // The answer to the lamp query restarts the sequencer like the other phase-two replies.
                      TKickCase{"PhaseTwoLed",
                                2,
                                {TMainPage::Connection, 0},
                                Line("PMRV,RES,LED,5A"),
                                TScanReq::REQ_LED,
                                true,
                                true},
                      TKickCase{"PhaseTwoMmsi",
                                2,
                                {TMainPage::Connection, 0},
                                Line("PMRV,RES,MMSI,211234560"),
                                TScanReq::REQ_MMSI,
                                true,
                                true},
                      // The GPS configuration completes its item but does not restart the sequencer.
                      TKickCase{"PhaseThreeGps",
                                3,
                                {TMainPage::Connection, 0},
                                Line("PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2"),
                                TScanReq::REQ_GPS,
                                false,
                                false}),
    [](const auto &info) { return std::string(info.param.Name); });

// The device reports its lamps about once a second. A report that arrives while the sequencer
// waits for another reply answers the lamp item but leaves the wait for that reply alone.
TEST(LineDispatcher, UnaskedLampReportDoesNotRestartTheSequencer)
{
    TExchangeRig rig(1.0);
    rig.EnterPhase(2);
    TScanProc &p = rig.Seq->ScanProc();
    p.Job = TReqSet{TScanReq::REQ_MMSI, TScanReq::REQ_LED};
    p.Item = TScanReq::REQ_MMSI;
    rig.Seq->Timer_Scan().start(2000); // the resend of the MMSI query
    rig.Disp->DispatchLine(Line("PMRV,RES,LED,5A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.Job.Contains(TScanReq::REQ_LED); }, 2000));
    EXPECT_TRUE(p.Job.Contains(TScanReq::REQ_MMSI));
    EXPECT_EQ(rig.Seq->Timer_Scan().interval(), 2000);
    EXPECT_FALSE(rig.Window.Calls.contains(QStringLiteral("text:...")));
    rig.Seq->Timer_Scan().stop();
}

// A page may answer a reply with a save of the same item (the device reports a switch moved, the
// page writes the operator's setting back). That save must still hold its item: only the store
// command would go out, and the save would report success.
TEST(LineDispatcher, SaveStartedByThePageKeepsTheItemOfTheReplyItShows)
{
    TExchangeRig rig;
    rig.Connect();
    rig.Window.SetCurrentPage({TMainPage::Setup, int(TSetupPage::CPA)});
    TScanProc &p = rig.Seq->ScanProc();
    p.Job = TReqSet{TScanReq::REQ_CPA};
    p.Item = TScanReq::REQ_CPA;
    QObject::connect(rig.Disp.get(), &TLineDispatcher::ReplyDecoded, rig.Disp.get(),
                     [&](const TReplyValue &) { rig.Seq->StartJob(TReqSet{TScanReq::REQ_CPA}, true, 1000); });
    rig.Disp->DispatchLine(Line("PMRV,RES,CPA,15,30,1,0"));
    Settle(rig);
    EXPECT_TRUE(p.Saving);
    EXPECT_TRUE(p.Job.Contains(TScanReq::REQ_CPA));
    rig.Seq->Timer_Scan().stop();
}

TEST(LineDispatcher, KeyReplyStoresTheKeyWithAnEmptyPin)
{
    TExchangeRig rig;
    rig.Connect();
    rig.Settings.SetKey(TSVOX_KEY{"OLD", "1234"});
    rig.Disp->DispatchLine(Line("PMRV,RES,KEY,ABCD1234"));
    Settle(rig);
    EXPECT_EQ(rig.Settings.Key(), (TSVOX_KEY{"ABCD1234", ""}));
}

TEST(LineDispatcher, BadAndGarbageLinesChangeNothing)
{
    TExchangeRig rig;
    rig.EnterPhase(2);
    rig.Seq->ScanProc().Job = ReqSets::StaticData;
    const QString good = Line("PMRV,RES,MMSI,211234560");
    QString odd = QStringLiteral("$PMRV,RES,MMSI,");
    odd += QChar(0xE4);
    odd += QChar(0);
    odd += QChar(0xFFFF);
    odd += QStringLiteral("*00");
    const QStringList lines = {
        good.left(good.size() - 2) + "00",  // wrong checksum
        Line("AIVSD,36,,,,,,,,").toLower(), // lowercase hex digits and address
        QStringLiteral("garbage"),
        QString(), // WiFi read time-out
        QStringLiteral("$"),
        QStringLiteral("*"),
        Line("PMRV,GET,MMSI"),               // our own query echoed
        Line("PMRV,RES,HOOK,1"),             // unknown item
        Line("PMRV,RES,PRODDATE,yesterday"), // decoder raises
        Line("PMRV,RES"),                    // too few fields
        QString(5000, QChar(u'$')),
        odd,
    };
    for (const QString &l : lines) {
        rig.Disp->DispatchLine(l);
        Settle(rig);
    }
    EXPECT_TRUE(rig.Sink.Calls.isEmpty());
    EXPECT_TRUE(rig.Window.Calls.isEmpty());
    EXPECT_TRUE(rig.Window.Terminal.isEmpty());
    EXPECT_EQ(rig.Seq->ScanProc().Job, ReqSets::StaticData);
    EXPECT_FALSE(rig.Seq->Timer_Scan().isActive());
    // Every task ended, so every line found a slot.
    const QVector<int32_t> &use = rig.Disp->FThreadUse();
    EXPECT_EQ(std::accumulate(use.begin(), use.end(), 0), lines.size());
}

struct TDecodeCase {
    THandlerKind Kind;
    const char *Body;
    TNMEA_Typ Expected;
};

TEST(ReplyTask, DecodesOnlyItsTypesAndTurnsErrorsIntoNone)
{
    using enum TNMEA_Typ;
    using K = THandlerKind;
    const TDecodeCase cases[] = {
        {K::RunStaticTask, "PMRV,RES,CPA,15,30,1,0", nmCPA},
        {K::RunIdleTask, "PMRV,RES,CPA,15,30,1,0", nmNONE_NMEA},
        {K::RunConnTask, "PMRV,RES,MMSI,211234560", nmNONE_NMEA},
        {K::RunConnTask, "PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2", nmGPSCONF},
        {K::RunInterfTask, "PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2", nmGPSCONF},
        {K::RunFlashTask, "PMRV,RES,SD,LOG", nmSD},
        {K::RunFlashTask, "PMRV,RES,SAIS,1", nmNONE_NMEA},
        {K::RunAnchorTask, "PMRV,RES,ANCHOR,80,2,0", nmANCHOR},
        {K::RunCPATask, "PMRV,RES,ANCHOR,80,2,0", nmNONE_NMEA},
        // Decoders that raise on missing or unreadable fields.
        {K::RunInterfTask, "PMRV,RES,SAIS", nmNONE_NMEA},
        {K::RunInterfTask, "PMRV,RES,SM,1", nmNONE_NMEA},
        {K::RunInterfTask, "PMRV,RES,LOG", nmNONE_NMEA},
        {K::RunStaticTask, "PMRV,RES,PRODDATE,31.12.2023", nmNONE_NMEA},
        {K::RunStaticTask, "PMRV,RES,PRODDATE", nmNONE_NMEA},
        {K::RunStaticTask, "AIVER,1,1", nmNONE_NMEA},
        {K::RunStaticTask, "AISSD,DL1234", nmNONE_NMEA},
        {K::RunStaticTask, "PMRV,RES,KEY", nmNONE_NMEA},
    };
    for (const TDecodeCase &c : cases) {
        TReplyTaskContext ctx;
        ctx.Kind = c.Kind;
        ctx.Sentence = Line(c.Body);
        DecodeReplyLine(ctx);
        EXPECT_EQ(ctx.Reply.NTyp, c.Expected) << c.Body << " kind " << int(c.Kind);
    }

    TReplyTaskContext ctx;
    ctx.Kind = K::RunStaticTask;
    ctx.Sentence = Line("AISSD,DL1234,SEA BREEZE@@,10,5,3,2,0,AI");
    DecodeReplyLine(ctx);
    const auto *ssd = std::get_if<TNMEA_SSD>(&ctx.Reply.Record);
    ASSERT_NE(ssd, nullptr);
    EXPECT_EQ(ssd->Name, QStringLiteral("SEA BREEZE"));
    EXPECT_EQ(ssd->GPS_AntPos, (TAIS_GPS_Pos{"10", "5", "3", "2"}));
}

// The rows of the two item tables agree: each reply answers the item whose query asked for it,
// some configuration handler takes it, and every handler that takes it decodes it into a record.
TEST(ReplyTask, EveryReplyAnswersTheItemThatAskedForIt)
{
    const QMap<QString, QString> replies = DeviceReplies();
    for (auto it = replies.cbegin(); it != replies.cend(); ++it) {
        const QString line = NMEA_BuildSentence(it.value());
        QStringList fields;
        const TNMEA_Typ typ = NMEA_Classify(line, fields);
        const std::optional<TScanReq> item = NMEA_ReplyItem(typ);
        ASSERT_TRUE(item.has_value()) << it.value().toStdString();
        EXPECT_EQ(NMEA_QueryBody(*item), it.key());
        int takers = 0;
        for (int k = 0; k <= int(THandlerKind::RunFlashTask); ++k) {
            const auto kind = static_cast<THandlerKind>(k);
            if (!HandlerTakes(kind, typ))
                continue;
            ++takers;
            TReplyTaskContext ctx;
            ctx.Kind = kind;
            ctx.Sentence = line;
            DecodeReplyLine(ctx);
            EXPECT_EQ(ctx.Reply.NTyp, typ) << it.value().toStdString() << " kind " << k;
            EXPECT_FALSE(std::holds_alternative<std::monostate>(ctx.Reply.Record))
                << it.value().toStdString();
        }
        EXPECT_GT(takers, 0) << it.value().toStdString();
    }
}

// A dispatcher on its own pool of one thread, which `Hold` keeps busy so that no handler task
// can start until `Release`.
class THeldPool {
public:
    explicit THeldPool(TExchangeRig &rig) : Rig(rig)
    {
        Pool.setMaxThreadCount(1);
        Rig.MakeDispatcher(TTiming{TestScale}, &Pool);
    }
    ~THeldPool()
    {
        Release();
        Pool.waitForDone();
        Rig.Disp.reset();
    }
    void Hold()
    {
        Pool.start([this] { Gate.acquire(); });
    }
    void Release() { Gate.release(Gate.available() + 1); }

    TExchangeRig &Rig;
    QThreadPool Pool;
    QSemaphore Gate;
};

class LineDispatcherOverflow : public ::testing::TestWithParam<bool> {};

TEST_P(LineDispatcherOverflow, RepliesBeyondAFullQueueEndTheReadOutOnceAndAreDroppedWhenConnected)
{
    const bool connected = GetParam();
    TExchangeRig rig;
    THeldPool held(rig);
    held.Hold();
    rig.Window.SetPRVX_Connected(connected);
    rig.Window.SetCurrentPage({TMainPage::Connection, 0});
    rig.EnterPhase(1);
    const QString line = Line("PMRV,RES,MMSI,211234560");
    const int fill = TLineDispatcher::MaxTask + TLineDispatcher::MaxWaiting;

    for (int i = 0; i < fill; ++i)
        rig.Disp->DispatchLine(line);
    EXPECT_FALSE(rig.Disp->ThreadOverflow());
    EXPECT_TRUE(rig.Window.Calls.isEmpty());
    rig.Disp->DispatchLine(line);
    EXPECT_TRUE(rig.Disp->ThreadOverflow());
    // During the read-out the session ends with the reason; nothing else claims a state.
    const QStringList end{"end:" + QString::fromUtf8(DispatchUnresponsiveText)};
    EXPECT_EQ(rig.Window.Calls, connected ? QStringList{} : end);

    held.Release();
    Settle(rig, 10000);
    // Connected, every queued line got its slot and only the one beyond was lost; an ended
    // read-out drops what waited, so only the running tasks show.
    EXPECT_EQ(rig.Window.Terminal.size(), connected ? fill : TLineDispatcher::MaxTask);
    rig.Disp->DispatchLine(line); // is taken again
    EXPECT_FALSE(rig.Disp->ThreadOverflow());
    Settle(rig);
    EXPECT_EQ(rig.Window.Terminal.size(), (connected ? fill : TLineDispatcher::MaxTask) + 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, LineDispatcherOverflow, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Connected" : "ReadOut"; });

TEST(LineDispatcher, BurstBeyondTheSlotsIsQueuedAndDeliveredInArrivalOrder)
{
    TExchangeRig rig;
    THeldPool held(rig);
    held.Hold(); // no task can end: a dispatcher that waited for a slot would never return
    rig.EnterPhase(1);
    rig.Seq->ScanProc().Job = TReqSet{TScanReq::REQ_KEY};
    rig.Link.Open = false;

    // One read of the link: forty lines handed over in a row.
    QStringList lines;
    for (int i = 0; i < 41; ++i)
        lines << NMEA_BuildSentence(QStringLiteral("GPTXT,01,01,02,line %1").arg(i));
    for (int i = 0; i < 40; ++i)
        rig.Disp->DispatchLine(lines[i]);
    EXPECT_FALSE(rig.Disp->ThreadOverflow());
    EXPECT_EQ(rig.Disp->FThreadUse(), QVector<int32_t>(TLineDispatcher::MaxTask, 1));

    // The slots free before their end is reported: a new line still queues behind the others.
    held.Release();
    held.Pool.waitForDone();
    rig.Disp->DispatchLine(lines[40]);

    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Window.Terminal.size() == 41; }, 5000));
    QStringList shown;
    for (const QString &t : rig.Window.Terminal)
        shown << t.section(QStringLiteral(": "), 2);
    EXPECT_EQ(shown, lines);
    EXPECT_TRUE(rig.Window.Popups().isEmpty());
    EXPECT_FALSE(rig.Disp->ThreadOverflow());
}

TEST(LineDispatcher, AisBurstAtConnectIsShedAndCountedWhileEveryReplyGetsThroughFirst)
{
    // A WiFi module delivers its backlog in one read: 2,000 AIS lines with the read-out's
    // replies among them, while no task can end.
    TExchangeRig rig;
    THeldPool held(rig);
    held.Hold();
    rig.EnterPhase(1);
    rig.Link.Open = false;
    const QString ais = QStringLiteral("!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26");
    const auto silence = [](int i) { return i >= 100 && i % 7 == 3; }; // the WiFi link's marks are traffic too
    QStringList replies;
    for (int i = 0; i < 2000; ++i) {
        if (i % 100 == 50) {
            replies << Line(QStringLiteral("PMRV,RES,MMSI,2112345%1").arg(i / 100, 2, 10, QChar(u'0')));
            rig.Disp->DispatchLine(replies.last());
        }
        rig.Disp->DispatchLine(silence(i) ? QString() : ais);
    }
    EXPECT_FALSE(rig.Disp->ThreadOverflow());
    EXPECT_TRUE(rig.Window.Popups().isEmpty());
    EXPECT_FALSE(rig.Window.Calls.join(' ').contains(QStringLiteral("end:")));

    held.Release();
    const qsizetype firstShown = TLineDispatcher::MaxTask + replies.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Window.Terminal.size() >= firstShown; }, 20000));
    Settle(rig, 20000);
    // The replies took the first free slots, in their order, ahead of the waiting traffic.
    QStringList shown;
    for (const QString &t : rig.Window.Terminal)
        shown << t.section(QStringLiteral(": "), 2);
    EXPECT_EQ(shown.mid(TLineDispatcher::MaxTask, replies.size()), replies);
    // What did not fit was shed and counted in the connection log, once for the burst.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Window.Calls.filter("Busy link").isEmpty(); }, 5000));
    int shed = 0; // AIS lines beyond the running tasks and the full traffic queue
    for (int i = TLineDispatcher::MaxTask + TLineDispatcher::MaxWaiting; i < 2000; ++i)
        shed += silence(i) ? 0 : 1;
    EXPECT_EQ(rig.Window.Calls.filter(QStringLiteral("Busy link")),
              QStringList{QStringLiteral("status:Busy link: %1 AIS line(s) dropped.").arg(shed)});
}

TEST(LineDispatcher, DestroyedWithLinesWaitingDropsThemAndTheirReports)
{
    TExchangeRig rig;
    THeldPool held(rig);
    held.Hold();
    rig.EnterPhase(1);
    rig.Link.Open = false;
    for (int i = 0; i < 12; ++i)
        rig.Disp->DispatchLine(Line("GPTXT,01,01,02,bye"));
    held.Release();
    rig.Disp.reset();                     // waits for the running tasks; their queued reports die with it
    QCoreApplication::sendPostedEvents(); // a report that survived would run here
    EXPECT_TRUE(rig.Window.Terminal.isEmpty());
}

struct TConnCase {
    const char *Name;
    bool Usb;
    bool Open;
};

class LineDispatcherConnReply : public ::testing::TestWithParam<TConnCase> {};

TEST_P(LineDispatcherConnReply, GpsReplySwitchesTheReportsOnWhenTheLinkIsOpen)
{
    const TConnCase &c = GetParam();
    TExchangeRig rig(1.0);
    rig.Link.Usb = c.Usb;
    rig.Link.Open = c.Open;
    rig.EnterPhase(1);
    rig.Seq->ScanProc().Job = ReqSets::GeneralConfig;
    const QString gps = Line("PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2");
    const QString other = Line("PMRV,RES,LED,5A");
    rig.Disp->DispatchLine(QString()); // a read time-out: no terminal line
    Settle(rig);
    rig.Disp->DispatchLine(other);
    Settle(rig);
    rig.Disp->DispatchLine(gps);
    // Checked right after the display step, before the kicked sequencer moves on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Window.Terminal.size() == 2; }, 2000));

    const QStringList sentences = {"PMRV,DEBUG,ADC,1", "PMRV,DEBUG,LED,1", "PMRV,DEBUG,SD,1",
                                   "PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2"};
    EXPECT_EQ(rig.Link.Bodies(), c.Open ? sentences : QStringList{});
    EXPECT_EQ(rig.Seq->ScanProc().Job.Contains(TScanReq::REQ_GPS), !c.Open);
    EXPECT_EQ(rig.Sink.Calls, QStringList{"GPSCONF:3"});
    EXPECT_EQ(rig.Window.Terminal, (QStringList{"1: 0: " + other, "2: 0: " + gps}));
    EXPECT_EQ(rig.Window.Calls, QStringList{"text:..."});
    EXPECT_TRUE(rig.Seq->Timer_Scan().isActive());
    EXPECT_EQ(rig.Seq->Timer_Scan().interval(), 50);
    rig.Seq->Timer_Scan().stop();
}

INSTANTIATE_TEST_SUITE_P(Links, LineDispatcherConnReply,
                         ::testing::Values(TConnCase{"Usb", true, true}, TConnCase{"WiFi", false, true},
                                           TConnCase{"Closed", true, false}),
                         [](const auto &info) { return std::string(info.param.Name); });
