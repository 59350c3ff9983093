// A session recorded from the tool against svox_devsim over the pseudo-terminal, played back by
// svox_devsim --replay: the tool reads out the same settings from the recording.
#include "DevSimProcess.h"
#include "LineTap.h"
#include "PrivateFile.h"
#include "SessionRecorder.h"
#include "UsbSessionRig.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr double kScale = 0.1;

using TValues = std::map<std::string, std::string>;

class SessionReplayTest : public ::testing::Test {
protected:
    // Connects a new window to `device` over USB (its pseudo-terminal) or WiFi (its TCP port),
    // waits for the read-out and returns what the Basic Setup page shows of the settings model;
    // the window's lines go to `recorder` when given.
    TValues ReadOut(const TDevSimProcess &device, bool wifi, TSessionRecorder *recorder = nullptr)
    {
        rig.Open(kScale);
        TMainForm &window = rig.Window();
        if (recorder)
            QObject::connect(window.findChild<TLineTap *>(), &TLineTap::Tapped, recorder,
                             &TSessionRecorder::Record);
        if (wifi) {
            rig.Find<QPushButton>("Button_Connection")->click();
            rig.Find<QRadioButton>("RadioButton_Connection_SelectWiFi")->click();
            rig.Find<QLineEdit>("Edit_Connection_IP")->setText(QStringLiteral("127.0.0.1"));
            rig.Find<QLineEdit>("Edit_Connection_Port")->setText(QString::number(device.TcpPort()));
            rig.Find<QPushButton>("Rectangle_Connect")->click();
        } else {
            rig.StartConnect(device.PtyPath());
        }
        EXPECT_TRUE(rig.WaitConnected());
        EXPECT_TRUE(rig.WaitIdle());
        TValues values;
        const QWidget *page = window.findChild<QWidget *>(QStringLiteral("MainTab_BaseInput"));
        for (const QLineEdit *e : page->findChildren<QLineEdit *>())
            if (!e->objectName().isEmpty())
                values[e->objectName().toStdString()] = e->text().toStdString();
        for (const QComboBox *c : page->findChildren<QComboBox *>())
            values[c->objectName().toStdString()] = c->currentText().toStdString();
        rig.Close();
        return values;
    }

    TUsbSessionRig rig;
};

TEST_F(SessionReplayTest, AReplayedRecordingGivesTheSameReadOutOnEitherSide)
{
    const QString recording = rig.FilePath(QStringLiteral("session.log"));
    TValues recorded;
    {
        TDevSimProcess device;
        ASSERT_TRUE(device.Start()) << device.Error().toStdString();
        TSessionRecorder recorder;
        QString error;
        const TFd folder = TPrivateFile::OpenFolder(QFileInfo(recording).absolutePath(), &error);
        ASSERT_TRUE(folder.IsOpen()) << error.toStdString();
        ASSERT_TRUE(recorder.Start(folder.Get(), QFileInfo(recording).absolutePath(),
                                   QStringLiteral("session.log"), &error))
            << error.toStdString();
        recorded = ReadOut(device, false, &recorder);
    }
    EXPECT_EQ(recorded.at("Edit_BaseInput_MMSI"), "211234560");
    EXPECT_EQ(recorded.at("Edit_BaseInput_ShipName"), "SIMULATED VESSEL");
    {
        // Both directions are tapped, the closing sentences of the window included.
        QFile f(recording);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        for (const char *part :
             {"Z TX $PMRV,GET,MMSI*", "Z RX $PMRV,RES,MMSI,211234560*", "Z TX $PMRV,DEBUG,SWITCH,0*"})
            EXPECT_TRUE(text.contains(part)) << part;
    }

    // Damaged records in the file are skipped and counted, not played.
    {
        QFile f(recording);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("not a record\n2026-03-01T10:00:00.000Z RX " + QByteArray(4000, 'x') + "\n");
    }
    // Played back on either side of the device.
    for (const bool wifi : {false, true}) {
        SCOPED_TRACE(wifi ? "WiFi" : "USB");
        TDevSimProcess replay;
        ASSERT_TRUE(replay.Start({QStringLiteral("--replay"), recording})) << replay.Error().toStdString();
        EXPECT_EQ(ReadOut(replay, wifi), recorded);
        replay.Stop();
        bool counted = false;
        for (const QString &note : replay.Notes())
            counted = counted || note.contains(QStringLiteral(", 2 record lines skipped"));
        EXPECT_TRUE(counted) << replay.Notes().join(u'\n').toStdString();
    }
}

} // namespace
