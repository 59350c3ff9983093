#include "FormWiFiHelp.h"

#include "WiFiHelpSketch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QVBoxLayout>

namespace {
// The module's factory web login, which the operator types on its pages. A setting, so a
// module with another login needs no new program; the defaults are the factory values.
QString ModuleLoginSetting(const char *key)
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("SVOX"),
                             QStringLiteral("SVOX_ProgTool"));
    constexpr qsizetype MaxLength = 64;
    return settings.value(QLatin1String(key), QStringLiteral("admin")).toString().left(MaxLength);
}

// Top to bottom; step 8 as it reads where the tool cannot learn the address the hotspot
// gives the module.
QStringList GuideLines()
{
    return {
        QStringLiteral("Do the following steps:"),
        QStringLiteral("1) The login information of the Marivo WiFi"),
        QStringLiteral("module is as follows, if requested:"),
        QStringLiteral("Username:   ") + ModuleLoginSetting("WiFi/ModuleUser"),
        QStringLiteral("Password:   ") + ModuleLoginSetting("WiFi/ModulePassword"),
        QStringLiteral("2) Select your WiFi Network (SSID)"),
        QStringLiteral("3) Press \"Apply\""),
        QStringLiteral("4) Enter WiFi Hotspot Password"),
        QStringLiteral("Do not change anything else!"),
        QStringLiteral("5) Press \"Apply\" and wait a few seconds"),
        QStringLiteral("6) The Marivo is successfully bound to the "),
        QStringLiteral("WiFi Hotspot when the Marivo WiFi"),
        QStringLiteral("network is no longer listed in the"),
        QStringLiteral("WiFi network list"),
        QStringLiteral("7) Now you should connect your PC to the WiFi"),
        QStringLiteral("Hotspot (as seen in the picture on the right)"),
        QStringLiteral("8) You can close the Router Setup windows now."),
        QStringLiteral("You have to look up the new IP in the"),
        QStringLiteral("webinterface of your WiFi Hotspot."),
    };
}
} // namespace

TForm_WiFi_Help::TForm_WiFi_Help(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form_WiFi_Help"));
    setWindowTitle(QString::fromLatin1(Caption));
    // A help beside the router setup: closing the main window must not wait for it.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(Width, Height);

    auto *title = new QLabel(QStringLiteral("Routing Guide"), this);
    auto *guide = new QListWidget(this);
    guide->setObjectName(QStringLiteral("ListBox_RoutingGuide"));
    guide->setAccessibleName(QStringLiteral("Routing Guide"));
    guide->setSelectionMode(QAbstractItemView::NoSelection);
    guide->addItems(GuideLines());
    title->setBuddy(guide);

    auto *left = new QVBoxLayout;
    left->addWidget(title);
    left->addWidget(guide, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(new TWiFiHelpSketch(this), 2);
}
