// The factory reset from the version popup against svox_devsim: over the pseudo-terminal the
// exact command after the link has gone, the window disconnected afterwards, and what a new
// connection reads; over TCP the command on the open connection, which then closes.
#include "DevSimProcess.h"
#include "UsbSessionRig.h"
#include "uMR_NMEA_Codec.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double kScale = 0.1;
constexpr auto kDevicePin = "4711";
constexpr auto kOwnMmsi = "244123456";
constexpr auto kFactoryMmsi = "211234560";

class FactoryResetSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(rig.FilePath(QStringLiteral("scenario.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(
                       QJsonObject{{"config", QJsonObject{{"MMSI", kOwnMmsi}}}, {"factory_pin", kDevicePin}})
                       .toJson());
        file.close();
        ASSERT_TRUE(sim.Start({QStringLiteral("--scenario"), file.fileName()})) << sim.Error().toStdString();
        rig.Open(kScale);
    }
    void Connect()
    {
        ASSERT_TRUE(rig.Connect(sim.PtyPath()));
        ASSERT_TRUE(rig.WaitIdle());
    }
    QPushButton *Button(const char *name) { return rig.Find<QPushButton>(name); }
    // Samples the window every few milliseconds until the reset has ended: navigation and the
    // connect switch must stay locked all along, from the click to the final state.
    // `sample` runs at every look.
    testing::AssertionResult LockedUntilTheResetEnds(const std::function<void()> &sample = {})
    {
        QElapsedTimer clock;
        clock.start();
        while (rig.Program().Session().FactoryResetActive()) {
            if (clock.elapsed() > 10000)
                return testing::AssertionFailure() << "the reset did not end";
            for (const char *name : {"Button_Connection", "Button_BaseInput", "Button_Info"})
                if (Button(name)->isEnabled())
                    return testing::AssertionFailure() << name << " usable after " << clock.elapsed() << " ms";
            if (!rig.Window().Busy() || rig.Find<QWidget>("Switch_Connect")->isEnabled())
                return testing::AssertionFailure() << "unlocked after " << clock.elapsed() << " ms";
            if (sample)
                sample();
            QTest::qWait(5);
        }
        return testing::AssertionSuccess();
    }
    QLineEdit *Edit(const char *name) { return rig.Find<QLineEdit>(name); }

    TDevSimProcess sim;
    TUsbSessionRig rig;
};

TEST_F(FactoryResetSession, ResetSendsThePinAndTheDeviceDecides)
{
    const struct {
        const char *pin;
        const char *mmsiAfter;
        bool restarts;
    } cases[] = {
        {"1111", kOwnMmsi, false}, // the tool cannot know the maker's PIN; the device refuses it
        {kDevicePin, kFactoryMmsi, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pin);
        Connect();
        ASSERT_EQ(Edit("Edit_BaseInput_MMSI")->text(), QString::fromLatin1(kOwnMmsi));

        Button("Button_Info")->click();
        Button("Button_InfoOnReset")->click();
        QLineEdit *key = Edit("Edit_Info_Key");
        key->clear();
        Button("Button_Info_GetKey")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !key->text().isEmpty(); }, 5000));
        Edit("Edit_Info_Pin")->setText(QString::fromLatin1(c.pin));

        const QString factory = NMEA_BuildSentence(QStringLiteral("PMRV,SET,FACTORY,") + c.pin);
        QElapsedTimer clock;
        clock.start();
        Button("Button_Info_FactoryReset")->click();
        EXPECT_TRUE(rig.Program().Session().FactoryResetActive());
        EXPECT_TRUE(rig.Window().Busy());
        qint64 sentAt = -1;
        ASSERT_TRUE(LockedUntilTheResetEnds([&] {
            if (sentAt < 0 && sim.ReceivedLines().contains(factory))
                sentAt = clock.elapsed();
        }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.ReceivedLines().contains(factory); }, 10000));
        // The link went first (closing the port), then the device had its time to settle.
        EXPECT_GE(sentAt, qint64((2000 + 200) * kScale));
        EXPECT_GE(clock.elapsed(), qint64((2000 + 200 + 200 + 1000) * kScale));
        EXPECT_EQ(sim.ReceivedLines().last(), factory) << "nothing after the command";
        EXPECT_EQ(rig.Window().ConnectionState(), TConnectionState::csDisconnected);
        EXPECT_FALSE(rig.Probe().UsbLink().IsOpen());
        EXPECT_FALSE(rig.Window().Busy());

        // A new connection, once the device is back, reads what it now holds.
        if (c.restarts) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return sim.Notes().contains(QStringLiteral("restarted with the factory settings")); },
                10000));
        }
        Edit("Edit_BaseInput_MMSI")->clear();
        Connect();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Edit("Edit_BaseInput_MMSI")->text() == QString::fromLatin1(c.mmsiAfter); }, 5000))
            << Edit("Edit_BaseInput_MMSI")->text().toStdString();
        Button("Button_Connection")->click();
        Button("Rectangle_Connect")->click(); // disconnect for the next case
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return rig.Window().ConnectionState() == TConnectionState::csDisconnected; }, 10000));
    }
}

TEST_F(FactoryResetSession, OverWiFiTheCommandGoesOnTheOpenConnectionWhichTheToolThenCloses)
{
    Button("Button_Connection")->click();
    rig.Window().findChild<QRadioButton *>("RadioButton_Connection_SelectWiFi")->click();
    Edit("Edit_Connection_IP")->setText(QStringLiteral("127.0.0.1"));
    Edit("Edit_Connection_Port")->setText(QString::number(sim.TcpPort()));
    Button("Rectangle_Connect")->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rig.Window().ConnectionState() == TConnectionState::csConnected; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Probe().Sequencer().ScanProc().Finished; }, 5000));

    Button("Button_Info")->click();
    Button("Button_InfoOnReset")->click();
    QLineEdit *key = Edit("Edit_Info_Key");
    key->clear();
    Button("Button_Info_GetKey")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !key->text().isEmpty(); }, 5000));
    // A PIN the device refuses: it keeps the connection, so the tool must close it itself.
    Edit("Edit_Info_Pin")->setText(QStringLiteral("1111"));
    const QString factory = NMEA_BuildSentence(QStringLiteral("PMRV,SET,FACTORY,1111"));
    Button("Button_Info_FactoryReset")->click();
    ASSERT_TRUE(LockedUntilTheResetEnds());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.ReceivedLines().contains(factory); }, 10000));
    EXPECT_EQ(rig.Window().ConnectionState(), TConnectionState::csDisconnected);
    EXPECT_FALSE(rig.Probe().TcpLink().IsOpen());
    EXPECT_FALSE(rig.Window().Busy());
}

} // namespace
