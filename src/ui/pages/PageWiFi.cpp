/*
 * Builds the WiFi page as two rows of group boxes plus a hidden notice panel that sits in no
 * layout and is sized by hand to cover the whole page. The connection-type radio buttons are never
 * a free choice: ShowConnectionType derives them from the IP field at construction, on every
 * change of that field's text, and after any click on the group. Button clicks are only forwarded
 * as signals. The reset's progress bar doubles as the "reset running" state: ResetRunning reads
 * whether it is hidden, and ShowResetRunning swaps it with the Reset button.
 */
#include "PageWiFi.h"

#include "TextColours.h"
#include "uMR_Types.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr int kButtonWidth = 120;
constexpr int kFieldWidth = 260;

QLabel *Text(const char *text, QWidget *parent)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setWordWrap(true);
    return label;
}

QPushButton *Button(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaximumWidth(kButtonWidth);
    return b;
}

QGroupBox *Group(const char *name, const char *title, QWidget *parent)
{
    auto *box = new QGroupBox(QString::fromLatin1(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TWiFiConnectionType WiFiConnectionTypeFor(const QString &ip)
{
    if (ip.isEmpty())
        return TWiFiConnectionType::NotConnected;
    // The module's own access point hands out addresses of its network only.
    if (ip.left(ip.lastIndexOf(QLatin1Char('.')) + 1) == QLatin1String("192.168.16."))
        return TWiFiConnectionType::ConnectedToPC;
    return TWiFiConnectionType::ConnectedToHotspot;
}

TPageWiFi::TPageWiFi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Page_SetupWiFi"));
    auto *top = new QHBoxLayout;
    top->addWidget(BuildRouterGroup());
    top->addWidget(BuildResetGroup());
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(BuildTypeGroup());
    bottom->addWidget(BuildInfoGroup());
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->addStretch();
    // The panel is built after the layouts and added to none of them, so it floats over the groups
    // instead of taking a place in the page.
    BuildUsbPowerPanel();
    // FIp is still empty here, so the "not connected" button starts checked.
    ShowConnectionType();
}

QWidget *TPageWiFi::BuildRouterGroup()
{
    QGroupBox *box = Group("GroupBox_SetupWiFi_Router", "Router Setup", this);
    auto *attention = new QFrame(box);
    attention->setObjectName(QStringLiteral("Frame_SetupWiFi_Attention"));
    attention->setFrameShape(QFrame::Box);
    auto *attentionText = new QVBoxLayout(attention);
    attentionText->addWidget(Text("Attention!", attention));
    attentionText->addWidget(
        Text("You have to connect your PC to the Marivo WiFi network first!", attention));
    FRouter = Button("Button_SetupWiFi_Router", "Execute", box);
    auto *column = new QVBoxLayout(box);
    column->addWidget(
        Text("The router setup enables the integration of the Marivo into your existing WiFi Hotspot.", box));
    column->addWidget(attention);
    column->addWidget(FRouter);
    connect(FRouter, &QPushButton::clicked, this, &TPageWiFi::RouterSetupClicked);
    return box;
}

QWidget *TPageWiFi::BuildResetGroup()
{
    QGroupBox *box = Group("GroupBox_SetupWiFi_Reset", "Reset WiFi", this);
    FReset = Button("Button_SetupWiFi_Reset", "Reset", box);
    FProgress = new QProgressBar(box);
    FProgress->setObjectName(QStringLiteral("ProgressBar_SetupWiFi_Reset"));
    FProgress->setAccessibleName(QStringLiteral("WiFi reset progress"));
    // With ResetProgressMax at 60, SetResetProgress expects values from 0 to 60.
    FProgress->setRange(0, ResetProgressMax);
    FProgress->setValue(0);
    FProgress->setMaximumWidth(kFieldWidth);
    // Hidden until ShowResetRunning(true); ResetRunning reports exactly this hidden state.
    FProgress->hide();
    auto *column = new QVBoxLayout(box);
    column->addWidget(
        Text("The WiFi Module of the Marivo  will be reset into factory state by pressing the button.", box));
    column->addWidget(FReset);
    column->addWidget(FProgress);
    column->addStretch();
    connect(FReset, &QPushButton::clicked, this, &TPageWiFi::ResetClicked);
    return box;
}

QWidget *TPageWiFi::BuildTypeGroup()
{
    QGroupBox *box = Group("GroupBox_SetupWiFi_Type", "Type of WiFi connection", this);
    auto radio = [box](const char *name, const char *caption) {
        auto *r = new QRadioButton(QString::fromLatin1(caption), box);
        r->setObjectName(QString::fromLatin1(name));
        return r;
    };
    FTypePC = radio("RadioButton_SetupWiFi_TypePC", "Marivo connected to PC, Tablet, etc.");
    FTypeRouter = radio("RadioButton_SetupWiFi_TypeRouter", "Marivo connected to WiFi Hotspot");
    FTypeNone = radio("RadioButton_SetupWiFi_TypeNoConnection", "Marivo WiFi not connected");
    FTypes = new QButtonGroup(this);
    auto *column = new QVBoxLayout(box);
    for (QRadioButton *r : {FTypePC, FTypeRouter, FTypeNone}) {
        FTypes->addButton(r);
        column->addWidget(r);
    }
    column->addStretch();
    // The buttons report what the tool found; an operator's click or key press is taken back.
    connect(FTypes, &QButtonGroup::buttonClicked, this, &TPageWiFi::ShowConnectionType);
    return box;
}

QWidget *TPageWiFi::BuildInfoGroup()
{
    QGroupBox *box = Group("GroupBox_SetupWiFi_Info", "WiFi Information", this);
    auto *form = new QFormLayout;
    auto field = [box, form](const char *name, const char *caption) {
        auto *edit = new QLineEdit(box);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        edit->setMaximumWidth(kFieldWidth);
        auto *label = new QLabel(QString::fromLatin1(caption), box);
        label->setBuddy(edit);
        // The caption without its trailing colon, e.g. "IP:" becomes "IP".
        edit->setAccessibleName(QString::fromLatin1(caption).chopped(1));
        form->addRow(label, edit);
        return edit;
    };
    FIp = field("Edit_SetupWifi_IP", "IP:");
    FPort = field("Edit_SetupWifi_Port", "Port:");
    FSsid = field("Edit_SetupWifi_SSID", "SSID:");
    FPassword = field("Edit_SetupWifi_PW", "Password:");
    FRescan = Button("Button_SetupWiFi_Rescan", "Rescan", box);
    auto *column = new QVBoxLayout(box);
    column->addLayout(form);
    column->addWidget(FRescan);
    // The fields are read-only, so this fires on setText from SetModuleIp; that is how the
    // connection type follows the address.
    connect(FIp, &QLineEdit::textChanged, this, &TPageWiFi::ShowConnectionType);
    connect(FRescan, &QPushButton::clicked, this, &TPageWiFi::RescanClicked);
    return box;
}

void TPageWiFi::BuildUsbPowerPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel_SetupWiFi_USBPower"));
    panel->setFrameShape(QFrame::StyledPanel);
    // Opaque, so that the page under it cannot be read or clicked.
    panel->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(panel);
    column->addStretch();
    QLabel *headline = Text("Notice: USB Programming Mode", panel);
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    TextColours::SetTextColour(*headline, QColor::fromRgba(ColorError));
    column->addWidget(headline);
    for (const char *row : {"The Marivo is only powered by USB!", "All WiFi functions are disabled",
                            "Connect Power and Antenna", "to restore full function."})
        column->addWidget(Text(row, panel));
    // Runs after the headline and all rows exist, so every label on the panel is centred.
    for (QLabel *label : panel->findChildren<QLabel *>())
        label->setAlignment(Qt::AlignCenter);
    column->addStretch();
    panel->hide();
    FUsbPower = panel;
}

void TPageWiFi::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the notice panel covering the whole page after each resize.
    FUsbPower->setGeometry(rect());
}

QString TPageWiFi::ModuleIp() const
{
    return FIp->text();
}

void TPageWiFi::SetModuleIp(const QString &ip)
{
    FIp->setText(ip);
}

void TPageWiFi::SetPort(const QString &port)
{
    FPort->setText(port);
}

QString TPageWiFi::Ssid() const
{
    return FSsid->text();
}

QString TPageWiFi::Password() const
{
    return FPassword->text();
}

void TPageWiFi::SetWifiDefaults(const QString &ssid, const QString &password)
{
    FSsid->setText(ssid);
    FPassword->setText(password);
}

void TPageWiFi::ShowConnectionType()
{
    switch (WiFiConnectionTypeFor(FIp->text())) {
    case TWiFiConnectionType::ConnectedToPC: FTypePC->setChecked(true); break;
    case TWiFiConnectionType::ConnectedToHotspot: FTypeRouter->setChecked(true); break;
    case TWiFiConnectionType::NotConnected: FTypeNone->setChecked(true); break;
    }
}

void TPageWiFi::SetUSB_PowerOnly(bool value)
{
    // Sized here as well, because this call can come before the page has had any resizeEvent.
    FUsbPower->setGeometry(rect());
    // Puts the panel above its sibling group boxes so that it covers them.
    FUsbPower->raise();
    FUsbPower->setVisible(value);
    // Covered controls are out of reach of the keyboard as well.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != FUsbPower)
            child->setEnabled(!value);
}

bool TPageWiFi::ResetRunning() const
{
    // isHidden reflects only the bar's own hide or show, so the answer stays right while the page
    // itself is not on screen; isVisible would be false there.
    return !FProgress->isHidden();
}

void TPageWiFi::ShowResetRunning(bool running)
{
    FReset->setVisible(!running);
    FProgress->setVisible(running);
}

int TPageWiFi::ResetProgress() const
{
    return FProgress->value();
}

void TPageWiFi::SetResetProgress(int value)
{
    // QProgressBar leaves its value unchanged when given a value outside its range.
    FProgress->setValue(value);
}
