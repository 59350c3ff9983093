// The backup flow between the device's replies, files and the sequencer, with the window's
// parts replaced by a small rig: what a save writes, what a restore hands the sequencer, and
// when a restore counts as running.
#include "BackupDiffDialog.h"
#include "ConfigBackupFlow.h"
#include "Unit_SVOX.h"
#include "uMR_ExchangeTiming.h"
#include "uMR_ExchangeWindow.h"
#include "uMR_ScanSequencer.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using enum TScanReq;

constexpr auto kVersion = "AIVER,1,1,AI,MRV,00A1,20240117,SVOX-B,2.1.4,1.3,";

TReplyValue Reply(const char *body)
{
    QStringList fields;
    const TNMEA_Typ typ = NMEA_Classify(NMEA_BuildSentence(QString::fromLatin1(body)), fields);
    return {typ, NMEA_DecodeReply(typ, fields)};
}

struct TFlowRig {
    TFlowRig() { window.show(); }

    // A read-out of the device answering with `bodies`, then the connected state.
    void ReadOut(std::initializer_list<const char *> bodies)
    {
        exchange.SetPRVX_Connected(false);
        for (const char *body : bodies)
            flow.TakeReply(Reply(body));
        exchange.SetPRVX_Connected(true);
    }
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    void WriteFile(const char *name, std::initializer_list<const char *> bodies) const
    {
        TConfigBackup copy;
        for (const char *body : bodies)
            ConfigBackup::TakeReply(copy, Reply(body));
        copy.Date = QDateTime::currentDateTimeUtc();
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ConfigBackup::Write(copy));
    }
    TConfigBackupRead ReadFile(const char *name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? ConfigBackup::Read(file.readAll(), "SVOX-B")
                                              : TConfigBackupRead{};
    }

    QTemporaryDir dir;
    QWidget window;
    TSVOX_Setting settings;
    QRecursiveMutex lock;
    TExchangeWindow exchange;
    QList<TReqSet> saves;
    QList<int32_t> firstSteps; // each save's wait before its first step
    bool linkOpen = true;      // a save makes the window busy only over an open link
    bool busy = false;
    QStringList messages;
    TConfigBackupFlow flow{{window, settings, lock, exchange,
                            [this](TReqSet job, int32_t firstInterval) {
                                saves << job;
                                firstSteps << firstInterval;
                                busy = linkOpen;
                            },
                            [this] { return busy; }, [this](const QString &text) { messages << text; }},
                           &window};
};

} // namespace

TEST(BackupFlow, SavesOnlyWhatWasReadAndReplacesAnOldFileWhole)
{
    TFlowRig rig;
    rig.flow.SaveTo(rig.Path("copy.json"));
    EXPECT_EQ(rig.messages.value(0), TConfigBackupFlow::NothingReadText);
    EXPECT_FALSE(QFile::exists(rig.Path("copy.json")));

    {
        QFile old(rig.Path("copy.json"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(8000, 'x'));
    }
    rig.ReadOut({kVersion, "PMRV,RES,SAIS,1", "AISSD,DSIM7,SIMULATED VESSEL,8,4,2,2,0,AI"});
    rig.flow.SaveTo(rig.Path("copy.json"));
    // Two items read: the copy is saved and names what it lacks.
    EXPECT_TRUE(rig.messages.value(1).startsWith(QString::fromLatin1(ConfigBackup::SavedExceptText)))
        << rig.messages.value(1).toStdString();
    EXPECT_TRUE(rig.messages.value(1).contains(QStringLiteral("MMSI")))
        << rig.messages.value(1).toStdString();
    const TConfigBackupRead read = rig.ReadFile("copy.json");
    ASSERT_TRUE(read.Backup) << read.Error.toStdString();
    EXPECT_EQ(read.Backup->SerialNumber, "20240117");
    EXPECT_EQ(read.Backup->Items.size(), 2u);
}

TEST(BackupFlow, ANewReadOutForgetsTheItemsOfTheLastDevice)
{
    TFlowRig rig;
    rig.ReadOut({kVersion, "PMRV,RES,SAIS,1", "PMRV,RES,NDFILT,65535,9,2"});
    rig.flow.TakeReply(Reply("PMRV,RES,LOG,1")); // a page re-read adds to the same copy
    rig.ReadOut({kVersion, "PMRV,RES,SAIS,0"});  // this device does not know the filter
    rig.flow.SaveTo(rig.Path("copy.json"));
    const TConfigBackupRead read = rig.ReadFile("copy.json");
    ASSERT_TRUE(read.Backup) << read.Error.toStdString();
    EXPECT_EQ(read.Backup->Items, (std::map<TScanReq, QStringList>{{REQ_SAIS, {"0"}}}));
}

TEST(BackupFlow, RestoreHandsTheTickedItemsToOneSaveAndRunsUntilTheBusyLockEnds)
{
    TFlowRig rig;
    rig.ReadOut({kVersion, "PMRV,RES,SAIS,0", "PMRV,RES,LOG,0", "PMRV,RES,MMSI,211234560"});
    rig.WriteFile("same.json", {kVersion, "PMRV,RES,SAIS,0", "PMRV,RES,LOG,0"});
    rig.WriteFile("other.json", {kVersion, "PMRV,RES,SAIS,1", "PMRV,RES,LOG,1", "PMRV,RES,MMSI,999999999"});

    rig.flow.RestoreFrom(rig.Path("same.json"));
    EXPECT_EQ(rig.messages.value(0), TConfigBackupFlow::SameText);
    EXPECT_EQ(rig.window.findChild<TBackupDiffDialog *>(), nullptr);

    rig.flow.RestoreFrom(rig.Path("other.json"));
    auto *table = rig.window.findChild<TBackupDiffDialog *>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(rig.saves.isEmpty()) << "nothing is written before Write";
    EXPECT_EQ(table->TickedItems(), (QList<TScanReq>{REQ_LOG, REQ_SAIS}));
    table->findChild<QPushButton *>("Button_ConfigRestore_Write")->click();

    ASSERT_EQ(rig.saves, (QList<TReqSet>{{REQ_LOG, REQ_SAIS}}));
    EXPECT_EQ(rig.firstSteps, QList<int32_t>{ExchangeInterval::PageReRead});
    EXPECT_TRUE(rig.settings.SAIS_en());
    EXPECT_TRUE(rig.settings.Logging_On());
    EXPECT_EQ(rig.settings.MMSI(), "000000000");
    EXPECT_TRUE(rig.flow.Restoring());
    EXPECT_TRUE(rig.exchange.RestoreActive());
    rig.flow.BusyChanged(false);
    EXPECT_FALSE(rig.flow.Restoring());
    EXPECT_FALSE(rig.exchange.RestoreActive());

    // Without a link the save fails at once: no restore is left running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed table
    rig.busy = false;
    rig.linkOpen = false;
    rig.flow.RestoreFrom(rig.Path("other.json"));
    rig.window.findChild<TBackupDiffDialog *>()
        ->findChild<QPushButton *>("Button_ConfigRestore_Write")
        ->click();
    EXPECT_EQ(rig.saves.size(), 2);
    EXPECT_FALSE(rig.exchange.RestoreActive());
}

// Routing and port items reconfigure the device's ports: their restore waits before its first
// step as the Interfaces page's save does.
TEST(BackupFlow, RestoringPortSettingsWaitsAsTheInterfacesSaveDoes)
{
    TFlowRig rig;
    rig.ReadOut({kVersion, "PMRV,RES,SAIS,0", "PMRV,RES,NMEA1,1,0,0,0,1,1,0"});
    rig.WriteFile("ports.json", {kVersion, "PMRV,RES,SAIS,1", "PMRV,RES,NMEA1,0,0,0,0,1,1,0"});
    rig.flow.RestoreFrom(rig.Path("ports.json"));
    auto *table = rig.window.findChild<TBackupDiffDialog *>();
    ASSERT_NE(table, nullptr);
    table->findChild<QPushButton *>("Button_ConfigRestore_Write")->click();
    ASSERT_EQ(rig.saves, (QList<TReqSet>{{REQ_NMEA1, REQ_SAIS}}));
    EXPECT_EQ(rig.firstSteps, QList<int32_t>{ExchangeInterval::PortsSave});
}

// Each value on a row of its own under its item, named, those that differ in bold; the tick
// stays with the item, and an item of one value keeps it on the item's row.
TEST(BackupDiffDialog, OneRowPerValueUnderItsTickedItem)
{
    TConfigBackup file;
    file.DeviceModel = QStringLiteral("SVOX-B");
    const QList<TConfigDifference> differences = {
        {REQ_SSD, "DSIM8, OTHER NAME, 8, 4, 2, 2", "DSIM7, MARIVO DEMO, 8, 4, 2, 2"},
        {REQ_CPA, "", "50, 10, 1"},
        {REQ_SAIS, "0", "1"},
    };
    QWidget parent;
    TBackupDiffDialog dialog(file, differences, &parent);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    auto *tree = dialog.findChild<QTreeWidget *>("Table_ConfigRestore");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 3);

    // "name|device|file|bold" per value row.
    const auto rows = [](const QTreeWidgetItem *item) {
        QStringList out;
        for (int i = 0; i < item->childCount(); ++i) {
            const QTreeWidgetItem *row = item->child(i);
            out << row->text(0) + "|" + row->text(1) + "|" + row->text(2) +
                       (row->font(2).bold() ? "|bold" : "");
        }
        return out;
    };
    const QTreeWidgetItem *ssd = tree->topLevelItem(0);
    EXPECT_EQ(ssd->text(0), "Vessel data and antenna position");
    EXPECT_EQ(rows(ssd), (QStringList{"Call sign|DSIM8|DSIM7|bold", "Ship name|OTHER NAME|MARIVO DEMO|bold",
                                      "Antenna A (m)|8|8", "Antenna B (m)|4|4", "Antenna C (m)|2|2",
                                      "Antenna D (m)|2|2"}));
    EXPECT_EQ(rows(tree->topLevelItem(1)), (QStringList{"Distance (1/100 nm)|(not read)|50",
                                                        "Time (minutes)|(not read)|10", "On|(not read)|1"}));
    const QTreeWidgetItem *sais = tree->topLevelItem(2);
    EXPECT_EQ(sais->childCount(), 0);
    EXPECT_EQ(sais->text(1) + "|" + sais->text(2), "0|1");

    EXPECT_EQ(dialog.TickedItems(), (QList<TScanReq>{REQ_SSD, REQ_CPA, REQ_SAIS}));
    tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(dialog.TickedItems(), (QList<TScanReq>{REQ_CPA, REQ_SAIS}));
    for (const QTreeWidgetItem *item : {ssd, static_cast<const QTreeWidgetItem *>(tree->topLevelItem(1))})
        for (int i = 0; i < item->childCount(); ++i)
            EXPECT_FALSE(item->child(i)->flags() & Qt::ItemIsUserCheckable) << "the tick is the item's";
}
