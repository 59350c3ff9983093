// Which serial port the Connection page shows first, and the file that remembers the
// operator's last port beside the state file.
#include "PageConnection.h"
#include "PortChoice.h"
#include "PortMemory.h"
#include "StateFile.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
TSerialPortEntry Port(const char *name, bool usb = false)
{
    return {QString::fromLatin1(name), usb};
}
} // namespace

TEST(PortChoice, TheLastPortStillThereThenAUsbPortThenTheFirst)
{
    QTemporaryDir dir;
    const QString pty = dir.filePath(QStringLiteral("ttySVOX"));
    QFile(pty).open(QIODevice::WriteOnly);
    struct Case {
        const char *what;
        QList<TSerialPortEntry> ports;
        QString last;
        QString expected;
    };
    const Case cases[] = {
        {"built-in ports first, a USB adapter after them",
         {Port("ttyS0"), Port("ttyS1"), Port("ttyUSB0")},
         {},
         "ttyUSB0"},
        {"a CDC device", {Port("ttyS0"), Port("ttyACM0")}, {}, "ttyACM0"},
        {"a USB vendor under another name", {Port("COM1"), Port("COM7", true)}, {}, "COM7"},
        {"the macOS names", {Port("cu.Bluetooth"), Port("cu.usbserial-1410")}, {}, "cu.usbserial-1410"},
        {"no USB port: the first", {Port("ttyS0"), Port("ttyS1")}, {}, "ttyS0"},
        {"no ports", {}, {}, ""},
        {"the last port, still listed", {Port("ttyUSB0"), Port("ttyUSB1")}, "ttyUSB1", "ttyUSB1"},
        {"the last port gone", {Port("ttyS0"), Port("ttyUSB0")}, "ttyUSB3", "ttyUSB0"},
        {"a typed path that exists", {Port("ttyUSB0")}, pty, pty},
        {"a typed path that is gone", {Port("ttyUSB0")}, dir.filePath(QStringLiteral("gone")), "ttyUSB0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PortChoice::Preferred(c.ports, c.last), c.expected) << c.what;
}

// The box shows the preferred port, unless the operator typed a path of their own.
TEST(PortChoice, ThePortBoxShowsThePreferredPortUnlessAPathWasTyped)
{
    TPageConnection page;
    auto *box = page.findChild<QComboBox *>(QStringLiteral("ComboBox_Connection_ComPort"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(page.SetPortList({"ttyS0", "ttyUSB0"}, "ttyUSB0"), "ttyUSB0");
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(page.SetPortList({"ttyS0"}, "/tmp/ttySVOX"), "/tmp/ttySVOX");
    EXPECT_EQ(page.ComPort(), "/tmp/ttySVOX");
    EXPECT_EQ(page.SetPortList({"ttyS0", "ttyUSB0"}, "ttyUSB0"), "/tmp/ttySVOX") << "typed: stays";
}

// The state file keeps its three fields exactly: the port lives in a file of its own, which an
// older tool never reads, and a state file of an older tool reads as before.
TEST(PortMemory, KeptBesideTheStateFileWhichKeepsItsFormat)
{
    QTemporaryDir dir;
    const QString statePath = dir.filePath(QStringLiteral("~tool_SVOX_ProgTool.fds"));
    const QString portPath = PortMemory::PathBeside(statePath);
    EXPECT_EQ(portPath, dir.filePath(QStringLiteral("~tool_SVOX_ProgTool.port")));
    EXPECT_EQ(PortMemory::Read(portPath), QString()) << "no file";

    const TToolState state{QStringLiteral("KEY"), QStringLiteral("10.0.0.7"), QStringLiteral("9000")};
    ASSERT_TRUE(TStateFile::Write(statePath, state));
    ASSERT_TRUE(PortMemory::Write(portPath, QStringLiteral("/dev/serial/by-id/usb-Marivo_SVOX-if00")));
    EXPECT_EQ(PortMemory::Read(portPath), QStringLiteral("/dev/serial/by-id/usb-Marivo_SVOX-if00"));
    EXPECT_EQ(TStateFile::Read(statePath, TToolState{}), state);
    QFile file(statePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), TStateFile::Encode(state)) << "the three fields and nothing after them";

    // What this tool never writes reads as no port.
    const auto plant = [&](const QByteArray &bytes) {
        QFile planted(portPath);
        EXPECT_TRUE(planted.open(QIODevice::WriteOnly | QIODevice::Truncate));
        planted.write(bytes);
    };
    plant(QByteArray(PortMemory::MaxBytes + 1, 'a'));
    EXPECT_EQ(PortMemory::Read(portPath), QString()) << "over-long";
    plant("ttyUSB0\n");
    EXPECT_EQ(PortMemory::Read(portPath), QString()) << "a control character";
    EXPECT_FALSE(PortMemory::Write(portPath, QStringLiteral("tty\x01")));
    QFile::remove(portPath);
    ASSERT_TRUE(QFile::link(statePath, portPath));
    EXPECT_EQ(PortMemory::Read(portPath), QString()) << "a link";
}
