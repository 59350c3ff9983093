// The "Connection" button searches for the WiFi module before the first read-out: the answer of
// the simulated module fills the WiFi host field; once a device is read out it searches no more.
#include "DevSimProcess.h"
#include "MainFormProbe.h"
#include "QtPrinters.h"
#include "Unit_Main.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(ModuleSearchWindow, ConnectionButtonFillsTheHostFromTheModulesAnswer)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start(TDevSimProcess::HlkUdpArgs())) << sim.Error().toStdString();
    qputenv("SVOX_DISCOVERY_PORT", QByteArray::number(sim.UdpPort()));
    QTemporaryDir dir;
    TProgram program(TMainFormOptions{TTiming{0.1}, dir.filePath(QStringLiteral("state.fds"))});
    TMainForm &window = program.Window();
    qunsetenv("SVOX_DISCOVERY_PORT");
    window.show();
    TMainFormProbe probe(program);
    QSignalSpy found(&window, &TMainForm::ModuleIpFound);
    auto *host = window.findChild<QLineEdit *>(QStringLiteral("Edit_Connection_IP"));
    auto *log = window.findChild<QPlainTextEdit *>(QStringLiteral("Memo_Connection_Status"));
    auto *connection = window.findChild<QPushButton *>(QStringLiteral("Button_Connection"));
    host->clear();

    connection->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->text() == "127.0.0.1"; }, 10000))
        << host->text().toStdString();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0][0].toString(), "127.0.0.1");
    // The simulator holds the port: the connection log tells the port taken instead.
    EXPECT_TRUE(log->toPlainText().contains(QString::number(sim.UdpPort())))
        << log->toPlainText().toStdString();

    // Read out over WiFi from the address found; then the button only shows the page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.Discovery().Searching(); }, 10000));
    window.findChild<QRadioButton *>(QStringLiteral("RadioButton_Connection_SelectWiFi"))->click();
    window.findChild<QLineEdit *>(QStringLiteral("Edit_Connection_Port"))
        ->setText(QString::number(sim.TcpPort()));
    window.findChild<QPushButton *>(QStringLiteral("Rectangle_Connect"))->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.ConnectionState() == TConnectionState::csConnected; }, 15000))
        << log->toPlainText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection->isEnabled(); }, 10000));
    connection->click();
    EXPECT_FALSE(probe.Discovery().Searching());
    EXPECT_EQ(window.CurrentPage().Main, TMainPage::Connection);
}
