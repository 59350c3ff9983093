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
        bool linkChoice; // radio buttons and the selected link's group usable
        bool logShown;   // the log instead of the sketch
    };
    const Case cases[] = {
        {TConnectionState::csConnecting, "wait...", true, false, true, true},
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
