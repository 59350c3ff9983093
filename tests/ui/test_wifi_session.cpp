// The tool against the simulated transponder's WiFi side on 127.0.0.1: read-out, basic setup
// save, closing sequence, a server that hangs up, and the connect switch's refusals.
#include "DevSimProcess.h"
#include "MainFormProbe.h"
#include "QtPrinters.h"
#include "SimReceived.h"
#include "Unit_Main.h"
#include "uMR_LineDispatcher.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_ScanSequencer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// The tool's intervals run ten times faster; the device answers at once.
constexpr double kScale = 0.1;

// A pool whose only thread is held until Release() or the end of the object: the line tasks
// wait and the dispatcher's slots stay busy, as on a machine that cannot keep up with the device.
class TStalledPool {
public:
    TStalledPool()
    {
        FPool.setMaxThreadCount(1);
        FPool.start([this] { FGate.acquire(); });
    }
    ~TStalledPool() { Release(); }
    QThreadPool *Pool() { return &FPool; }
    void Release()
    {
        if (!FReleased)
            FGate.release();
        FReleased = true;
        FPool.waitForDone();
    }

private:
    QSemaphore FGate;
    bool FReleased = false;
    QThreadPool FPool; // declared last: its end waits for the tasks before the gate goes
};

class WifiSessionTest : public ::testing::Test {
protected:
    void SetUp() override { Reopen(kScale); }
    // The tasks held in a stalled pool end before the window goes.
    void TearDown() override
    {
        if (stalled)
            stalled->Release();
    }
    // A new window with every interval scaled by `scale`, on the WiFi link's side; the received
    // lines' tasks run on `linePool` (null: the shared pool).
    void Reopen(double scale, QThreadPool *linePool = nullptr)
    {
        probe.reset();
        program.reset();
        program = std::make_unique<TProgram>(
            TMainFormOptions{TTiming{scale}, dir.filePath(QStringLiteral("state.fds"))}, linePool);
        window = &program->Window();
        window->show();
        probe = std::make_unique<TMainFormProbe>(*program);
        Button("Button_Connection")->click();
        window->findChild<QRadioButton *>("RadioButton_Connection_SelectWiFi")->click();
    }
    void Connect(const QString &host, const QString &port)
    {
        SetText("Edit_Connection_IP", host);
        SetText("Edit_Connection_Port", port);
        Button("Rectangle_Connect")->click();
    }
    void ConnectTo(const TDevSimProcess &sim) { Connect("127.0.0.1", QString::number(sim.TcpPort())); }
    bool WaitConnected()
    {
        return QTest::qWaitFor([&] { return window->ConnectionState() == TConnectionState::csConnected; },
                               15000);
    }
    bool WaitIdle()
    {
        return QTest::qWaitFor([&] { return probe->Sequencer().ScanProc().Finished; }, 5000);
    }
    void SetText(const char *name, const QString &text)
    {
        window->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
    }
    QLineEdit *Edit(const char *name) { return window->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QPushButton *Button(const char *name)
    {
        return window->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // An unplanned end says why where the operator looks: a popup with the reason, and the
    // connection log in view instead of the sketch.
    void ExpectToldWhy(const char *start)
    {
        ASSERT_TRUE(probe->Popup().isVisible());
        EXPECT_TRUE(probe->Popup().Text().startsWith(QString::fromLatin1(start)))
            << probe->Popup().Text().toStdString();
        EXPECT_TRUE(
            window->findChild<QPlainTextEdit *>(QStringLiteral("Memo_Connection_Status"))->isVisible());
        EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("Image_Connection_Sketch"))->isVisible());
        probe->Popup().close();
    }
    QString Log() const
    {
        return window->findChild<QPlainTextEdit *>(QStringLiteral("Memo_Connection_Status"))->toPlainText();
    }
    void ReadOut(const TDevSimProcess &sim)
    {
        ConnectTo(sim);
        ASSERT_TRUE(WaitConnected()) << Log().toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Edit("Edit_BaseInput_ShipName")->text() == "SIMULATED VESSEL"; }, 5000));
        ASSERT_TRUE(WaitIdle());
    }
    void EditNameAndSave()
    {
        QLineEdit *name = Edit("Edit_BaseInput_ShipName");
        name->selectAll();
        QTest::keyClicks(name, "new name");
        Button("Button_BaseInput_Save")->click();
    }

    QTemporaryDir dir;
    std::unique_ptr<TStalledPool> stalled; // outlives the window that runs its tasks on it
    std::unique_ptr<TProgram> program;
    TMainForm *window = nullptr;
    std::unique_ptr<TMainFormProbe> probe;
};

} // namespace

TEST_F(WifiSessionTest, ReadOutSaveAndCloseOverTcp)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    ReadOut(sim);
    const QString log = Log();
    qsizetype at = 0;
    for (const char *step :
         {"Open WiFi-Port.", "Thread started.", "1. Requesting \"General Configuration\" ...",
          "3. Requesting \"Interface Settings\" ..."}) {
        at = log.indexOf(QString::fromLatin1(step), at);
        EXPECT_GE(at, 0) << step << "\n" << log.toStdString();
    }
    EXPECT_EQ(Edit("Edit_BaseInput_MMSI")->text(), "211234560");

    EditNameAndSave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe->Popup().isVisible(); }, 10000));
    EXPECT_EQ(probe->Popup().Text(), "Programming successful.");
    probe->Popup().close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(sim.StorePath()); }, 3000));
    QFile store(sim.StorePath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_TRUE(store.readAll().contains("NEW NAME"));
    ASSERT_TRUE(WaitIdle());

    // The switch again: the WiFi closing sentences, then the link closes.
    Button("Button_Connection")->click();
    Button("Rectangle_Connect")->click();
    EXPECT_EQ(window->ConnectionState(), TConnectionState::csDisconnected);
    EXPECT_TRUE(Log().endsWith("Stop Thread.\nPort closed.")) << Log().toStdString();
    const QStringList expected = {NMEA_BuildSentence("PMRV,SET,GPSCONF,0,3,0,3,0,3,3,1"),
                                  NMEA_BuildSentence("PMRV,SET,SAVE"),
                                  NMEA_BuildSentence("PMRV,DEBUG,ADC,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,LED,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,SD,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,SWITCH,0")};
    EXPECT_TRUE(ReceivedEndsWith(sim, expected));
}

TEST_F(WifiSessionTest, AServerThatGoesAwayEndsTheSession)
{
    auto sim = std::make_unique<TDevSimProcess>();
    ASSERT_TRUE(sim->Start()) << sim->Error().toStdString();
    ReadOut(*sim);
    sim.reset(); // the module goes away: its end of the connection closes
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->ConnectionState() == TConnectionState::csDisconnected; }, 5000))
        << Log().toStdString();
    EXPECT_TRUE(Log().contains("EThread: ")) << Log().toStdString();
    EXPECT_FALSE(probe->Sequencer().Timer_Scan().isActive());
    ExpectToldWhy("Connection lost: ");

    // The tool stays usable: another device reads out.
    TDevSimProcess next;
    ASSERT_TRUE(next.Start()) << next.Error().toStdString();
    Button("Button_Connection")->click();
    ReadOut(next);
}

// The module hangs up in the middle of the read-out while its process lives on: the tool
// notices the closed connection at once, not only at its next write.
TEST_F(WifiSessionTest, AModuleThatHangsUpMidReadOutEndsTheSession)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start({QStringLiteral("--drop-on"), QStringLiteral("$PMRV,GET,NMEA1")}))
        << sim.Error().toStdString();
    ConnectTo(sim);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->ConnectionState() == TConnectionState::csDisconnected; }, 5000))
        << Log().toStdString();
    EXPECT_FALSE(probe->Sequencer().Timer_Scan().isActive());
    EXPECT_FALSE(probe->TcpLink().IsOpen());

    EXPECT_TRUE(Log().contains("EThread: ")) << Log().toStdString();

    // The tool stays usable: a module that keeps the connection reads out.
    TDevSimProcess next;
    ASSERT_TRUE(next.Start()) << next.Error().toStdString();
    Button("Button_Connection")->click();
    ReadOut(next);
}

// A peer that sends a line beyond the link's cap while connected: the session ends and says so.
TEST_F(WifiSessionTest, ALineBeyondTheCapEndsTheSessionWithTheReason)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpSocket *peer = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, &server,
                     [&] { peer = server.nextPendingConnection(); });
    Connect("127.0.0.1", QString::number(server.serverPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer != nullptr; }, 5000));
    peer->write(QByteArray(20000, 'A'));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->ConnectionState() == TConnectionState::csDisconnected; }, 5000))
        << Log().toStdString();
    EXPECT_FALSE(probe->TcpLink().IsOpen());
    ExpectToldWhy("Connection lost: Line longer than 16384 bytes.");
}

// A peer that answers the first query with thousands of status lines in one go, faster than the
// tool can take them during the read-out (the tasks' pool is held, so that no machine is fast enough).
// The session ends, once and for good: the popup, the link closed, the disconnected state, and no
// "Connected" later.
TEST_F(WifiSessionTest, AFloodOfStatusLinesAtConnectEndsTheSessionInOneState)
{
    stalled = std::make_unique<TStalledPool>();
    Reopen(kScale, stalled->Pool());
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpSocket *peer = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [&] {
            peer->readAll();
            QByteArray flood;
            for (int i = 0; i < 3000; ++i)
                flood += NMEA_BuildSentence(QStringLiteral("PMRV,RES,LED,5A")).toLatin1() + "\r\n";
            peer->write(flood);
        });
    });
    Connect("127.0.0.1", QString::number(server.serverPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe->Popup().isVisible(); }, 10000)) << Log().toStdString();
    stalled->Release();
    EXPECT_EQ(probe->Popup().Text(), QString::fromUtf8(DispatchUnresponsiveText));
    EXPECT_EQ(window->ConnectionState(), TConnectionState::csDisconnected);
    EXPECT_FALSE(probe->TcpLink().IsOpen());
    QTest::qWait(int(TTiming{kScale}.Interval(3 * 2000 + 500)));
    EXPECT_EQ(window->ConnectionState(), TConnectionState::csDisconnected);
    EXPECT_FALSE(probe->Sequencer().Timer_Scan().isActive());
}

// A module that delivers its backlog at connect, or keeps sending AIS at a high rate: the
// traffic gives way to the replies, the read-out completes and nothing reports a failure.
TEST_F(WifiSessionTest, AisBurstOrFloodAtConnectStillReadsOut)
{
    // Real time: the device needs its while to send its backlog before it answers, as a real
    // module does, and the read-out waits for it as long as it would in use.
    Reopen(1.0);
    for (const QStringList &fault : AisTrafficAtConnect()) {
        SCOPED_TRACE(fault.join(' ').toStdString());
        TDevSimProcess sim;
        ASSERT_TRUE(sim.Start(fault)) << sim.Error().toStdString();
        Button("Button_Connection")->click();
        ReadOut(sim);
        EXPECT_FALSE(probe->Popup().isVisible()) << probe->Popup().Text().toStdString() << "\n"
                                                 << Log().toStdString() << "\n"
                                                 << sim.Notes().join('\n').toStdString();
        probe->Popup().close(); // the next case starts clean
        EXPECT_TRUE(probe->TcpLink().IsOpen());
        EXPECT_EQ(Edit("Edit_BaseInput_MMSI")->text(), "211234560");
        Button("Button_Connection")->click();
        Button("Rectangle_Connect")->click();
        ASSERT_EQ(window->ConnectionState(), TConnectionState::csDisconnected);
    }
}

TEST_F(WifiSessionTest, ClosingTheWindowSendsTheClosingLinesOverTcp)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    ReadOut(sim);
    EXPECT_TRUE(window->close());
    const QStringList expected = {NMEA_BuildSentence("PMRV,SET,SAVE"), NMEA_BuildSentence("PMRV,DEBUG,ADC,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,LED,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,SD,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,SWITCH,0")};
    EXPECT_TRUE(ReceivedEndsWith(sim, expected));
}

TEST_F(WifiSessionTest, TheSwitchRefusesMissingOrNonNumericFields)
{
    struct Case {
        const char *Host;
        const char *Port;
        const char *Popup;
    };
    const Case cases[] = {
        {"", "8080", TMainForm::NoHostText},
        {"127.0.0.1", "", TMainForm::NoHostText},
        {"127.0.0.1", "80a", TMainForm::PortNotNumberText},
        {"127.0.0.1", "70000", TMainForm::PortNotNumberText},
    };
    for (const Case &c : cases) {
        Connect(QString::fromLatin1(c.Host), QString::fromLatin1(c.Port));
        EXPECT_TRUE(probe->Popup().isVisible()) << c.Host << ":" << c.Port;
        EXPECT_EQ(probe->Popup().Text(), QString::fromLatin1(c.Popup));
        EXPECT_EQ(window->ConnectionState(), TConnectionState::csDisconnected);
        probe->Popup().close();
    }
}
