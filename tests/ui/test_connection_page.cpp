// The Connection page's part of the connection display and its values.
#include "PageConnection.h"
#include "QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ConnectionPage {
    ConnectionPage() { page.show(); }
    template <class T>
    T *Find(const char *name)
    {
        T *child = page.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    TPageConnection page;
};

} // namespace

TEST(ConnectionPage, EachStateSetsSwitchLinkChoiceAndLog)
{
    struct Case {
        TConnectionState state;
        const char *label;
        bool switchOn;
        bool switchEnabled;
        bool linkChoice; // radio buttons, the selected link's group, port box and refresh usable
        bool logShown;   // the log instead of the sketch
    };
    const Case cases[] = {
        // The port box locks as the link opens: a refresh would replace the port in use.
        {TConnectionState::csConnecting, "wait...", true, false, false, true},
        {TConnectionState::csConnected, "disconnect", true, true, false, false},
        {TConnectionState::csDisconnected, "connect", false, true, true, false},
    };
    ConnectionPage f;
    for (const Case &c : cases) {
        f.page.ShowState(c.state);
        const int state = int(c.state);
        EXPECT_EQ(f.Find<QLabel>("Label_Connect")->text(), QLatin1String(c.label)) << state;
        EXPECT_EQ(f.Find<QCheckBox>("Switch_Connect")->isChecked(), c.switchOn) << state;
        EXPECT_EQ(f.page.SwitchOn(), c.switchOn) << state;
        EXPECT_EQ(f.Find<QCheckBox>("Switch_Connect")->isEnabled(), c.switchEnabled) << state;
        EXPECT_EQ(f.Find<QRadioButton>("RadioButton_Connection_SelectUSB")->isEnabled(), c.linkChoice)
            << state;
        EXPECT_EQ(f.Find<QRadioButton>("RadioButton_Connection_SelectWiFi")->isEnabled(), c.linkChoice)
            << state;
        EXPECT_EQ(f.Find<QComboBox>("ComboBox_Connection_ComPort")->isEnabled(), c.linkChoice) << state;
        EXPECT_EQ(f.Find<QPushButton>("Button_Connection_Refresh")->isEnabled(), c.linkChoice) << state;
        // The WiFi group stays locked while USB is the selected link.
        EXPECT_FALSE(f.Find<QGroupBox>("GroupBox_Connection_WiFi")->isEnabled()) << state;
        EXPECT_EQ(f.Find<QPlainTextEdit>("Memo_Connection_Status")->isVisible(), c.logShown) << state;
        EXPECT_EQ(f.Find<QWidget>("Image_Connection_Sketch")->isVisible(), !c.logShown) << state;
    }
    // The log of the last attempt stays readable after a disconnect.
    f.page.ShowState(TConnectionState::csConnecting);
    f.page.ShowState(TConnectionState::csDisconnected);
    EXPECT_TRUE(f.Find<QPlainTextEdit>("Memo_Connection_Status")->isVisible());
}

TEST(ConnectionPage, DisconnectedEnablesTheGroupOfTheSelectedLink)
{
    ConnectionPage f;
    f.Find<QRadioButton>("RadioButton_Connection_SelectWiFi")->setChecked(true);
    f.page.ShowState(TConnectionState::csConnected);
    EXPECT_FALSE(f.Find<QGroupBox>("GroupBox_Connection_WiFi")->isEnabled());
    EXPECT_FALSE(f.Find<QLineEdit>("Edit_Connection_IP")->isEnabled());
    f.page.ShowState(TConnectionState::csDisconnected);
    EXPECT_TRUE(f.Find<QGroupBox>("GroupBox_Connection_WiFi")->isEnabled());
    EXPECT_TRUE(f.Find<QLineEdit>("Edit_Connection_IP")->isEnabled());
    EXPECT_FALSE(f.Find<QGroupBox>("GroupBox_Connection_USB")->isEnabled());
    EXPECT_FALSE(f.page.UsbSelected());
}

// What a refresh leaves in the port box: the operator's own device path stays, a listed port
// gives way to the first of the new list.
TEST(ConnectionPage, RefreshKeepsATypedPathAndReplacesAListedPort)
{
    struct Case {
        const char *name;
        QStringList before;
        const char *typed; // typed into the box, or nothing (the first listed port stays chosen)
        QStringList after;
        const char *shown;
    };
    const Case cases[] = {
        {"typed path, ports found", {"ttyS0", "ttyS1"}, "/tmp/ttySVOX", {"ttyUSB0"}, "/tmp/ttySVOX"},
        {"typed path, no ports", {}, "/tmp/ttySVOX", {}, "/tmp/ttySVOX"},
        {"listed port", {"ttyS0", "ttyS1"}, nullptr, {"ttyUSB0", "ttyS0"}, "ttyUSB0"},
        {"listed port, none left", {"ttyS0"}, nullptr, {}, ""},
    };
    for (const Case &c : cases) {
        ConnectionPage f;
        auto *box = f.Find<QComboBox>("ComboBox_Connection_ComPort");
        f.page.SetPortList(c.before);
        if (c.typed) {
            box->lineEdit()->clear();
            QTest::keyClicks(box->lineEdit(), QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(f.page.SetPortList(c.after), QLatin1String(c.shown)) << c.name;
        EXPECT_EQ(box->currentText(), QLatin1String(c.shown)) << c.name;
    }
}

TEST(ConnectionPage, TheSwitchItsLabelAndSpaceConnect)
{
    ConnectionPage f;
    QSignalSpy clicks(&f.page, &TPageConnection::ConnectClicked);
    auto *area = f.Find<QPushButton>("Rectangle_Connect");
    QTest::mouseClick(area, Qt::LeftButton);
    QTest::mouseClick(f.Find<QLabel>("Label_Connect"), Qt::LeftButton);
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_NE(area->focusPolicy() & Qt::TabFocus, 0);
    // The switch shows the state, on from "Connecting..." on.
    f.page.ShowState(TConnectionState::csConnecting);
    EXPECT_TRUE(f.Find<QCheckBox>("Switch_Connect")->isChecked());
}
