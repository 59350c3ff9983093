// The device session with no widget at all, against svox_devsim over its pseudo-terminal and
// over TCP on 127.0.0.1: the whole read-out fills the settings model, a save is read back and
// stored by the closing sentences, and the session ends in the disconnected state.
#include "DevSimProcess.h"
#include "DeviceSession.h"
#include "Unit_SVOX.h"
#include "uMR_ExchangeTiming.h"
#include "uMR_ScanSequencer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "test_device_session";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct TLinkCase {
    const char *name;
    bool usb;
};

class DeviceSessionWithDevice : public ::testing::TestWithParam<TLinkCase> {
protected:
    void SetUp() override
    {
        App();
        ASSERT_EQ(qgetenv("SVOX_LOOPBACK"), QByteArray("1"));
        ASSERT_TRUE(Sim.Start()) << Sim.Error().toStdString();
    }

    // Connects over the case's link and waits for the end of the read-out.
    testing::AssertionResult Connect()
    {
        if (GetParam().usb) {
            Session.SelectLink(TLinkChoice::Usb);
            Session.SetUsbPort(Sim.PtyPath());
            if (!Session.ConnectUsb())
                return testing::AssertionFailure() << Session.OpenFailure().toStdString();
        } else {
            Session.SelectLink(TLinkChoice::WiFi);
            Session.ConnectWiFi(QStringLiteral("127.0.0.1"), Sim.TcpPort());
        }
        if (QTest::qWaitFor([&] { return Session.State() == TConnectionState::csConnected; }, 30000))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "not connected; the log:\n" << Log.join('\n').toStdString();
    }
    bool WaitJobEnd()
    {
        return QTest::qWaitFor([&] { return Session.ScanProc().Finished; }, 15000);
    }

    TDevSimProcess Sim;
    TSVOX_Setting Settings;
    TDeviceSession Session{Settings, MakeOptions()};
    static TDeviceSessionOptions MakeOptions()
    {
        TDeviceSessionOptions options;
        options.Timing = TTiming{0.25};
        options.Windowless = true;
        return options;
    }
    QStringList Log;
};

} // namespace

TEST_P(DeviceSessionWithDevice, ReadsOutSavesAndStoresWithoutAWindow)
{
    QObject::connect(&Session, &TDeviceSession::StatusLine, [this](const QString &line) { Log << line; });
    QSignalSpy states(&Session, &TDeviceSession::ConnectionStateChanged);
    int replies = 0;
    QObject::connect(&Session, &TDeviceSession::ReplyDecoded, [&replies] { ++replies; });
    QSignalSpy information(&Session, &TDeviceSession::InformationRequested);

    ASSERT_TRUE(Connect());
    EXPECT_TRUE(Session.PRVX_Connected());
    EXPECT_FALSE(Session.InitialScan());
    EXPECT_EQ(states.first().at(0).value<TConnectionState>(), TConnectionState::csConnecting);
    EXPECT_GT(replies, 10);
    EXPECT_TRUE(information.isEmpty()) << information.first().at(0).toString().toStdString();
    // The model holds what the device reported.
    EXPECT_FALSE(Settings.ShipsName().isEmpty());
    EXPECT_EQ(Settings.MMSI().size(), 9);
    ASSERT_TRUE(WaitJobEnd());

    // A save of the ship's name: set sentence, read-back, success.
    Settings.SetShipsName(QStringLiteral("SEA BREEZE"));
    Session.StartSave(TReqSet{TScanReq::REQ_SSD}, ExchangeInterval::PageReRead);
    ASSERT_TRUE(WaitJobEnd());
    EXPECT_TRUE(Session.ScanProc().Success) << Log.join('\n').toStdString();
    EXPECT_EQ(Settings.ShipsName(), "SEA BREEZE");

    // Switching off sends the closing sentences: the device stores what it was given.
    Session.Disconnect(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Session.State() == TConnectionState::csDisconnected; }, 10000));
    EXPECT_FALSE(Session.PRVX_Connected());
    Sim.Stop();
    EXPECT_TRUE(Sim.StoredItem("SSD").contains(QLatin1String("SEA BREEZE")))
        << Sim.StoredItem("SSD").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Links, DeviceSessionWithDevice,
                         ::testing::Values(TLinkCase{"Usb", true}, TLinkCase{"Tcp", false}),
                         [](const auto &info) { return std::string(info.param.name); });
