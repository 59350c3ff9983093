// The USB link against the device end of a pseudo-terminal.
#include "LinkJournal.h"
#include "PtyDevice.h"
#include "QtPrinters.h"
#include "SentenceLink.h"
#include "TcpLink.h"
#include "UsbLink.h"
#include "uMR_NMEA_Codec.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class UsbLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.IsValid());
        host.Attach(link);
        link.SetDeviceName(device.SlavePath());
    }
    TLinkJournal host;
    TPtyDevice device;
    TUsbLink link;
};

} // namespace

TEST_F(UsbLinkTest, OpenRunsTheAfterOpenStepsInOrder)
{
    ASSERT_TRUE(link.Open());
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(host.journal, (QStringList{"log:Device connected by USB", "log:Thread started.", "readout"}));
    // The reader runs: what the device sends now is handed over.
    device.SendSentence("PMRV,RES,MMSI,211000000");
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.lines.size() == 1; }, 2000));
}

TEST_F(UsbLinkTest, OpenFailsForMissingPort)
{
    TUsbLink fresh;
    host.Attach(fresh);
    EXPECT_EQ(fresh.DeviceName(), "COM1");
    EXPECT_FALSE(fresh.Open());
    EXPECT_FALSE(fresh.IsOpen());
    EXPECT_TRUE(host.journal.isEmpty());
}

TEST_F(UsbLinkTest, OpenByResetFlowStartsNoReaderAndNoReadout)
{
    link.SetResetFlowOwnsPort(true);
    ASSERT_TRUE(link.Open());
    EXPECT_TRUE(host.journal.isEmpty());
    device.SendSentence("PMRV,RES,MMSI,211000000");
    QTest::qWait(100); // fixed: no line may arrive in it
    EXPECT_TRUE(host.lines.isEmpty());
    // Restarting the reader later picks up what waited in the port.
    link.RunUSBTask();
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.lines.size() == 1; }, 2000));
}

TEST_F(UsbLinkTest, LinesAreHandedOverInOrderOnlyWhenEndedByCrLf)
{
    ASSERT_TRUE(link.Open());
    device.Write("$A*41\r\n\r\n$B*42\r");
    device.Write("$C*43\r\n$D*44\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.lines.size() >= 2; }, 2000));
    QTest::qWait(50); // fixed: the unended line may not arrive in it
    EXPECT_EQ(host.lines, (QStringList{"$A*41", "$B*42\r$C*43"}));
    device.Write("\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.lines.size() == 3; }, 2000));
    EXPECT_EQ(host.lines.last(), "$D*44\n");
}

TEST_F(UsbLinkTest, ManyLinesArriveCompleteAndInOrder)
{
    ASSERT_TRUE(link.Open());
    QByteArray burst;
    for (int i = 0; i < 2000; ++i)
        burst += "!AIVDM,1,1,,A,line" + QByteArray::number(i) + ",0*00\r\n";
    device.Write(burst);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.lines.size() == 2000; }, 5000));
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(host.lines[i], QStringLiteral("!AIVDM,1,1,,A,line%1,0*00").arg(i));
}

TEST_F(UsbLinkTest, OverlongLineInOneReadIsDiscardedAndLogged)
{
    ASSERT_TRUE(link.Open());
    device.Write("$" + QByteArray(10000, 'X') + "*00\r\n$A*41\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.lines.isEmpty(); }, 2000));
    EXPECT_EQ(host.lines, QStringList{"$A*41"});
    EXPECT_TRUE(host.journal.contains("log:Discarded 1 over-long line(s)."))
        << host.journal.join('|').toStdString();
}

TEST_F(UsbLinkTest, WritesFramedSentences)
{
    ASSERT_TRUE(link.Open());
    link.WriteSentence("PMRV,GET,MMSI");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !device.Received().isEmpty(); }, 2000));
    EXPECT_EQ(device.Received(), QStringList{"$PMRV,GET,MMSI*" + NMEA_Checksum("PMRV,GET,MMSI")});
}

TEST_F(UsbLinkTest, WriteOnClosedPortIsDropped)
{
    link.WriteSentence("PMRV,GET,MMSI");
    QTest::qWait(50); // fixed: nothing may arrive in it
    EXPECT_TRUE(device.Received().isEmpty());
}

TEST_F(UsbLinkTest, SelectedLinkWritesOnTheUsbLinkOnlyWhileItIsSelectedAndOpen)
{
    TTcpLink wifi(true); // never connected
    TSelectedLink selected(link, wifi);
    EXPECT_FALSE(selected.SelectedLinkOpen());
    selected.SendSentence("PMRV,GET,MMSI"); // the port is closed
    ASSERT_TRUE(link.Open());
    selected.Select(TLinkChoice::WiFi);
    EXPECT_FALSE(selected.UsbSelected());
    EXPECT_FALSE(selected.SelectedLinkOpen());
    selected.SendSentence("PMRV,GET,VER");
    selected.Select(TLinkChoice::Usb);
    EXPECT_TRUE(selected.SelectedLinkOpen());
    selected.SendSentence("PMRV,GET,CPA");
    // Lines leave in order: one written on the wrong link would have arrived first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !device.Received().isEmpty(); }, 2000));
    EXPECT_EQ(device.Received(), QStringList{NMEA_BuildSentence("PMRV,GET,CPA")});
}

TEST_F(UsbLinkTest, DisconnectSendsClosingThenStopsAndClosesInOrder)
{
    ASSERT_TRUE(link.Open());
    host.journal.clear();
    host.closing = [&] { link.WriteSentence("PMRV,SET,SAVE"); };
    link.DisconnectUSB(true);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(host.journal, (QStringList{"closing", "log:Stop Thread.", "disconnected", "log:Thread End",
                                         "log:Port closed.", "disconnected"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !device.Received().isEmpty(); }, 2000));
    EXPECT_EQ(device.Received().first(), NMEA_BuildSentence("PMRV,SET,SAVE"));
}

TEST_F(UsbLinkTest, DisconnectWithoutClosingSentences)
{
    ASSERT_TRUE(link.Open());
    host.journal.clear();
    link.DisconnectUSB(false);
    EXPECT_FALSE(host.journal.contains("closing"));
    EXPECT_FALSE(link.IsOpen());
}

TEST_F(UsbLinkTest, DisconnectDuringWifiResetKeepsTheConnectionDisplay)
{
    ASSERT_TRUE(link.Open());
    host.journal.clear();
    link.SetWifiResetActive(true);
    link.DisconnectUSB(false);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(host.journal.contains("disconnected"));
}

TEST_F(UsbLinkTest, LinesAfterStopAreNotHandedOver)
{
    ASSERT_TRUE(link.Open());
    link.USB_Terminate();
    device.SendSentence("PMRV,RES,MMSI,211000000");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.IsOpen(); }, 2000));
    QTest::qWait(50); // fixed: no line may arrive in it
    EXPECT_TRUE(host.lines.isEmpty());
}

TEST(UsbLinkFailure, DeviceGoneClosesThePortOnceAndReportsWhy)
{
    TLinkJournal host;
    auto device = std::make_unique<TPtyDevice>();
    TUsbLink link;
    host.Attach(link);
    link.SetDeviceName(device->SlavePath());
    ASSERT_TRUE(link.Open());
    host.journal.clear();
    device.reset(); // the cable is pulled
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.IsOpen(); }, 3000));
    QTest::qWait(50); // a second report of the dead port would land here
    ASSERT_EQ(host.journal.size(), 3) << host.journal.join(" | ").toStdString();
    EXPECT_TRUE(host.journal[0].startsWith("log:Connection lost: ")) << host.journal[0].toStdString();
    EXPECT_FALSE(host.lostReason.isEmpty());
    EXPECT_EQ(host.journal.mid(1), (QStringList{"log:Port closed.", "lost"}));

    // The reader has stopped: a reset flow that opens the next device gets no lines.
    TPtyDevice next;
    link.SetDeviceName(next.SlavePath());
    link.SetResetFlowOwnsPort(true);
    ASSERT_TRUE(link.Open());
    next.SendSentence("PMRV,RES,MMSI,211000000");
    QTest::qWait(100);
    EXPECT_TRUE(host.lines.isEmpty());
    link.Close();

    // The next device opens normally.
    link.SetResetFlowOwnsPort(false);
    host.journal.clear();
    ASSERT_TRUE(link.Open());
    next.SendSentence("PMRV,RES,MMSI,211000000");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.lines.isEmpty(); }, 2000));
}

// A tool closing its port closes the terminal before it removes the port's lock, and the kernel
// hands the terminal's number out again at once: in between, a new simulated device must pass
// that number over, or its own client could not open it (tests running side by side met this).
TEST(UsbLinkFailure, ANewDeviceNeverGetsATerminalStillLocked)
{
    if (!QFileInfo(QStringLiteral("/var/lock")).isWritable())
        GTEST_SKIP() << "no writable lock directory";
    auto gone = std::make_unique<TPtyDevice>();
    const QString old = gone->SlavePath();
    QLockFile lock(QStringLiteral("/var/lock/LCK..") + old.mid(5).replace(u'/', u'_'));
    ASSERT_TRUE(lock.tryLock(0)); // the closing tool's lock, still there
    gone.reset();                 // its terminal closed: the number is free again

    TPtyDevice next;
    EXPECT_NE(next.SlavePath(), old);
    TUsbLink link;
    link.SetDeviceName(next.SlavePath());
    EXPECT_TRUE(link.Open());
}

TEST(UsbLinkPorts, TypedPathIsUsedAsIs)
{
    EXPECT_EQ(TUsbLink::DeviceNameFor(" /dev/pts/7 "), "/dev/pts/7");
    EXPECT_EQ(TUsbLink::DeviceNameFor("COM1"), "COM1");
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
