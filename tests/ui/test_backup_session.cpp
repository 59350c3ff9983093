// Configuration backup and restore against the simulated transponder over a pseudo-terminal:
// a copy taken after the read-out, two items changed through the tool on different pages, and a
// restore of the copy from a page that shows neither, which must leave the device holding the
// copy again without ever sending its MMSI.
#include "BackupDiffDialog.h"
#include "ConfigBackupFlow.h"
#include "DevSimProcess.h"
#include "MainFormProbe.h"
#include "QtPrinters.h"
#include "Unit_Main.h"
#include "uMR_ScanSequencer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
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
    void Connect()
    {
        ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
        window = std::make_unique<TMainForm>(
            TMainFormOptions{TTiming{kScale}, dir.filePath(QStringLiteral("state.fds"))});
        window->show();
        probe = std::make_unique<TMainFormProbe>(*window);
        Find<QPushButton>("Button_Connection")->click();
        window->SelectComPort(sim.PtyPath());
        Find<QPushButton>("Rectangle_Connect")->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->ConnectionState() == TConnectionState::csConnected; }, 15000))
            << Find<QPlainTextEdit>("Memo_Connection_Status")->toPlainText().toStdString();
        ASSERT_TRUE(WaitIdle());
    }
    bool WaitIdle()
    {
        return QTest::qWaitFor([&] { return probe->Sequencer().ScanProc().Finished; }, 10000);
    }
    // Waits for the popup with `text`, then closes it.
    bool TakePopup(const QString &text)
    {
        const bool shown = QTest::qWaitFor(
            [&] { return probe->Popup().isVisible() && probe->Popup().Text().contains(text); }, 15000);
        probe->Popup().close();
        return shown;
    }
    template <class T>
    T *Find(const char *name)
    {
        T *w = window->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            ADD_FAILURE() << "no " << name;
        return w;
    }
    TConfigBackupFlow &Flow() { return *window->findChild<TConfigBackupFlow *>(); }
    qsizetype MmsiSets() const { return sim.Notes().filter(QStringLiteral("MMSI set to")).size(); }

    QTemporaryDir dir;
    TDevSimProcess sim;
    std::unique_ptr<TMainForm> window;
    std::unique_ptr<TMainFormProbe> probe;
};

} // namespace

TEST_F(BackupSession, RestoreBringsBackTheCopyFromAnyPageAndNeverSendsTheMmsi)
{
    Connect();
    const QString copyPath = dir.filePath(QStringLiteral("copy.json"));
    Flow().SaveTo(copyPath);
    ASSERT_TRUE(TakePopup(TConfigBackupFlow::SavedText));
    const QJsonObject copy = ReadJson(copyPath);
    const QJsonObject items = copy["items"].toObject();
    ASSERT_EQ(items["SSD"].toArray(), QJsonArray({"DSIM7", "SIMULATED VESSEL", "8", "4", "2", "2"}));
    ASSERT_EQ(items["SAIS"].toArray(), QJsonArray({"0"}));

    // Ship name and vessel type on Basic Setup, long-range AIS on the transmitter page.
    QLineEdit *name = Find<QLineEdit>("Edit_BaseInput_ShipName");
    name->selectAll();
    QTest::keyClicks(name, "changed");
    Find<QComboBox>("ComboBox_BaseInput_VesselType")->setCurrentIndex(0);
    Find<QPushButton>("Button_BaseInput_Save")->click();
    ASSERT_TRUE(TakePopup("Programming successful."));
    ASSERT_TRUE(WaitIdle());
    Find<QPushButton>("Button_Setup")->click();
    ASSERT_TRUE(WaitIdle());
    Find<QTabWidget>("TabControl_Setup")->setCurrentIndex(int(TSetupPage::Transmitter));
    ASSERT_TRUE(WaitIdle());
    Find<QCheckBox>("Switch_SetupTransmitter_SAIS")->click();
    ASSERT_TRUE(TakePopup("Programming successful."));
    ASSERT_TRUE(WaitIdle());
    // A switch that a reply moves saves its item anew; during a restore that would cut the
    // restore short before the items after it.
    Find<QCheckBox>("Switch_SetupTransmitter_ALM")->click();
    ASSERT_TRUE(TakePopup("Programming successful."));
    ASSERT_TRUE(WaitIdle());
    // The interfaces page takes none of the basic setup replies, the transmitter's only
    // because it is the interfaces handler: the restore must be heard from here.
    Find<QTabWidget>("TabControl_Setup")->setCurrentIndex(int(TSetupPage::Interfaces));
    ASSERT_TRUE(WaitIdle());

    // A copy of another model is refused before anything is shown or sent.
    const qsizetype before = sim.ReceivedLines().size();
    QJsonObject foreign = copy;
    foreign["deviceModel"] = "SVOX-A";
    WriteJson(dir.filePath(QStringLiteral("foreign.json")), foreign);
    Flow().RestoreFrom(dir.filePath(QStringLiteral("foreign.json")));
    ASSERT_TRUE(TakePopup("\"SVOX-A\" device; the connected device is a \"SVOX-B\""));
    EXPECT_EQ(window->findChild<TBackupDiffDialog *>(), nullptr);
    EXPECT_EQ(sim.ReceivedLines().size(), before);

    // The copy with another MMSI in it: shown, never ticked, never sent.
    QJsonObject withMmsi = copy;
    QJsonObject changedItems = items;
    changedItems["MMSI"] = QJsonArray({"999999999"});
    withMmsi["items"] = changedItems;
    const QString restorePath = dir.filePath(QStringLiteral("restore.json"));
    WriteJson(restorePath, withMmsi);
    const qsizetype mmsiSets = MmsiSets();
    Flow().RestoreFrom(restorePath);
    auto *table = window->findChild<TBackupDiffDialog *>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->TickedItems(),
              (QList<TScanReq>{TScanReq::REQ_SSD, TScanReq::REQ_VSD, TScanReq::REQ_ALM, TScanReq::REQ_SAIS}));
    table->findChild<QPushButton *>("Button_ConfigRestore_Write")->click();
    ASSERT_TRUE(TakePopup("Programming successful."));
    EXPECT_EQ(window->CurrentPage().Main, TMainPage::Setup);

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
    EXPECT_EQ(Find<QLineEdit>("Edit_BaseInput_ShipName")->text(), "SIMULATED VESSEL");
    EXPECT_FALSE(Find<QCheckBox>("Switch_SetupTransmitter_SAIS")->isChecked());
    EXPECT_EQ(Find<QCheckBox>("Switch_SetupTransmitter_ALM")->isChecked(), items["ALM"] == QJsonArray({"0"}));
    EXPECT_FALSE(window->Busy());
}
