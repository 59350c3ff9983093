/*
 * Builds the status strip at the foot of the window as one row. The connection label comes first,
 * then four captioned panels (device status, GNSS, CPA, anchor), then a hidden messenger panel,
 * then a stretch. Panel wraps each value label in a frame and installs the bar as that frame's
 * event filter, so eventFilter can turn a mouse release on a panel frame into that panel's click
 * signal. The setters write text and colour into the labels. The device status also keeps its ARGB
 * colour in FDeviceColour, so DeviceStatus can return the same struct that SetDeviceStatus
 * received.
 */
#include "DeviceStatusBar.h"

#include "TextColours.h"
#include "uMR_Types.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

TDeviceStatusBar::TDeviceStatusBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("StatusBar_DeviceStatus"));
    setFrameShape(QFrame::StyledPanel);
    FConnection = new QLabel(QStringLiteral("Disconnected"), this);
    FConnection->setObjectName(QStringLiteral("Label_StatusBar_Connection"));
    FDevice = new QLabel(this);
    FDevice->setObjectName(QStringLiteral("Label_StatusBar_DeviceStatus"));
    // Runs before the other labels exist and touches only FDevice, which gets the empty text and
    // the default colour of a default TDeviceStatusText.
    SetDeviceStatus({});
    FGnss = new QLabel(this);
    FGnss->setObjectName(QStringLiteral("Label_StatusBar_GNSSStatus"));
    FCpa = new QLabel(this);
    FCpa->setObjectName(QStringLiteral("Label_StatusBar_CPA"));
    FAnchor = new QLabel(this);
    FAnchor->setObjectName(QStringLiteral("Label_StatusBar_Anchor"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(FConnection);
    // Each value label was created as a child of the bar, and Panel moves it into its own frame,
    // so a label must exist before its Panel call.
    FDevicePanel = Panel("Panel_StatusBar_Device", QStringLiteral("Device Status:"), FDevice);
    FGnssPanel = Panel("Panel_StatusBar_GNSS", QStringLiteral("GNSS:"), FGnss);
    FCpaPanel = Panel("Panel_StatusBar_CPA", QStringLiteral("CPA"), FCpa);
    FAnchorPanel = Panel("Panel_StatusBar_Anchor", QStringLiteral("Anchor"), FAnchor);
    // A null value label gives a panel that holds only its caption.
    FMessengerPanel = Panel("Panel_StatusBar_Messenger", QStringLiteral("Messenger"), nullptr);
    FMessengerPanel->hide();
    for (QFrame *panel : {FDevicePanel, FGnssPanel, FCpaPanel, FAnchorPanel, FMessengerPanel})
        layout->addWidget(panel);
    layout->addStretch();
}

QFrame *TDeviceStatusBar::Panel(const char *name, const QString &caption, QLabel *value)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QString::fromLatin1(name));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 0, 6, 0);
    row->addWidget(new QLabel(caption, panel));
    if (value) {
        value->setParent(panel);
        row->addWidget(value);
    }
    // The bar watches every panel frame and tells them apart in eventFilter by comparing pointers.
    panel->installEventFilter(this);
    return panel;
}

bool TDeviceStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == FDevicePanel)
            emit DevicePanelClicked();
        else if (watched == FGnssPanel)
            emit GnssPanelClicked();
        else if (watched == FCpaPanel)
            emit CpaPanelClicked();
        else if (watched == FAnchorPanel)
            emit AnchorPanelClicked();
        else if (watched == FMessengerPanel)
            emit MessengerPanelClicked();
    }
    // The event is never consumed: after a click signal it still goes on to the panel as usual.
    return QFrame::eventFilter(watched, event);
}

void TDeviceStatusBar::SetConnectionText(const QString &text, const QColor &colour)
{
    FConnection->setText(text);
    TextColours::SetTextColour(*FConnection, colour);
}

void TDeviceStatusBar::SetGnssText(const QString &text, const QColor &colour)
{
    FGnss->setText(text);
    TextColours::SetTextColour(*FGnss, colour);
}

void TDeviceStatusBar::ClearDeviceTexts()
{
    for (QLabel *label : {FDevice, FGnss, FCpa, FAnchor})
        label->clear();
    // Clearing the text leaves the accessible name and tooltip that ShowAlarmSymbol set, so the
    // two symbol labels have those cleared here as well.
    for (QLabel *symbol : {FCpa, FAnchor}) {
        symbol->setAccessibleName(QString());
        symbol->setToolTip(QString());
    }
}

namespace {
void ShowAlarmSymbol(QLabel *label, const char *alarm, bool on)
{
    label->setText(on ? QStringLiteral("\u2714") : QStringLiteral("\u2716"));
    // In words too, for a screen reader and a tooltip.
    const QString state =
        QString::fromLatin1(alarm) + (on ? QStringLiteral(" alarm: on") : QStringLiteral(" alarm: off"));
    label->setAccessibleName(state);
    label->setToolTip(state);
    // The colour follows the state, ColorGood when the alarm is on and ColorWarning when it is
    // off.
    TextColours::SetTextColour(*label, QColor::fromRgba(on ? ColorGood : ColorWarning));
}
} // namespace

void TDeviceStatusBar::SetCpaSymbol(bool on)
{
    ShowAlarmSymbol(FCpa, "CPA", on);
}

void TDeviceStatusBar::SetAnchorSymbol(bool on)
{
    ShowAlarmSymbol(FAnchor, "Anchor", on);
}

TDeviceStatusText TDeviceStatusBar::DeviceStatus() const
{
    // Text and hint are read back from the label, but the colour comes from FDeviceColour, since
    // the label's colour is set through TextColours and not read back here.
    return {FDevice->text(), FDeviceColour, FDevice->toolTip()};
}

void TDeviceStatusBar::SetDeviceStatus(const TDeviceStatusText &status)
{
    FDevice->setText(status.Text);
    FDevice->setToolTip(status.Hint);
    // Stored so that DeviceStatus returns the exact ARGB value, e.g. the default 0xFFF0F8FF after
    // SetDeviceStatus({}) in the constructor.
    FDeviceColour = status.Colour;
    TextColours::SetTextColour(*FDevice, QColor::fromRgba(status.Colour));
}
