// The sequencer and the dispatcher against the simulated transponder over TCP on 127.0.0.1:
// the whole read-out, a basic setup save the device accepts and one it refuses.
#include "ExchangeRig.h"
#include "SimulatorThread.h"

#include <QTcpSocket>
#include <atomic>
#include <gtest/gtest.h>

namespace {

class ExchangeWithDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // SetUp stops here unless SVOX_LOOPBACK is exactly "1", so no simulator is started without
        // it.
        ASSERT_EQ(qgetenv("SVOX_LOOPBACK"), QByteArray("1"));
        devsim::Options o;
        o.Pty = false;
        o.Quiet = true;
        Sim = std::make_unique<devsim::SimulatorThread>(o);
        QString error;
        ASSERT_TRUE(Sim->Start(&error)) << error.toStdString();
        // The Note handler runs on the simulator's thread, which is why ClientGone is atomic; only
        // notes of the form "wifi client … gone" set it.
        Sim->Run([this](devsim::Simulator &sim) {
            QObject::connect(&sim, &devsim::Simulator::Note, [this](const QString &note) {
                if (note.startsWith(QLatin1String("wifi client ")) && note.endsWith(QLatin1String(" gone")))
                    ClientGone = true;
            });
        });

        // The port is taken from the running simulator, so Start must have succeeded before the
        // socket can connect.
        Socket.connectToHost(QStringLiteral("127.0.0.1"), Sim->TcpPort());
        ASSERT_TRUE(Socket.waitForConnected(5000));
        Rig.Link.Usb = false;
        Rig.Link.OnSend = [this](const QString &body) {
            // Each body is framed by NMEA_BuildSentence, ended with CR LF and flushed at once
            // rather than left for the event loop.
            Socket.write((NMEA_BuildSentence(body) + QStringLiteral("\r\n")).toLatin1());
            Socket.flush();
        };
        QObject::connect(&Socket, &QTcpSocket::readyRead, [this] {
            // Only complete lines are dispatched; a partial line stays in the socket's buffer
            // until a later readyRead brings the rest.
            while (Socket.canReadLine()) {
                QString line = QString::fromLatin1(Socket.readLine());
                // Strips every trailing CR and LF, so a line ending in "\r\n" reaches DispatchLine
                // bare.
                while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
                Rig.Disp->DispatchLine(line);
            }
        });
    }

    void TearDown() override
    {
        // Cleared first, so anything the sequencer still sends during teardown no longer writes to
        // the closing socket.
        Rig.Link.OnSend = nullptr;
        Rig.Seq->Timer_Scan().stop();
        // With no arguments this removes all of Socket's signal connections, including the
        // readyRead lambda, so late lines are not dispatched into a rig being torn down.
        Socket.disconnect();
        // Hang up first and let the device drop its side before it stops.
        Socket.disconnectFromHost();
        if (Socket.state() != QAbstractSocket::UnconnectedState)
            Socket.waitForDisconnected(2000);
        // The test fails unless the simulator reports the client gone within 5 s.
        EXPECT_TRUE(QTest::qWaitFor([this] { return ClientGone.load(); }, 5000));
    }

    // The initial read-out up to the connected state and its first page re-read.
    void ReadOut()
    {
        // Phase 3 proceeds only while the Connection page is current, so it is set before the
        // read-out starts.
        Rig.Window.SetCurrentPage({TMainPage::Connection, 0});
        Rig.Seq->RequestGeneralConfig();
        // Finished also covers the page re-read that follows the connected state.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Rig.Window.PRVX_Connected() && Rig.Seq->ScanProc().Finished; }, 30000));
    }

    TExchangeRig Rig;
    std::atomic<bool> ClientGone{false}; // set on the simulator's thread
    std::unique_ptr<devsim::SimulatorThread> Sim;
    QTcpSocket Socket;
};

} // namespace

TEST_F(ExchangeWithDevice, ReadOutAsksEveryItemOnceAndShowsTheDeviceValues)
{
    ReadOut();
    const QStringList sent = Rig.Link.Bodies();
    EXPECT_TRUE(Rig.Window.Popups().isEmpty())
        << ::testing::PrintToString(Rig.Window.Popups()) << ::testing::PrintToString(sent);
    // Each query the simulator has a reply for must have gone out at least once; the KEY query is
    // left out of this check.
    for (const QString &query : DeviceReplies().keys())
        if (query != QStringLiteral("PMRV,GET,KEY")) {
            EXPECT_GE(sent.count(query), 1) << query.toStdString();
        }
    EXPECT_EQ(sent.count(QStringLiteral("PMRV,GET,GPSCONF")), 1);
    EXPECT_EQ(sent.count(QStringLiteral("PMRV,GET,SAIS,")), 1);
    for (const char *shown : {"MMSI:211234560", "SSD:SIMULATED VESSEL", "VSD:37", "VER:2.1.4", "ANCHOR:40",
                              "CPA:50", "NDFILT:-1", "SAIS:0", "SIL:0", "LOG:0"})
        EXPECT_TRUE(Rig.Sink.Calls.contains(QString::fromLatin1(shown))) << shown;
    // Four is the same value the sequencer tests expect after a complete read-out.
    EXPECT_EQ(Rig.Seq->TabQueue(), 4);
}

TEST_F(ExchangeWithDevice, BasicSetupSaveIsReadBackAndStored)
{
    ReadOut();
    // Clearing both logs leaves only the save's traffic for the comparisons below.
    Rig.Window.Calls.clear();
    Rig.Link.Sent.clear();
    Rig.Settings.SetShipsName(QStringLiteral("NORDWIND"));
    Rig.Settings.SetCallSign(QStringLiteral("DK2345"));
    Rig.Settings.SetDimension(TAIS_GPS_Pos{"12", "6", "3", "2"});
    Rig.Settings.SetShipTypItem(36);
    Rig.Settings.SetMMSI(QStringLiteral("211234560"));
    Rig.Seq->StartSave(ReqSets::BaseInput, 100);
    ASSERT_TRUE(Rig.WaitJobEnd(15000));
    // Each item's set sentence is followed by its query; then the device's own GNSS output, the
    // store command and the tool's GNSS output.
    EXPECT_EQ(Rig.Link.Bodies(), (QStringList{"AISSD,DK2345,NORDWIND,12,6,3,2,0,AI", "AIAIQ,SSD",
                                              "AIVSD,36,,,,,,,,", "AIAIQ,VSD", "PMRV,SET,MMSI,211234560",
                                              "PMRV,GET,MMSI", "PMRV,SET,GPSCONF,0,2,2,2,2,2,2,2",
                                              "PMRV,SET,SAVE", "PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2"}));
    EXPECT_EQ(Rig.Window.Popups(), QStringList{"popup:" + QString::fromUtf8(ScanText::ProgOK)});

    // A ship type the device refuses keeps its old value: the read-back fails the save.
    Rig.Window.Calls.clear();
    // Only the window calls were cleared, so this half checks the popup alone, not the sent
    // bodies.
    Rig.Settings.SetShipTypItem(300);
    Rig.Seq->StartSave(ReqSets::BaseInput, 100);
    ASSERT_TRUE(Rig.WaitJobEnd(15000));
    EXPECT_EQ(Rig.Window.Popups(), QStringList{"popup:" + QString::fromUtf8(ScanText::ProgFail) + "\r\n" +
                                               ScanText::KeptValues + "Vessel type."});
}
