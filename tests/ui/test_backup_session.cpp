// Configuration backup and restore against the simulated transponder over a pseudo-terminal:
// a copy taken after the read-out, two items changed through the tool on different pages, and a
// restore of the copy from a page that shows neither, which must leave the device holding the
// copy again without ever sending its MMSI.
#include "BackupDiffDialog.h"
#include "ConfigBackupFlow.h"
#include "DevSimProcess.h"
#include "QtPrinters.h"
#include "UsbSessionRig.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr double kScale = 0.1;

// The simulator names a few items as the wire does.
QString SimName(const QString &item)
{
    static const QHash<QString, QString> wire = {
        {"GPS", "GPSCONF"}, {"WIFI", "WIFI_CONF"}, {"AIS", "AIS_CONF"}, {"SIL", "SM"}};
    return wire.value(item, item);
}

QJsonObject ReadJson(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

void WriteJson(const QString &path, const QJsonObject &root)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(root).toJson());
}

class BackupSession : public ::testing::Test {
protected:
    void Connect(const QStringList &faults = {})
    {
        ASSERT_TRUE(sim.Start(faults)) << sim.Error().toStdString();
        rig.Open(kScale);
        ASSERT_TRUE(rig.Connect(sim.PtyPath()));
        ASSERT_TRUE(rig.WaitIdle());
    }
    // Waits for the popup with `text`, then closes it.
    bool TakePopup(const QString &text)
    {
        const bool shown = QTest::qWaitFor(
            [&] { return rig.Probe().Popup().isVisible() && rig.Probe().Popup().Text().contains(text); },
            15000);
        rig.Probe().Popup().close();
        return shown;
    }
    TConfigBackupFlow &Flow() { return *rig.Window().findChild<TConfigBackupFlow *>(); }
    qsizetype MmsiSets() const { return sim.Notes().filter(QStringLiteral("MMSI set to")).size(); }

    TDevSimProcess sim;
    TUsbSessionRig rig;
};

} // namespace

TEST_F(BackupSession, RestoreBringsBackTheCopyFromAnyPageAndNeverSendsTheMmsi)
{
    Connect();
    const QString copyPath = rig.FilePath(QStringLiteral("copy.json"));
    Flow().SaveTo(copyPath);
    ASSERT_TRUE(TakePopup(TConfigBackupFlow::SavedText));
    const QJsonObject copy = ReadJson(copyPath);
    const QJsonObject items = copy["items"].toObject();
    ASSERT_EQ(items["SSD"].toArray(), QJsonArray({"DSIM7", "SIMULATED VESSEL", "8", "4", "2", "2"}));
    ASSERT_EQ(items["SAIS"].toArray(), QJsonArray({"0"}));

    // Ship name and vessel type on Basic Setup, long-range AIS on the transmitter page.
    QLineEdit *name = rig.Find<QLineEdit>("Edit_BaseInput_ShipName");
    name->selectAll();
    QTest::keyClicks(name, "changed");
    rig.Find<QComboBox>("ComboBox_BaseInput_VesselType")->setCurrentIndex(0);
    rig.Find<QPushButton>("Button_BaseInput_Save")->click();
    ASSERT_TRUE(TakePopup("Programming successful."));
    ASSERT_TRUE(rig.WaitIdle());
    rig.Find<QPushButton>("Button_Setup")->click();
    ASSERT_TRUE(rig.WaitIdle());
    rig.Find<QTabWidget>("TabControl_Setup")->setCurrentIndex(int(TSetupPage::Transmitter));
    ASSERT_TRUE(rig.WaitIdle());
    rig.Find<QCheckBox>("Switch_SetupTransmitter_SAIS")->click();
    ASSERT_TRUE(TakePopup("Programming successful."));
    ASSERT_TRUE(rig.WaitIdle());
    // A switch that a reply moves saves its item anew; during a restore that would cut the
    // restore short before the items after it.
    rig.Find<QCheckBox>("Switch_SetupTransmitter_ALM")->click();
    ASSERT_TRUE(TakePopup("Programming successful."));
    ASSERT_TRUE(rig.WaitIdle());
    // The interfaces page takes none of the basic setup replies, the transmitter's only
    // because it is the interfaces handler: the restore must be heard from here.
    rig.Find<QTabWidget>("TabControl_Setup")->setCurrentIndex(int(TSetupPage::Interfaces));
    ASSERT_TRUE(rig.WaitIdle());

    // A copy of another model is refused before anything is shown or sent.
    const qsizetype before = sim.ReceivedLines().size();
    QJsonObject foreign = copy;
    foreign["deviceModel"] = "SVOX-A";
    WriteJson(rig.FilePath(QStringLiteral("foreign.json")), foreign);
    Flow().RestoreFrom(rig.FilePath(QStringLiteral("foreign.json")));
    ASSERT_TRUE(TakePopup("\"SVOX-A\" device; the connected device is a \"SVOX-B\""));
    EXPECT_EQ(rig.Window().findChild<TBackupDiffDialog *>(), nullptr);
    EXPECT_EQ(sim.ReceivedLines().size(), before);

    // The copy with another MMSI in it: shown, never ticked, never sent.
    QJsonObject withMmsi = copy;
    QJsonObject changedItems = items;
    changedItems["MMSI"] = QJsonArray({"999999999"});
    withMmsi["items"] = changedItems;
    const QString restorePath = rig.FilePath(QStringLiteral("restore.json"));
    WriteJson(restorePath, withMmsi);
    const qsizetype mmsiSets = MmsiSets();
    Flow().RestoreFrom(restorePath);
    auto *table = rig.Window().findChild<TBackupDiffDialog *>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->TickedItems(),
              (QList<TScanReq>{TScanReq::REQ_SSD, TScanReq::REQ_VSD, TScanReq::REQ_ALM, TScanReq::REQ_SAIS}));
    table->findChild<QPushButton *>("Button_ConfigRestore_Write")->click();
    ASSERT_TRUE(TakePopup("Programming successful."));
    EXPECT_EQ(rig.Window().CurrentPage().Main, TMainPage::Setup);

    // The device stored the copy again, item by item, and its own MMSI.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ReadJson(sim.StorePath())["SAIS"] == QJsonArray({"0"}); }, 5000));
    const QJsonObject stored = ReadJson(sim.StorePath());
    for (auto it = items.begin(); it != items.end(); ++it) {
        const QJsonArray all = stored[SimName(it.key())].toArray();
        EXPECT_EQ(QJsonArray::fromVariantList(all.toVariantList().mid(0, it.value().toArray().size())),
                  it.value().toArray())
            << it.key().toStdString();
    }
    EXPECT_EQ(stored["MMSI"].toArray(), QJsonArray({"211234560"}));
    EXPECT_EQ(MmsiSets(), mmsiSets);
    EXPECT_EQ(rig.Find<QLineEdit>("Edit_BaseInput_ShipName")->text(), "SIMULATED VESSEL");
    EXPECT_FALSE(rig.Find<QCheckBox>("Switch_SetupTransmitter_SAIS")->isChecked());
    EXPECT_EQ(rig.Find<QCheckBox>("Switch_SetupTransmitter_ALM")->isChecked(),
              items["ALM"] == QJsonArray({"0"}));
    EXPECT_FALSE(rig.Window().Busy());
}

// A device that leaves an item unanswered in the read-out: the copy keeps what it reported and
// the operator is told what it lacks.
TEST_F(BackupSession, ACopyWithoutAnUnansweredItemSaysWhatItLacks)
{
    Connect({QStringLiteral("--ignore"), QStringLiteral("SSD")});
    // The read-out already said so where the operator follows it.
    EXPECT_TRUE(rig.Log().contains(QStringLiteral("No answer: Vessel data and antenna position.")))
        << rig.Log().toStdString();
    const QString copyPath = rig.FilePath(QStringLiteral("copy.json"));
    Flow().SaveTo(copyPath);
    EXPECT_TRUE(TakePopup(QString::fromLatin1(ConfigBackup::SavedExceptText) +
                          QStringLiteral("Vessel data and antenna position")));
    const QJsonObject items = ReadJson(copyPath).value(QStringLiteral("items")).toObject();
    EXPECT_FALSE(items.contains(QStringLiteral("SSD")));
    EXPECT_TRUE(items.contains(QStringLiteral("VSD")));
}

// "Backup" is a button of the navigation column, usable once the device has been read out and
// gone with the connection; it offers saving and restoring as plain buttons that a screen
// reader finds by name under the dialog.
TEST_F(BackupSession, BackupIsUsableOnlyAfterTheReadOutAndNamesItsChoices)
{
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    rig.Open(kScale);
    auto *backup = rig.Find<QPushButton>("Button_ConfigBackup");
    EXPECT_FALSE(backup->isEnabled()) << "before any read-out";
    ASSERT_TRUE(rig.Connect(sim.PtyPath()));
    ASSERT_TRUE(rig.WaitIdle());
    EXPECT_TRUE(backup->isEnabled());

    backup->click();
    auto *choice = rig.Find<QDialog>("Dialog_ConfigBackup");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(choice));
    QStringList spoken;
    QList<QAccessibleInterface *> open = {QAccessible::queryAccessibleInterface(choice)};
    while (!open.isEmpty()) {
        QAccessibleInterface *node = open.takeFirst();
        if (node->role() == QAccessible::PushButton && !node->state().invisible)
            spoken << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i)
            open << node->child(i);
    }
    spoken.sort();
    EXPECT_EQ(spoken, QStringList({"Cancel", "Restore...", "Save device configuration..."}));
    rig.Find<QPushButton>("Button_ConfigBackup_Cancel")->click();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !rig.Window().findChild<QDialog *>("Dialog_ConfigBackup"); }, 2000));

    rig.Find<QPushButton>("Rectangle_Connect")->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rig.Window().ConnectionState() == TConnectionState::csDisconnected; }, 10000));
    EXPECT_FALSE(backup->isEnabled()) << "after the connection went";
}
