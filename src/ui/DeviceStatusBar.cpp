/*
 * Builds a one-row status strip: a connection label, then captioned panels for device, GNSS, CPA
 * and anchor, plus a hidden messenger panel. Each panel frame is watched by the bar's event
 * filter, so a mouse release anywhere on it emits that panel's clicked signal. Callers fill the
 * value labels, and ClearDeviceTexts empties them together.
 */
#include "DeviceStatusBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

TDeviceStatusBar::TDeviceStatusBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("StatusBar_DeviceStatus"));
    setFrameShape(QFrame::StyledPanel);
    // The connection label sits outside any panel, so clicking it emits nothing; SetConnectionText
    // colours it through a style sheet.
    fConnection = new QLabel(QStringLiteral("Disconnected"), this);
    fConnection->setObjectName(QStringLiteral("Label_StatusBar_Connection"));
    fDevice = new QLabel(this);
    fDevice->setObjectName(QStringLiteral("Label_StatusBar_DeviceStatus"));
    fGnss = new QLabel(this);
    fGnss->setObjectName(QStringLiteral("Label_StatusBar_GNSS"));
    fCpa = new QLabel(this);
    fCpa->setObjectName(QStringLiteral("Label_StatusBar_CPA"));
    fAnchor = new QLabel(this);
    fAnchor->setObjectName(QStringLiteral("Label_StatusBar_Anchor"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(fConnection);
    fDevicePanel = Panel("Panel_StatusBar_Device", QStringLiteral("Device Status:"), fDevice);
    fGnssPanel = Panel("Panel_StatusBar_GNSS", QStringLiteral("GNSS:"), fGnss);
    fCpaPanel = Panel("Panel_StatusBar_CPA", QStringLiteral("CPA"), fCpa);
    fAnchorPanel = Panel("Panel_StatusBar_Anchor", QStringLiteral("Anchor"), fAnchor);
    // The messenger panel has no value label and starts hidden; it still gets the filter, so it
    // emits its signal once shown.
    fMessengerPanel = Panel("Panel_StatusBar_Messenger", QStringLiteral("Messenger"), nullptr);
    fMessengerPanel->hide();
    for (QFrame *panel : {fDevicePanel, fGnssPanel, fCpaPanel, fAnchorPanel, fMessengerPanel})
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
        // The value label was created with the bar as parent; reparenting moves it into the panel,
        // so it is laid out and hidden with it.
        value->setParent(panel);
        row->addWidget(value);
    }
    panel->installEventFilter(this);
    return panel;
}

bool TDeviceStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == fDevicePanel)
            emit DevicePanelClicked();
        else if (watched == fGnssPanel)
            emit GnssPanelClicked();
        else if (watched == fCpaPanel)
            emit CpaPanelClicked();
        else if (watched == fAnchorPanel)
            emit AnchorPanelClicked();
        else if (watched == fMessengerPanel)
            emit MessengerPanelClicked();
    }
    // The event is passed on unconsumed, so the panel still handles the release itself.
    return QFrame::eventFilter(watched, event);
}

void TDeviceStatusBar::SetConnectionText(const QString &text, const QColor &colour)
{
    fConnection->setText(text);
    // QColor::name gives the #rrggbb form that the style sheet accepts.
    fConnection->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

void TDeviceStatusBar::ClearDeviceTexts()
{
    for (QLabel *label : {fDevice, fGnss, fCpa, fAnchor})
        label->clear();
}
