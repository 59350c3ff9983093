// The WiFi module reset against svox_devsim over the pseudo-terminal: the closing sentences,
// then the module's commands in order on the bare port, the clock's end of the reset with the
// reader running again; and a device that goes away in the middle.
#include "DevSimProcess.h"
#include "PageVersion.h"
#include "QtPrinters.h"
#include "UsbSessionRig.h"
#include "WifiModuleReset.h"
#include "uMR_NMEA_Codec.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr double kScale = 0.05;

class WifiResetSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
        rig.Open(kScale);
        ASSERT_TRUE(rig.Connect(sim.PtyPath()));
        Button("Button_Setup")->click();
        rig.Find<QTabWidget>("TabControl_Setup")->setCurrentIndex(int(TSetupPage::WiFi));
        ASSERT_TRUE(rig.WaitIdle());
    }
    // "Reset", then "Yes" to the question.
    void StartReset()
    {
        Button("Button_SetupWiFi_Reset")->click();
        ASSERT_EQ(rig.Probe().Popup().Text(), QString::fromLatin1(WifiResetText::Question));
        ASSERT_EQ(Button("Button_Popup_InformationError_OK")->text(), QStringLiteral("Yes"));
        ASSERT_TRUE(rig.Program().Session().WIFI_ResetActive());
        Button("Button_Popup_InformationError_OK")->click();
    }
    bool ResetRunning() { return !rig.Find<QProgressBar>("ProgressBar_SetupWiFi_Reset")->isHidden(); }
    QPushButton *Button(const char *name) { return rig.Find<QPushButton>(name); }
    QString Text(const char *edit) { return rig.Find<QLineEdit>(edit)->text(); }
    QString ConnectionText() { return rig.Find<QLabel>("Label_StatusBar_Connection")->text(); }
    // The simulator's notes on the WiFi module, without the link they came on ("usb: ").
    QStringList ModuleNotes()
    {
        QStringList notes;
        for (const QString &note : sim.Notes()) {
            const QString text = note.section(QStringLiteral(": "), 1);
            if (text.startsWith(QLatin1String("WiFi module")) ||
                text.startsWith(QLatin1String("NMEA to the WiFi")))
                notes << text;
        }
        return notes;
    }

    TDevSimProcess sim;
    TUsbSessionRig rig;
};

TEST_F(WifiResetSession, ModuleCommandsGoOutOnTheBarePortAndTheClockEndsTheReset)
{
    // What the page shows: the connection's port, the defaults from the version reply, a module.
    EXPECT_EQ(Text("Edit_SetupWifi_Port"), Text("Edit_Connection_Port"));
    emit rig.Window().findChild<TPopupVerInfo *>()->WifiDefaultsChanged(QStringLiteral("Marivo_"),
                                                                        QStringLiteral("0123456789"));
    emit rig.Window().ModuleIpFound(QStringLiteral("192.168.16.254"));
    EXPECT_TRUE(rig.Window().findChild<QRadioButton *>("RadioButton_SetupWiFi_TypePC")->isChecked());

    const qsizetype before = sim.ReceivedLines().size();
    QElapsedTimer clock;
    clock.start();
    StartReset();
    EXPECT_TRUE(rig.Window().Busy());
    EXPECT_TRUE(ResetRunning());
    EXPECT_TRUE(Button("Button_SetupWiFi_Reset")->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ConnectionText() == QLatin1String("Resetting..."); }, 5000));
    EXPECT_FALSE(rig.Window().close()) << "the window stays while the module resets";

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rig.Probe().Popup().Text() == QLatin1String(WifiResetText::Finished); }, 30000));
    // Sixty ticks of the clock after the progress appeared.
    EXPECT_GE(clock.elapsed(), qint64(60 * 1000 * kScale));

    // The link closed as the connect switch closes it, then nothing but the reset's sentences.
    QStringList expected = {NMEA_BuildSentence(QStringLiteral("PMRV,DEBUG,SWITCH,0"))};
    for (const TWifiResetRow &row :
         WifiResetSentences(QStringLiteral("Marivo_"), QStringLiteral("0123456789")))
        expected << NMEA_BuildSentence(row.Body);
    const QStringList sent = sim.ReceivedLines().mid(before);
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(sent.mid(sent.size() - expected.size()), expected);
    EXPECT_TRUE(sent.contains(NMEA_BuildSentence(QStringLiteral("PMRV,SET,SAVE"))));
    // The device took every command, the access point's with its length 0x26 (38 characters).
    const QStringList notes = {
        QStringLiteral("NMEA to the WiFi module off"),
        QStringLiteral("WiFi module command: +++"),
        QStringLiteral("WiFi module command: +++"),
        QStringLiteral("WiFi module command: +++"),
        QStringLiteral("WiFi module command: ++++++++++++"),
        QStringLiteral("WiFi module command: at+"),
        QStringLiteral("WiFi module command: at+netmode=0"),
        QStringLiteral("WiFi module command: at+RapWIFI=Marivo_,wpa2_aes,0123456789"),
        QStringLiteral("WiFi module command: at+remoteip=192.168.16.254"),
        QStringLiteral("WiFi module command: at+ROperMode=1"),
        QStringLiteral("WiFi module command: at+RCommit=1"),
        QStringLiteral("WiFi module command: at+net_commit=1"),
        QStringLiteral("WiFi module command: at+reboot=1"),
        QStringLiteral("NMEA to the WiFi module on"),
    };
    EXPECT_EQ(ModuleNotes(), notes);
    EXPECT_TRUE(expected[8].contains(QLatin1String("WIFI_CMD,26,1,at+RapWIFI")));

    // The end: the device shown connected again, the module address gone, the lock off.
    EXPECT_EQ(rig.Probe().Popup().Title(), QStringLiteral("Information"));
    EXPECT_FALSE(ResetRunning());
    EXPECT_FALSE(Button("Button_SetupWiFi_Reset")->isHidden());
    EXPECT_EQ(rig.Window().findChild<QProgressBar *>("ProgressBar_SetupWiFi_Reset")->value(), 60);
    EXPECT_EQ(ConnectionText(), QStringLiteral("Connected"));
    EXPECT_TRUE(Text("Edit_SetupWifi_IP").isEmpty());
    EXPECT_TRUE(
        rig.Window().findChild<QRadioButton *>("RadioButton_SetupWiFi_TypeNoConnection")->isChecked());
    EXPECT_FALSE(rig.Window().Busy());
    EXPECT_FALSE(rig.Program().Session().WIFI_ResetActive());
    EXPECT_TRUE(rig.Probe().UsbLink().IsOpen());

    // The reader runs again: the Basic Setup page reads the device.
    Button("Button_Popup_InformationError_OK")->click();
    const qint64 lines = rig.Probe().UsbLink().LinesHandedOver();
    Button("Button_BaseInput")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.Probe().UsbLink().LinesHandedOver() > lines; }, 5000));
}

TEST_F(WifiResetSession, DeviceGoneMidwayEndsTheResetAsAFailure)
{
    StartReset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ModuleNotes().isEmpty(); }, 10000));
    sim.Stop();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !ResetRunning(); }, 30000));
    EXPECT_EQ(rig.Probe().Popup().Text(), QString::fromLatin1(WifiResetText::WriteFailed));
    EXPECT_EQ(rig.Window().ConnectionState(), TConnectionState::csDisconnected);
    EXPECT_NE(ConnectionText(), QStringLiteral("Connected"));
    EXPECT_FALSE(rig.Probe().UsbLink().IsOpen());
    EXPECT_FALSE(rig.Window().Busy());
    EXPECT_TRUE(rig.Window().close());
}

} // namespace
