// The tool against the simulated transponder over a pseudo-terminal: read-out, basic setup
// round trip, a silent device, the port box while connected, the closing sequence, damaged
// lines, and what becomes of the operator's unsaved edits.
#include "DevSimProcess.h"
#include "PtyDevice.h"
#include "QtPrinters.h"
#include "SimReceived.h"
#include "UsbSessionRig.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_ScanSequencer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tool's intervals run ten times faster; the device answers at once.
constexpr double kScale = 0.1;

class UsbSessionTest : public ::testing::Test {
protected:
    void Open(const QString &port)
    {
        rig.Open(kScale);
        rig.StartConnect(port);
    }
    // Connects to `sim` and waits until Basic Setup shows the device and its re-read has ended.
    void ConnectAndSettle(const TDevSimProcess &sim)
    {
        Open(sim.PtyPath());
        ASSERT_TRUE(rig.WaitConnected());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Edit("Edit_BaseInput_ShipName")->text() == "SIMULATED VESSEL"; }, 5000));
        ASSERT_TRUE(rig.WaitIdle()) << Trace();
    }
    std::string Trace() const
    {
        const TScanProc &p = rig.Probe().Sequencer().ScanProc();
        return QStringLiteral("job %1 item %2 trials %3 tabqueue %4 timer %5 page %6")
            .arg(p.Job.Mask(), 0, 16)
            .arg(int(p.Item))
            .arg(p.Trials)
            .arg(rig.Probe().Sequencer().TabQueue())
            .arg(rig.Probe().Sequencer().Timer_Scan().isActive())
            .arg(int(rig.Window().CurrentPage().Main))
            .toStdString();
    }
    QPushButton *Button(const char *name) { return rig.Find<QPushButton>(name); }
    QLineEdit *Edit(const char *name) { return rig.Find<QLineEdit>(name); }

    // The question asked before a page with unsaved edits is left, answered.
    QMessageBox *Question()
    {
        return rig.Window().findChild<QMessageBox *>(QStringLiteral("Popup_UnsavedEdits"));
    }
    void Answer(QMessageBox::StandardButton button)
    {
        ASSERT_TRUE(Question()->isVisible());
        Question()->button(button)->click();
    }
    void Retype(const char *field, const char *text)
    {
        Edit(field)->selectAll();
        QTest::keyClicks(Edit(field), QString::fromLatin1(text));
    }
    // Ship name changed on the page and saved.
    void EditNameAndSave()
    {
        QLineEdit *name = Edit("Edit_BaseInput_ShipName");
        name->selectAll();
        QTest::keyClicks(name, "new name");
        Button("Button_BaseInput_Save")->click();
    }

    TUsbSessionRig rig;
};

} // namespace

TEST_F(UsbSessionTest, ConnectReadsOutThreePhasesAndShowsTheDevicesValues)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    Open(sim.PtyPath());
    ASSERT_TRUE(rig.WaitConnected());

    const QString log = rig.Log();
    // The after-open step (reader, first phase) runs before "Open COM-Port." is logged.
    const QStringList steps = {"Device connected by USB",
                               "Thread started.",
                               "1. Requesting \"General Configuration\" ...",
                               "Open COM-Port.",
                               "2. Requesting \"Static Data\" ...",
                               "3. Requesting \"Interface Settings\" ..."};
    qsizetype at = 0;
    for (const QString &step : steps) {
        at = log.indexOf(step, at);
        EXPECT_GE(at, 0) << step.toStdString() << "\n" << log.toStdString();
    }
    EXPECT_EQ(rig.Window().CurrentPage().Main, TMainPage::BaseInput);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Edit("Edit_BaseInput_ShipName")->text() == "SIMULATED VESSEL"; }, 5000));
    EXPECT_EQ(Edit("Edit_BaseInput_CallSign")->text(), "DSIM7");
    EXPECT_EQ(Edit("Edit_BaseInput_MMSI")->text(), "211234560");
    EXPECT_EQ(Edit("Edit_BaseInput_A")->text(), "8");
    EXPECT_EQ(rig.Window().findChild<QComboBox *>("ComboBox_BaseInput_VesselType")->currentText(),
              "37: Pleasure craft");

    // Phase 1 asks for the GNSS output (again, if the reply was late) and then switches the
    // reports on.
    QStringList received = sim.ReceivedLines();
    const QString gpsQuery = NMEA_BuildSentence("PMRV,GET,GPSCONF");
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received[0], gpsQuery);
    while (!received.isEmpty() && received.first() == gpsQuery)
        received.removeFirst();
    EXPECT_EQ(received.mid(0, 4),
              (QStringList{NMEA_BuildSentence("PMRV,DEBUG,ADC,1"), NMEA_BuildSentence("PMRV,DEBUG,LED,1"),
                           NMEA_BuildSentence("PMRV,DEBUG,SD,1"),
                           NMEA_BuildSentence("PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2")}));
}

TEST_F(UsbSessionTest, EditAndSaveProgramsTheDevice)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(ConnectAndSettle(sim));
    QLineEdit *name = Edit("Edit_BaseInput_ShipName");

    name->selectAll();
    QTest::keyClicks(name, "new name");
    Edit("Edit_BaseInput_C")->selectAll();
    QTest::keyClicks(Edit("Edit_BaseInput_C"), "12");
    Button("Button_BaseInput_Save")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Probe().Popup().isVisible(); }, 10000));
    EXPECT_EQ(rig.Probe().Popup().Text(), "Programming successful.");
    EXPECT_EQ(name->text(), "NEW NAME");
    EXPECT_EQ(Edit("Edit_BaseInput_C")->text(), "12");

    // The device stored what was sent (SAVE writes its flash).
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(sim.StorePath()); }, 3000));
    QFile store(sim.StorePath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray stored = store.readAll();
    EXPECT_TRUE(stored.contains("NEW NAME")) << stored.toStdString();
    // What the device stores is its own GNSS output, not the one the tool set for the
    // session: a tool that ends without its closing sentences must not cost the owner his
    // routing. The session's output comes back after the store.
    EXPECT_EQ(sim.StoredItem("GPSCONF"), "0,3,0,3,0,3,3,1");
    const QStringList expected = {NMEA_BuildSentence("PMRV,SET,GPSCONF,0,3,0,3,0,3,3,1"),
                                  NMEA_BuildSentence("PMRV,SET,SAVE"),
                                  NMEA_BuildSentence("PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2")};
    QStringList around; // the sentences around the store command, once the last has arrived
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList received = sim.ReceivedLines();
            const qsizetype save = received.indexOf(expected[1]);
            around = save > 0 ? received.mid(save - 1, 3) : QStringList();
            return around == expected;
        },
        3000))
        << around.join(' ').toStdString();
}

// The cable is pulled at a point of the dialogue (the simulator hangs up at the given
// occurrence of a sentence it receives): the port closes once, the job ends, the window shows
// the disconnected state with the reason and never "Connected", and the next device reads out.
struct TPullCase {
    const char *Name;
    const char *DropOn; // the sentence at which the device hangs up
    int Occurrence;     // ... at its n-th arrival
    bool SaveFirst;     // the operator saves Basic Setup once the read-out has ended
};

class UsbCablePulled : public UsbSessionTest, public ::testing::WithParamInterface<TPullCase> {};

TEST_P(UsbCablePulled, LinkEndsOnceAndTheToolStaysUsable)
{
    const TPullCase &c = GetParam();
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start({QStringLiteral("--drop-on"), QString::fromLatin1(c.DropOn),
                           QStringLiteral("--drop-after"), QString::number(c.Occurrence)}))
        << sim.Error().toStdString();
    Open(sim.PtyPath());
    if (c.SaveFirst) {
        ASSERT_TRUE(rig.WaitConnected());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Edit("Edit_BaseInput_ShipName")->text() == "SIMULATED VESSEL"; }, 5000));
        ASSERT_TRUE(rig.WaitIdle()) << Trace();
        EditNameAndSave();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Probe().UsbLink().IsOpen(); }, 10000)) << Trace();
    EXPECT_TRUE(rig.Log().contains("Connection lost: ")) << rig.Log().toStdString();
    EXPECT_EQ(rig.Log().count("Port closed."), 1) << rig.Log().toStdString();
    // Long enough for a job left running to give up its items and end a read-out phase.
    QTest::qWait(int(TTiming{kScale}.Interval(3 * 2000 + 500)));
    EXPECT_EQ(rig.Window().ConnectionState(), TConnectionState::csDisconnected) << Trace();
    EXPECT_FALSE(rig.Probe().Sequencer().Timer_Scan().isActive()) << Trace();
    EXPECT_TRUE(rig.Window().findChild<QCheckBox *>("Switch_Connect")->isEnabled());
    if (c.SaveFirst) {
        ASSERT_TRUE(rig.Probe().Popup().isVisible());
        EXPECT_TRUE(rig.Probe().Popup().Text().startsWith("FAIL: Programming failed!\r\nConnection lost: "))
            << rig.Probe().Popup().Text().toStdString();
        // The unsaved entry is not shown as the device's.
        EXPECT_EQ(Edit("Edit_BaseInput_ShipName")->text(), "SIMULATED VESSEL");
        rig.Probe().Popup().close();
    } else {
        // The operator learns why the session ended, where they look.
        ASSERT_TRUE(rig.Probe().Popup().isVisible());
        EXPECT_TRUE(rig.Probe().Popup().Text().startsWith("Connection lost: "))
            << rig.Probe().Popup().Text().toStdString();
        rig.Probe().Popup().close();
    }
    EXPECT_TRUE(rig.Find<QWidget>("Memo_Connection_Status")->isVisible());

    // The device is back (here: another one) and reads out normally.
    TDevSimProcess next;
    ASSERT_TRUE(next.Start()) << next.Error().toStdString();
    Button("Button_Connection")->click();
    rig.Window().SelectComPort(next.PtyPath());
    Button("Rectangle_Connect")->click();
    ASSERT_TRUE(rig.WaitConnected());
    EXPECT_TRUE(rig.Probe().UsbLink().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Points, UsbCablePulled,
    ::testing::Values(TPullCase{"ReadOutPhase1", "$PMRV,GET,GPSCONF", 1, false},
                      TPullCase{"ReadOutPhase2", "$PMRV,GET,CPA", 1, false},
                      TPullCase{"ReadOutPhase3", "$PMRV,GET,USB", 1, false},
                      // The Basic Setup re-read once connected asks for the vessel type again.
                      TPullCase{"Connected", "$AIAIQ,VSD", 2, false},
                      // The device takes the new name in use but never reports it.
                      TPullCase{"DuringSave", "$AISSD", 1, true}),
    [](const auto &info) { return std::string(info.param.Name); });

// A device that sends a burst of AIS before its first answer, or floods AIS all along: the
// read-out completes over the serial port and nothing reports a failure.
TEST_F(UsbSessionTest, AisBurstOrFloodAtConnectStillReadsOut)
{
    for (const QStringList &fault : AisTrafficAtConnect()) {
        SCOPED_TRACE(fault.join(' ').toStdString());
        TDevSimProcess sim;
        ASSERT_TRUE(sim.Start(fault)) << sim.Error().toStdString();
        // Real time: the device needs its while to send its backlog before it answers.
        rig.Open(1.0);
        rig.StartConnect(sim.PtyPath());
        ASSERT_TRUE(rig.WaitConnected());
        ASSERT_TRUE(rig.WaitIdle()) << Trace();
        EXPECT_FALSE(rig.Probe().Popup().isVisible()) << rig.Probe().Popup().Text().toStdString();
        rig.Probe().Popup().close(); // the next case starts clean
        EXPECT_TRUE(rig.Probe().UsbLink().IsOpen());
        EXPECT_EQ(Edit("Edit_BaseInput_MMSI")->text(), "211234560");
        rig.Close();
    }
}

TEST_F(UsbSessionTest, SaveWithoutLinkFailsAtOnce)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    Open(sim.PtyPath());
    ASSERT_TRUE(rig.WaitConnected());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Edit("Edit_BaseInput_ShipName")->text() == "SIMULATED VESSEL"; }, 5000));
    ASSERT_TRUE(rig.WaitIdle()) << Trace();
    // The port goes away without an error report (closed under the window).
    rig.Probe().UsbLink().Close();
    EditNameAndSave();
    ASSERT_TRUE(rig.Probe().Popup().isVisible());
    EXPECT_EQ(rig.Probe().Popup().Text(), "FAIL: Programming failed!\r\nNo connection to the device.");
    EXPECT_FALSE(rig.Window().Busy());
    EXPECT_EQ(Edit("Edit_BaseInput_ShipName")->text(), "SIMULATED VESSEL");
}

TEST_F(UsbSessionTest, SilentDeviceIsReportedAndTheLinkCloses)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start({QStringLiteral("--silent")})) << sim.Error().toStdString();
    Open(sim.PtyPath());
    EXPECT_EQ(rig.Window().ConnectionState(), TConnectionState::csConnecting);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Probe().Popup().isVisible(); }, 10000));
    EXPECT_EQ(rig.Probe().Popup().Text(), "Marivo is not responding!\r\nPlease try another port");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Probe().UsbLink().IsOpen(); }, 5000));
    EXPECT_EQ(rig.Window().ConnectionState(), TConnectionState::csDisconnected);
    EXPECT_TRUE(rig.Log().contains("Port closed."));
    // The port and the log stay in view for the next try.
    EXPECT_EQ(rig.Window().CurrentPage().Main, TMainPage::Connection);
    EXPECT_TRUE(rig.Window().findChild<QPlainTextEdit *>("Memo_Connection_Status")->isVisible());
    EXPECT_TRUE(rig.Window().findChild<QComboBox *>("ComboBox_Connection_ComPort")->isEnabled());
    // Three tries of the first query, and no closing sentences.
    const QStringList received = sim.ReceivedLines();
    EXPECT_EQ(received, QStringList(3, NMEA_BuildSentence("PMRV,GET,GPSCONF")));
}

TEST_F(UsbSessionTest, DisconnectSendsTheClosingSequenceInOrder)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    Open(sim.PtyPath());
    ASSERT_TRUE(rig.WaitConnected());
    ASSERT_TRUE(rig.WaitIdle()) << Trace();

    Button("Rectangle_Connect")->click();
    EXPECT_FALSE(rig.Probe().UsbLink().IsOpen());
    EXPECT_EQ(rig.Window().ConnectionState(), TConnectionState::csDisconnected);
    const QString log = rig.Log();
    EXPECT_TRUE(log.endsWith("Stop Thread.\nThread End\nPort closed.")) << log.toStdString();

    const QStringList expected = {NMEA_BuildSentence("PMRV,SET,GPSCONF,0,3,0,3,0,3,3,1"),
                                  NMEA_BuildSentence("PMRV,SET,SAVE"), NMEA_BuildSentence("PMRV,DEBUG,ADC,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,LED,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,SWITCH,0")};
    EXPECT_TRUE(ReceivedEndsWith(sim, expected));
}

TEST_F(UsbSessionTest, ClosingTheWindowSendsItsClosingSequence)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    Open(sim.PtyPath());
    ASSERT_TRUE(rig.WaitConnected());
    ASSERT_TRUE(rig.WaitIdle()) << Trace();

    EXPECT_TRUE(rig.Window().close());
    EXPECT_FALSE(rig.Probe().UsbLink().IsOpen());
    const QStringList expected = {NMEA_BuildSentence("PMRV,SET,GPSCONF,0,3,0,3,0,3,3,1"),
                                  NMEA_BuildSentence("PMRV,SET,SAVE"),
                                  NMEA_BuildSentence("PMRV,DEBUG,ADC,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,LED,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,SD,0"),
                                  NMEA_BuildSentence("PMRV,DEBUG,SWITCH,0")};
    EXPECT_TRUE(ReceivedEndsWith(sim, expected));
}

TEST_F(UsbSessionTest, DamagedLinesAreIgnored)
{
    TPtyDevice device;
    ASSERT_TRUE(device.IsValid());
    int gpsQueries = 0;
    device.OnLine = [&](const QString &line) {
        if (line != NMEA_BuildSentence("PMRV,GET,GPSCONF"))
            return;
        ++gpsQueries;
        // A bad checksum, garbage, binary noise and an over-long line, then the real reply.
        const QString good = NMEA_BuildSentence("PMRV,RES,GPSCONF,0,3,0,3,0,3,3,1");
        QString bad = good;
        bad.chop(2);
        device.Write((bad + "00\r\n").toLatin1());
        device.Write("garbage without any frame\r\n$PMRV,RES,GPSCONF\r\n");
        device.Write(QByteArray("\x00\xff\xfe$*\r\n", 7));
        device.Write(QByteArray(10000, 'x') + "\r\n");
        if (gpsQueries == 2)
            device.Write((good + "\r\n").toLatin1());
    };
    Open(device.SlavePath());
    // The first try meets only damaged replies and is sent again; only the good reply that
    // follows the second try moves the read-out on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Log().contains("2. Requesting"); }, 10000))
        << rig.Log().toStdString();
    EXPECT_GE(gpsQueries, 2);
    EXPECT_EQ(rig.Window().ConnectionState(), TConnectionState::csConnecting);
}

// While a link is up its port cannot change under it; a typed device path survives a refresh.
TEST_F(UsbSessionTest, PortBoxIsLockedWhileConnectedAndRefreshKeepsATypedPath)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(ConnectAndSettle(sim));
    auto *box = rig.Window().findChild<QComboBox *>("ComboBox_Connection_ComPort");
    Button("Button_Connection")->click();
    ASSERT_EQ(rig.Window().CurrentPage().Main, TMainPage::Connection);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(Button("Button_Connection_Refresh")->isEnabled());

    Button("Rectangle_Connect")->click();
    ASSERT_EQ(rig.Window().ConnectionState(), TConnectionState::csDisconnected);
    EXPECT_TRUE(box->isEnabled());
    ASSERT_TRUE(Button("Button_Connection_Refresh")->isEnabled());
    Button("Button_Connection_Refresh")->click();
    EXPECT_EQ(box->currentText(), sim.PtyPath());
    Button("Rectangle_Connect")->click();
    EXPECT_TRUE(rig.WaitConnected());
}

// Leaving a page with unsaved edits asks: Cancel stays, Discard shows the device's value, Save
// programs the device and then moves on.
TEST_F(UsbSessionTest, LeavingAPageWithUnsavedEditsAsksToSaveOrDiscard)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(ConnectAndSettle(sim));
    QLineEdit *name = Edit("Edit_BaseInput_ShipName");

    Retype("Edit_BaseInput_ShipName", "other name");
    Button("Button_Diagnostics")->click();
    Answer(QMessageBox::Cancel);
    EXPECT_EQ(rig.Window().CurrentPage().Main, TMainPage::BaseInput);
    EXPECT_EQ(name->text(), "other name");
    EXPECT_FALSE(Button("Button_BaseInput_Save")->isHidden());

    Button("Button_Diagnostics")->click();
    Answer(QMessageBox::Discard);
    EXPECT_EQ(rig.Window().CurrentPage().Main, TMainPage::Diagnostics);
    EXPECT_EQ(name->text(), "SIMULATED VESSEL");
    EXPECT_TRUE(Button("Button_BaseInput_Save")->isHidden());

    Button("Button_BaseInput")->click();
    ASSERT_TRUE(rig.WaitIdle()) << Trace();
    Retype("Edit_BaseInput_ShipName", "saved name");
    Button("Button_Setup")->click();
    Answer(QMessageBox::Save);
    EXPECT_TRUE(rig.Window().Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Window().CurrentPage().Main == TMainPage::Setup; }, 10000))
        << Trace();
    ASSERT_TRUE(rig.Probe().Popup().isVisible());
    EXPECT_EQ(rig.Probe().Popup().Text(), "Programming successful.");
    EXPECT_EQ(name->text(), "SAVED NAME");
    // The store command went out, and only then the next page's re-read.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList received = sim.ReceivedLines();
            const qsizetype save = received.lastIndexOf(NMEA_BuildSentence("PMRV,SET,SAVE"));
            return save >= 0 && received.indexOf(NMEA_BuildSentence("PMRV,GET,NMEA1"), save) > save;
        },
        5000));
    rig.Probe().Popup().close();

    // An Advanced tab is left the same way.
    ASSERT_TRUE(rig.WaitIdle()) << Trace();
    auto *tabs = rig.Window().findChild<QTabWidget *>("TabControl_Setup");
    tabs->setCurrentIndex(int(TSetupPage::CPA));
    ASSERT_TRUE(rig.WaitIdle()) << Trace();
    Retype("Edit_SetupCPA_CPA", "500");
    tabs->setCurrentIndex(int(TSetupPage::Anchor));
    EXPECT_EQ(tabs->currentIndex(), int(TSetupPage::CPA));
    Answer(QMessageBox::Discard);
    EXPECT_EQ(rig.Window().CurrentPage().Sub, int(TSetupPage::Anchor));
    EXPECT_EQ(Edit("Edit_SetupCPA_CPA")->text(), "926.00");
}

TEST_F(UsbSessionTest, ClosingTheWindowWithUnsavedEditsAsksFirst)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(ConnectAndSettle(sim));

    Retype("Edit_BaseInput_ShipName", "other name");
    EXPECT_FALSE(rig.Window().close());
    Answer(QMessageBox::Cancel);
    EXPECT_TRUE(rig.Probe().UsbLink().IsOpen());
    EXPECT_EQ(Edit("Edit_BaseInput_ShipName")->text(), "other name");

    EXPECT_FALSE(rig.Window().close());
    Answer(QMessageBox::Save);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Probe().UsbLink().IsOpen(); }, 10000)) << Trace();
    EXPECT_FALSE(rig.Window().isVisible());
    // The device stored the name before the window went.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(sim.StorePath()); }, 3000));
    QFile store(sim.StorePath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_TRUE(store.readAll().contains("OTHER NAME"));
}

// The edits of a session end with it: after a reconnect the page shows the device, no Save.
TEST_F(UsbSessionTest, AReconnectDropsUnsavedEdits)
{
    auto sim = std::make_unique<TDevSimProcess>();
    ASSERT_TRUE(sim->Start()) << sim->Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(ConnectAndSettle(*sim));
    Retype("Edit_BaseInput_ShipName", "other name");
    ASSERT_FALSE(Button("Button_BaseInput_Save")->isHidden());

    sim.reset(); // the cable is pulled
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Probe().UsbLink().IsOpen(); }, 10000)) << Trace();
    TDevSimProcess next;
    ASSERT_TRUE(next.Start()) << next.Error().toStdString();
    rig.Window().SelectComPort(next.PtyPath());
    Button("Rectangle_Connect")->click();
    EXPECT_TRUE(Button("Button_BaseInput_Save")->isHidden());
    ASSERT_TRUE(rig.WaitConnected());
    ASSERT_TRUE(rig.WaitIdle()) << Trace();
    EXPECT_EQ(Edit("Edit_BaseInput_ShipName")->text(), "SIMULATED VESSEL");
    EXPECT_TRUE(Button("Button_BaseInput_Save")->isHidden());
    EXPECT_FALSE(Question()->isVisible());
}
