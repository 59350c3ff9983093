// The Check tab in the tool against the simulated transponder, time running 20 times faster in
// both: a healthy installation passes every check and the watch ends by itself; a bad antenna
// fails in red with its advice; a watch can be cancelled; the report is saved as PDF and HTML.
#include "ClassBScenario.h"
#include "DevSimProcess.h"
#include "PageCheck.h"
#include "TextShade.h"
#include "UsbSessionRig.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kSpeed = 20;
const char *const kIds[] = {"Identity",    "Dimensions", "Position", "PositionRate", "StaticRate",
                            "Transmitter", "Antenna",    "Supply",   "Gnss",         "Alarms"};

class CheckSessionTest : public ::testing::Test {
protected:
    void Open(const QStringList &fault = {})
    {
        QFile f(rig.FilePath(QStringLiteral("scenario.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kClassBAtAnchor);
        f.close();
        ASSERT_TRUE(sim.Start(QStringList{QStringLiteral("--scenario"), f.fileName(),
                                          QStringLiteral("--time-scale"), QString::number(kSpeed)} +
                              fault))
            << sim.Error().toStdString();
        rig.Open(1.0 / kSpeed);
        ASSERT_TRUE(rig.Connect(sim.PtyPath()));
        rig.Find<QPushButton>("Button_Diagnostics")->click();
        rig.Find<QTabWidget>("TabControl_Diagnostics")->setCurrentIndex(6);
    }

    QString Verdict(const char *id) const
    {
        return rig.Find<QLabel>(QStringLiteral("Label_Check_%1_Verdict").arg(id).toLatin1())->text();
    }
    bool Running() const { return rig.Find<QPushButton>("Button_Check_Cancel")->isEnabled(); }
    // Starts a watch and waits for its end (7 minutes of device time at most, with room for a
    // sanitizer build).
    bool WatchToTheEnd()
    {
        rig.Find<QPushButton>("Button_Check_Start")->click();
        if (!Running())
            return false;
        return QTest::qWaitFor([&] { return !Running(); }, 7 * 60 * 1000 / kSpeed + 30000);
    }
    void Shot(const char *name)
    {
        if (const QString folder = qEnvironmentVariable("SVOX_SHOTS_DIR"); !folder.isEmpty()) {
            QTest::qWait(100); // the layout follows the new texts
            rig.Window().grab().save(
                QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
        }
    }

    // The report of the watch beside the pictures, to look at.
    void SaveShotReport(const char *name)
    {
        if (const QString folder = qEnvironmentVariable("SVOX_SHOTS_DIR"); !folder.isEmpty())
            rig.Window().findChild<TPageCheck *>()->SaveReport(
                QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")));
    }

    TDevSimProcess sim;
    TUsbSessionRig rig;
};

} // namespace

TEST_F(CheckSessionTest, AHealthyInstallationPassesEveryCheckAndTheReportIsSaved)
{
    Open();
    rig.Find<QPushButton>("Button_Check_Start")->click();
    ASSERT_TRUE(Running());
    // The window goes on meanwhile: the time left counts down and the other tabs still work.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rig.Find<QLabel>("Label_Check_TimeLeft")->text().endsWith(QStringLiteral(" left")); },
        5000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return rig.Find<QProgressBar>("ProgressBar_Check")->value() > 0; }, 10000));
    Shot("check_running");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Running(); }, 7 * 60 * 1000 / kSpeed + 30000));

    for (const char *id : kIds)
        EXPECT_EQ(Verdict(id), "passed")
            << id << ": "
            << rig.Find<QLabel>(QStringLiteral("Label_Check_%1_Text").arg(id).toLatin1())
                   ->text()
                   .toStdString();
    EXPECT_TRUE(
        TextInShadeOf(*rig.Find<QLabel>("Label_Check_Identity_Verdict"), QColor::fromRgba(ColorGood)));
    // It ended by itself once every check had its verdict, before the 7 minutes were up.
    const TCheckRun &run = *rig.Window().findChild<TPageCheck *>()->Run();
    EXPECT_FALSE(run.Cancelled());
    EXPECT_LT(run.ElapsedSeconds(), run.WatchSeconds());
    EXPECT_TRUE(
        rig.Find<QLabel>("Label_Check_State")->text().startsWith(QStringLiteral("Finished: 10 passed")));
    Shot("check_passed");

    rig.Find<QLineEdit>("Edit_Check_Installer")->setText(QStringLiteral("J. Installer"));
    const QString pdf = rig.FilePath(QStringLiteral("check.pdf"));
    SaveShotReport("check_passed");
    ASSERT_TRUE(rig.Window().findChild<TPageCheck *>()->SaveReport(pdf))
        << rig.Find<QLabel>("Label_Check_ReportSaved")->text().toStdString();
    QFile html(rig.FilePath(QStringLiteral("check.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    // The device's identity from its version reply, the vessel from the configuration.
    for (const char *part : {"SVOX-B", "20240117", "2.1.4", "J. Installer", "MARIVO DEMO", "!AIVDO,1,1,,"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part;
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_F(CheckSessionTest, ABadAntennaFailsInRedWithAdvice)
{
    Open({QStringLiteral("--own-fault"), QStringLiteral("antenna")});
    ASSERT_TRUE(WatchToTheEnd());
    EXPECT_EQ(Verdict("Antenna"), "failed");
    EXPECT_EQ(Verdict("Alarms"), "failed");
    EXPECT_EQ(Verdict("Identity"), "passed");
    EXPECT_TRUE(
        TextInShadeOf(*rig.Find<QLabel>("Label_Check_Antenna_Verdict"), QColor::fromRgba(ColorError)));
    EXPECT_TRUE(rig.Find<QLabel>("Label_Check_Antenna_Text")->text().contains(QStringLiteral("What to do:")));
    Shot("check_antenna");
    SaveShotReport("check_antenna");
}

TEST_F(CheckSessionTest, AWatchCanBeCancelled)
{
    Open({QStringLiteral("--own-fault"), QStringLiteral("silent")});
    rig.Find<QPushButton>("Button_Check_Start")->click();
    ASSERT_TRUE(Running());
    // Silenced by its switch, the transponder is failed at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Verdict("Transmitter") == "failed"; }, 10000));
    rig.Find<QPushButton>("Button_Check_Cancel")->click();
    EXPECT_FALSE(Running());
    EXPECT_TRUE(rig.Find<QPushButton>("Button_Check_Start")->isEnabled());
    EXPECT_TRUE(rig.Find<QPushButton>("Button_Check_SaveReport")->isEnabled());
    EXPECT_TRUE(rig.Find<QLabel>("Label_Check_State")->text().startsWith(QStringLiteral("Cancelled: ")));
    EXPECT_TRUE(rig.Window().findChild<TPageCheck *>()->Run()->Cancelled());
}

// The cable is pulled during a watch: what would follow is the cable's doing, not the
// transponder's, so the watch ends there and says why, in the tab and in the report; the
// report still names the transponder that was watched.
TEST_F(CheckSessionTest, APulledCableEndsTheWatchAndSaysWhy)
{
    Open();
    rig.Find<QPushButton>("Button_Check_Start")->click();
    ASSERT_TRUE(Running());
    sim.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Running(); }, 10000));
    EXPECT_TRUE(rig.Find<QLabel>("Label_Check_State")
                    ->text()
                    .startsWith(QStringLiteral("Cancelled, the connection ended: ")))
        << rig.Find<QLabel>("Label_Check_State")->text().toStdString();
    rig.Probe().Popup().close();
    ASSERT_TRUE(rig.Window().findChild<TPageCheck *>()->SaveReport(rig.FilePath(QStringLiteral("lost.pdf"))));
    QFile html(rig.FilePath(QStringLiteral("lost.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("(cancelled: the connection ended)")));
    EXPECT_TRUE(text.contains(QStringLiteral("20240117"))) << "the watched transponder's serial";
}
