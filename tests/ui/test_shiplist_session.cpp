// "Open Shiplist" in the running tool: nothing before the device's configuration has been read;
// afterwards the ship list opens over the main window and fills from the vessels the simulated
// transponder receives, refreshed by the window's clock.
#include "DevSimProcess.h"
#include "FormRxData.h"
#include "QtPrinters.h"
#include "UsbSessionRig.h"
#include "uMR_AppDataModul.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList Names(const QListView &list)
{
    QStringList names;
    for (int r = 0; r < list.model()->rowCount(); ++r)
        names << list.model()->index(r, 0).data().toString().trimmed();
    return names;
}

TEST(ShipListSession, OpensOnlyOnceConnectedAndShowsTheReceivedVessels)
{
    const QString scenario =
        QDir(qEnvironmentVariable("SVOX_SOURCE_DIR")).filePath("resources/demo_scenario.json");
    TDevSimProcess sim;
    // Reports ten times faster: the vessels' position and static messages come within seconds.
    ASSERT_TRUE(sim.Start({"--scenario", scenario, "--time-scale", "10"})) << sim.Error().toStdString();

    const TDataModule2 pictures;
    TUsbSessionRig rig;
    rig.Open(0.1);
    TMainForm &window = rig.Window();
    auto *shipList = new TForm_ShipList(rig.Program().Targets(), pictures);
    window.AttachShipList(shipList);

    auto *open = window.findChild<QPushButton *>("Button_ReceivedData_OpenShiplist");
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_FALSE(shipList->isVisible()) << "no device read out yet";

    rig.StartConnect(sim.PtyPath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.PRVX_Connected(); }, 15000));

    window.findChild<QPushButton *>("Button_Diagnostics")->click();
    window.findChild<QTabWidget *>("TabControl_Diagnostics")->setCurrentIndex(3);
    open->click();
    ASSERT_TRUE(shipList->isVisible());
    EXPECT_EQ(shipList->parentWidget(), &window);
    EXPECT_TRUE(shipList->isWindow());

    auto *list = shipList->findChild<QListView *>("ListView_ShipList");
    // Named by its static message, which may only fill in a target its position report made.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Names(*list).contains("FJORD FERRY"); }, 20000))
        << Names(*list).join(", ").toStdString();
    const QString count = shipList->findChild<QLabel *>("Label_ShipList_Count")->text();
    EXPECT_EQ(count, QStringLiteral("AIS Objects found: %1  [Scroll LIST to show additional Ships]")
                         .arg(list->model()->rowCount()));
}

} // namespace
