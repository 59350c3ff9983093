// The HID wrapper against the fake hidapi library.
#include "Hid.h"
#include "MRV_Bootloader.h"
#include "UpdaterTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace UpdaterTest;

// Every test starts with the application object and the fake library in place.
class HidTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        UseFakeHid();
    }
    // Passes only if the call throws EHidError with exactly this message; other exception types
    // are not caught here.
    static void ExpectHidError(const std::function<void()> &call, const char *text)
    {
        try {
            call();
            // Reached only when the call returned normally.
            ADD_FAILURE() << "no EHidError, expected: " << text;
        } catch (const EHidError &e) {
            EXPECT_STREQ(e.what(), text);
        }
    }
};

TEST_F(HidTest, LibraryIsInitialisedWhileAnObjectLives)
{
    {
        THid first;
        EXPECT_EQ(fake_hid_init_calls(), 1);
        {
            THid second;
            // The library is initialised by the first live object only; later objects just raise
            // the count.
            EXPECT_EQ(THid::LibraryRefCount(), 2);
            EXPECT_EQ(fake_hid_init_calls(), 1);
        }
        EXPECT_EQ(fake_hid_exit_calls(), 0);
        EXPECT_EQ(THid::LibraryRefCount(), 1);
    }
    EXPECT_EQ(fake_hid_exit_calls(), 1);
    EXPECT_EQ(THid::LibraryRefCount(), 0);
    THid::UninitializeLibrary(); // below zero is ignored
    EXPECT_EQ(THid::LibraryRefCount(), 0);

    // When initialisation fails the constructor throws, and the count stays at zero.
    fake_hid_fail_init(1);
    ExpectHidError([] { THid failing; }, "Can't initialize HIDAPI library");
    EXPECT_EQ(THid::LibraryRefCount(), 0);
}

TEST_F(HidTest, Enumerate)
{
    THid hid;
    // Zero for both IDs matches every device, and none is plugged yet.
    EXPECT_TRUE(hid.Enumerate(0, 0).isEmpty());
    fake_hid_plug("/dev/hidraw3", 0x046D, 0xC077, L"");
    fake_hid_plug("/dev/hidraw5", BootVendor, BootProduct, L"BL\u00E41");
    fake_hid_plug("/dev/hidraw4", BootVendor, 0x0001, L"");

    const THidDevices all = hid.Enumerate(0, 0);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].DevicePath, "/dev/hidraw3");
    // Results keep the order of plugging, not the order of the paths: hidraw4 comes last.
    EXPECT_EQ(all[2].DevicePath, "/dev/hidraw4");

    const THidDevices boot = hid.Enumerate(BootVendor, BootProduct);
    ASSERT_EQ(boot.size(), 1);
    EXPECT_EQ(boot[0].DevicePath, "/dev/hidraw5");
    EXPECT_EQ(boot[0].Vendor, BootVendor);
    EXPECT_EQ(boot[0].Product, BootProduct);
    EXPECT_EQ(boot[0].ReleaseNumber, 0x0102);
    EXPECT_EQ(boot[0].SerialNumber, QStringLiteral("BL\u00E41"));
    EXPECT_EQ(boot[0].Manufacturer, "SVOX");
    EXPECT_EQ(boot[0].ProductName, "SVOX Bootloader");
    EXPECT_EQ(boot[0].UsagePage, 0xFF00);
    EXPECT_EQ(boot[0].Usage, 0x0001);
    // Product zero with a vendor set matches both of that vendor's devices.
    EXPECT_EQ(hid.Enumerate(BootVendor, 0).size(), 2);
}

TEST_F(HidTest, OpenAndClose)
{
    fake_hid_plug("/dev/hidraw5", BootVendor, BootProduct, L"A1");
    fake_hid_plug("/dev/hidraw6", BootVendor, BootProduct, L"B2");
    THid hid;
    EXPECT_FALSE(hid.Active());
    hid.Close(); // closing a closed device is no error
    // An unknown serial and an unknown path both fail in the same way, and the wrapper stays
    // inactive.
    ExpectHidError([&] { hid.Open(BootVendor, BootProduct, "C3"); }, "Can't open HID device");
    ExpectHidError([&] { hid.Open("/dev/hidraw9"); }, "Can't open HID device");
    EXPECT_FALSE(hid.Active());

    hid.Open(BootVendor, BootProduct, "B2");
    EXPECT_TRUE(hid.Active());
    EXPECT_TRUE(hid.Checkalive());
    EXPECT_EQ(hid.SerialNumber(), "B2");
    // Opening again while active is refused, whichever form of Open is used.
    ExpectHidError([&] { hid.Open(BootVendor, BootProduct); },
                   "Can't perform this operation on an active HID device");
    ExpectHidError([&] { hid.Open("/dev/hidraw5"); }, "Can't perform this operation on an active HID device");
    EXPECT_EQ(hid.SerialNumber(), "B2") << "the first device stays open";
    EXPECT_EQ(fake_hid_open_handles(), 1);
    hid.Close();
    EXPECT_EQ(fake_hid_open_handles(), 0);

    hid.Open(BootVendor, BootProduct); // no serial: the first matching device
    EXPECT_EQ(hid.SerialNumber(), "A1");
    hid.Close();
    hid.Open("/dev/hidraw6");
    EXPECT_EQ(hid.SerialNumber(), "B2");
}

TEST_F(HidTest, InactiveDeviceRefusesEveryDeviceOperation)
{
    THid hid;
    uint8_t buf[8] = {};
    // Every call that reaches the device is listed, and each must fail with the same message while
    // nothing is open.
    const std::function<void()> calls[] = {
        [&] { hid.SetBlockingMode(true); },
        [&] { hid.Write(buf, sizeof buf); },
        [&] { hid.Write(QByteArray("x")); },
        [&] { hid.Read(buf, sizeof buf); },
        [&] { hid.Read(buf, sizeof buf, 10); },
        [&] { hid.Read(); },
        [&] { hid.Read(10); },
        [&] { hid.SendFeatureReport(QByteArray("x")); },
        [&] { hid.GetFeatureReport(1); },
        [&] { hid.Manufacturer(); },
        [&] { hid.ProductName(); },
        [&] { hid.SerialNumber(); },
        [&] { hid.Strings(1); },
        [&] { hid.HasString(1); },
    };
    for (const auto &call : calls)
        ExpectHidError(call, "Can't perform this operation on an inactive HID device");
}

TEST_F(HidTest, ReadsWritesAndStrings)
{
    fake_hid_plug("/dev/hidraw5", BootVendor, BootProduct, L"A1");
    THid hid;
    hid.Open("/dev/hidraw5");
    hid.SetBlockingMode(true);
    // Blocking mode on clears the library's non-blocking flag; off sets it.
    EXPECT_EQ(fake_hid_nonblocking(), 0);
    hid.SetBlockingMode(false);
    EXPECT_EQ(fake_hid_nonblocking(), 1);

    uint8_t buf[64];
    // With a timeout and no input, the buffer form returns zero and the QByteArray form an empty
    // array.
    EXPECT_EQ(hid.Read(buf, sizeof buf, 5), 0) << "nothing arrives in time";
    EXPECT_TRUE(hid.Read(5).isEmpty());
    const unsigned char report[] = {0x01, 0x02, 0x03};
    fake_hid_queue_input(report, 3);
    EXPECT_EQ(hid.Read(5), QByteArray("\x01\x02\x03"));
    fake_hid_queue_input(report, 3);
    EXPECT_EQ(hid.Read(), QByteArray("\x01\x02\x03"));

    // The version command goes out as one eight-byte frame and is counted under 0x01.
    EXPECT_EQ(hid.Write(TBootSVOX::GetVersionCmd()), 8);
    EXPECT_EQ(fake_hid_frames(0x01), 1);

    EXPECT_EQ(hid.SendFeatureReport(QByteArray("\x07\x2A", 2)), 2);
    // A feature report written under id 7 is read back unchanged; an id that was never sent raises
    // an error.
    EXPECT_EQ(hid.GetFeatureReport(7), QByteArray("\x07\x2A", 2));
    ExpectHidError([&] { hid.GetFeatureReport(9); }, "No such report");

    EXPECT_EQ(hid.Manufacturer(), "SVOX");
    EXPECT_EQ(hid.ProductName(), "SVOX Bootloader");
    // String index 3 is the serial number; an index without a string fails HasString and throws
    // from Strings.
    EXPECT_EQ(hid.Strings(3), "A1");
    EXPECT_TRUE(hid.HasString(1));
    EXPECT_FALSE(hid.HasString(7));
    ExpectHidError([&] { hid.Strings(7); }, "Invalid string index");

    // Unplugged: the raw forms hand -1 through, the checked ones raise the library's text.
    fake_hid_unplug("/dev/hidraw5");
    // The buffer forms return -1 after the device is gone, while the QByteArray forms throw the
    // library's error text.
    EXPECT_EQ(hid.Read(buf, sizeof buf, 5), -1);
    EXPECT_EQ(hid.Write(buf, 4), -1);
    ExpectHidError([&] { hid.Read(5); }, "Device disconnected");
    ExpectHidError([&] { hid.Write(QByteArray("x")); }, "Device disconnected");
    EXPECT_TRUE(hid.Active()) << "the handle is only dropped by Close";
}

TEST_F(HidTest, NotificationFollowsTheHandlers)
{
    THid hid;
    // Notification runs exactly while at least one handler is set.
    EXPECT_FALSE(hid.Notifying());
    hid.SetOnDeviceArrival([](THid *, const QString &) {});
    EXPECT_TRUE(hid.Notifying());
    hid.SetOnDeviceRemoved([](THid *, const QString &) {});
    hid.SetOnDeviceArrival(nullptr);
    EXPECT_TRUE(hid.Notifying()) << "one handler left";
    hid.SetOnDeviceRemoved(nullptr);
    EXPECT_FALSE(hid.Notifying());
    // Stopping when nothing is being watched still reports success.
    EXPECT_TRUE(hid.StopNotification());
}

TEST_F(HidTest, ArrivalAndRemovalOfDevices)
{
    // Present before construction, so it belongs to the first device list and is never reported as
    // an arrival.
    fake_hid_plug("/dev/hidraw1", 0x046D, 0xC077, L""); // present before: no arrival
    // TestTiming sets how often the device list is compared.
    THid hid(TestTiming);
    QStringList events;
    hid.SetOnDeviceArrival([&](THid *sender, const QString &name) {
        EXPECT_EQ(sender, &hid);
        events << "+" + name;
    });
    hid.SetOnDeviceRemoved([&](THid *, const QString &name) { events << "-" + name; });

    fake_hid_plug("/dev/hidraw5", BootVendor, BootProduct, L"");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.isEmpty(); }, 5000));
    EXPECT_EQ(events, QStringList({"+/dev/hidraw5"}));

    // Re-enumerated under another path within one interval: gone first, then back.
    fake_hid_unplug("/dev/hidraw5");
    // The removals are reported in the order hidraw1, hidraw5, not in the order of unplugging, and
    // before the new arrival.
    fake_hid_unplug("/dev/hidraw1");
    fake_hid_plug("/dev/hidraw6", BootVendor, BootProduct, L"");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() >= 4; }, 5000));
    EXPECT_EQ(events, QStringList({"+/dev/hidraw5", "-/dev/hidraw1", "-/dev/hidraw5", "+/dev/hidraw6"}));

    // A handler that clears the events stops the reports at once: both devices are seen by
    // the same comparison, and the second is not reported.
    hid.SetOnDeviceArrival([&](THid *h, const QString &name) {
        events << "+" + name;
        h->SetOnDeviceArrival(nullptr);
        h->SetOnDeviceRemoved(nullptr);
    });
    events.clear();
    // Both devices appear before the same comparison; the handler clears both callbacks on the
    // first report, and the second is never announced.
    fake_hid_plug("/dev/hidraw7", 1, 1, L"");
    fake_hid_plug("/dev/hidraw8", 1, 1, L"");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.isEmpty(); }, 5000));
    EXPECT_EQ(events, QStringList({"+/dev/hidraw7"}));
    EXPECT_FALSE(hid.Notifying());
}

} // namespace
