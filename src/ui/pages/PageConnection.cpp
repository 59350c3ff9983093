/*
 * Builds the Connection page and keeps its link controls in step with the connection state the
 * window reports. ShowState stores that state in FState, and EnableSelectedGroup reads it to
 * decide which link group can be edited, so a state must be shown before the groups reflect it.
 * The operator's choices leave as values (ComPort, Host, Port, UsbSelected) and as signals, and
 * clicks on the connect label and the group boxes arrive through eventFilter. The connection log
 * shares one place with the sketch, while terminal lines are gathered in FTerminalPending and
 * drawn by a single-shot timer.
 */
#include "PageConnection.h"

#include "OnOffSwitch.h"
#include "SvgPicture.h"
#include "UiPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
// The connection log is a running memo; old lines go so a long session stays bounded.
constexpr int kMaxLogLines = 5000;
// Real milliseconds between two refreshes of the terminal memo.
constexpr int kTerminalRefreshMs = 100;
} // namespace

TPageConnection::TPageConnection(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainTab_Connection"));

    FSelectUSB = new QRadioButton(QStringLiteral("USB"), this);
    FSelectUSB->setObjectName(QStringLiteral("RadioButton_Connection_SelectUSB"));
    // USB starts selected; the toggled connections are made at the end of the constructor, so this
    // reaches neither EnableSelectedGroup nor UsbChosen.
    FSelectUSB->setChecked(true);
    FSelectWiFi = new QRadioButton(QStringLiteral("WiFi"), this);
    FSelectWiFi->setObjectName(QStringLiteral("RadioButton_Connection_SelectWiFi"));

    // The radio buttons above the groups name them: the groups carry no title of their own.
    FGroupUSB = new QGroupBox(this);
    FGroupUSB->setObjectName(QStringLiteral("GroupBox_Connection_USB"));
    FGroupUSB->setAccessibleName(QStringLiteral("USB"));
    FComPort = new QComboBox(FGroupUSB);
    FComPort->setObjectName(QStringLiteral("ComboBox_Connection_ComPort"));
    // Editable: a device path can be typed (pseudo-terminals are not listed).
    FComPort->setEditable(true);
    // Typed text is never added as an entry, so the list stays the one SetPortList gave and a
    // typed device path lives only as the edit text.
    FComPort->setInsertPolicy(QComboBox::NoInsert);
    FRefresh = new QPushButton(QStringLiteral("↻"), FGroupUSB);
    FRefresh->setObjectName(QStringLiteral("Button_Connection_Refresh"));
    // A little larger than the text beside it, no taller than the port box.
    QFont arrow = FRefresh->font();
    arrow.setPointSizeF(arrow.pointSizeF() * 1.25);
    FRefresh->setFont(arrow);
    // The button is one and a half times as wide as the port box's hinted height, with integer
    // division: a box 24 px high gives 24 * 3 / 2 = 36 px.
    FRefresh->setFixedWidth(FComPort->sizeHint().height() * 3 / 2);
    FRefresh->setAccessibleName(QStringLiteral("Refresh port list"));
    FRefresh->setToolTip(FRefresh->accessibleName());
    FComPort->setAccessibleName(QStringLiteral("Serial port"));
    auto *usbLayout = new QHBoxLayout(FGroupUSB);
    usbLayout->addWidget(FComPort, 1);
    usbLayout->addWidget(FRefresh);

    FGroupWiFi = new QGroupBox(this);
    FGroupWiFi->setObjectName(QStringLiteral("GroupBox_Connection_WiFi"));
    FGroupWiFi->setAccessibleName(QStringLiteral("WiFi"));
    // Matches what EnableSelectedGroup gives at the start: disconnected with USB checked leaves
    // only the USB group enabled.
    FGroupWiFi->setEnabled(false);
    FHost = new QLineEdit(FGroupWiFi);
    FHost->setObjectName(QStringLiteral("Edit_Connection_IP"));
    // The host is capped at 15 characters and the port at 10; longer text cannot be typed or set.
    FHost->setMaxLength(15);
    FPort = new QLineEdit(FGroupWiFi);
    FPort->setObjectName(QStringLiteral("Edit_Connection_Port"));
    FPort->setMaxLength(10);
    auto *wifiLayout = new QHBoxLayout(FGroupWiFi);
    auto *hostLabel = new QLabel(QStringLiteral("Host"), FGroupWiFi);
    hostLabel->setBuddy(FHost);
    auto *portLabel = new QLabel(QStringLiteral("Port"), FGroupWiFi);
    portLabel->setBuddy(FPort);
    wifiLayout->addWidget(hostLabel);
    wifiLayout->addWidget(FHost, 1);
    wifiLayout->addWidget(portLabel);
    wifiLayout->addWidget(FPort);

    // The switch only displays the state; the transparent area over it takes the clicks.
    auto *switchHolder = new QWidget(this);
    auto *stack = new QStackedLayout(switchHolder);
    // StackAll shows both layers at once; in the default mode only the current widget would be
    // visible, and the switch would vanish behind the area.
    stack->setStackingMode(QStackedLayout::StackAll);
    FSwitch = new TOnOffSwitch(switchHolder);
    FSwitch->setObjectName(QStringLiteral("Switch_Connect"));
    // Clicks pass through the switch to the area, so the operator cannot toggle it; only ShowState
    // sets its checked state.
    FSwitch->setAttribute(Qt::WA_TransparentForMouseEvents);
    FSwitch->setFocusPolicy(Qt::NoFocus);
    FConnectArea = new QPushButton(switchHolder);
    FConnectArea->setObjectName(QStringLiteral("Rectangle_Connect"));
    FConnectArea->setFlat(true);
    // Transparent, but its keyboard focus (Space connects) shows.
    FConnectArea->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; }"
                       "QPushButton:focus { border: 1px dotted palette(highlight); }"));
    stack->addWidget(FSwitch);
    stack->addWidget(FConnectArea);
    // The area must be the top layer to receive the clicks.
    FConnectArea->raise();
    FSwitch->setAccessibleName(QStringLiteral("Connection switch"));
    FConnectArea->setAccessibleName(FSwitch->accessibleName());
    // The holder takes exactly the switch's size, so the click area covers the switch and no more.
    switchHolder->setFixedSize(FSwitch->sizeHint());
    FConnectLabel = new QLabel(QStringLiteral("connect"), this);
    FConnectLabel->setObjectName(QStringLiteral("Label_Connect"));
    // The label is part of the control: a click on it connects too.
    FConnectLabel->setCursor(Qt::PointingHandCursor);
    // Wide enough for its longest text: the clickable area does not jump as the state changes.
    FConnectLabel->setMinimumWidth(
        FConnectLabel->fontMetrics().horizontalAdvance(QStringLiteral("disconnect")));
    // Label clicks are handled in eventFilter.
    FConnectLabel->installEventFilter(this);

    FSketch =
        new TSvgPicture(QString::fromLatin1(UiPictures::ConnectionSketch),
                        QStringLiteral("Connection sketch: the PC reaches the Marivo by USB or WiFi"), this);
    FSketch->setObjectName(QStringLiteral("Image_Connection_Sketch"));
    FStatus = new QPlainTextEdit(this);
    FStatus->setObjectName(QStringLiteral("Memo_Connection_Status"));
    FStatus->setReadOnly(true);
    FStatus->setAccessibleName(QStringLiteral("Connection log"));
    // Once 5000 lines are reached, each new line drops the oldest.
    FStatus->setMaximumBlockCount(kMaxLogLines);
    // Stays hidden until ShowState(csConnecting) or ShowLog swaps it in for the sketch.
    FStatus->hide();
    FTerminal = new QPlainTextEdit(this);
    FTerminal->setObjectName(QStringLiteral("Memo_Connection_Terminal"));
    FTerminal->setReadOnly(true);
    FTerminal->setAccessibleName(QStringLiteral("Terminal"));
    FTerminal->setMaximumBlockCount(kMaxLogLines);
    // Because AppendTerminal starts the timer only when it is idle, a burst of lines within 100 ms
    // ends in one append. A steady stream still gets one append every 100 ms, since a running
    // timer is not restarted.
    FTerminalRefresh.setSingleShot(true);
    FTerminalRefresh.setInterval(kTerminalRefreshMs);
    connect(&FTerminalRefresh, &QTimer::timeout, this, [this] {
        // All pending lines go in one call, joined by line breaks, and the list is then emptied
        // for the next burst.
        FTerminal->appendPlainText(FTerminalPending.join(u'\n'));
        FTerminalPending.clear();
    });
    FTerminal->setMaximumHeight(60);

    // Kept as a member so AddToConnectRow can add to this row after construction.
    FConnectRow = new QHBoxLayout;
    FConnectRow->addWidget(switchHolder);
    FConnectRow->addWidget(FConnectLabel);
    FConnectRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FSelectUSB);
    layout->addWidget(FGroupUSB);
    layout->addWidget(FSelectWiFi);
    layout->addWidget(FGroupWiFi);
    layout->addLayout(FConnectRow);
    // The sketch and the log take turns in one place, so the page keeps its size when they change.
    auto *sketchOrLog = new QWidget(this);
    auto *turns = new QStackedLayout(sketchOrLog);
    // Both widgets stay in the layout; which one is seen depends only on the hide and show calls
    // in ShowState and ShowLog.
    turns->setStackingMode(QStackedLayout::StackAll);
    turns->addWidget(FSketch);
    turns->addWidget(FStatus);
    FStatus->setMinimumHeight(FSketch->minimumHeight());
    layout->addWidget(sketchOrLog, 1);
    layout->addWidget(FTerminal);

    // A click on a group box checks its radio button.
    FGroupUSB->installEventFilter(this);
    FGroupWiFi->installEventFilter(this);
    // Only the USB button is watched. The two radio buttons share a parent and are auto-exclusive,
    // so any change of choice toggles it, and UsbChosen receives its new checked state (false
    // meaning WiFi).
    connect(FSelectUSB, &QRadioButton::toggled, this, &TPageConnection::EnableSelectedGroup);
    connect(FSelectUSB, &QRadioButton::toggled, this, &TPageConnection::UsbChosen);
    connect(FConnectArea, &QPushButton::clicked, this, &TPageConnection::ConnectClicked);
    connect(FRefresh, &QPushButton::clicked, this, &TPageConnection::RefreshClicked);
    // textActivated covers a pick from the list and textEdited covers each keystroke of typing.
    // Neither is emitted by the programmatic changes in SetPortList or ShowComPort, so those do
    // not come back as PortChosen.
    connect(FComPort, &QComboBox::textActivated, this, &TPageConnection::PortChosen);
    connect(FComPort->lineEdit(), &QLineEdit::textEdited, this, &TPageConnection::PortChosen);
}

// Turns a left release over the connect label into ConnectClicked, and a press on either group box
// into a check of that group's radio button.
bool TPageConnection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FConnectLabel && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The release must still be inside the label, so a press dragged off it does nothing;
        // nothing is emitted while the area is disabled.
        if (mouse->button() == Qt::LeftButton &&
            FConnectLabel->rect().contains(mouse->position().toPoint()) && FConnectArea->isEnabled())
            emit ConnectClicked();
        // False lets the label handle the release as usual.
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // While connecting or connected the radio buttons are disabled, so a press leaves the
        // choice unchanged.
        if (watched == FGroupUSB && FSelectUSB->isEnabled())
            FSelectUSB->setChecked(true);
        else if (watched == FGroupWiFi && FSelectWiFi->isEnabled())
            FSelectWiFi->setChecked(true);
    }
    return QWidget::eventFilter(watched, event);
}

// Only the disconnected state frees a group. For example, csConnecting with WiFi checked gives
// free false, so both groups are disabled whichever link is chosen.
void TPageConnection::EnableSelectedGroup()
{
    // A refresh or another port while a link is up would change the port the next connect
    // opens, not the one in use.
    const bool usb = FSelectUSB->isChecked();
    const bool free = FState == TConnectionState::csDisconnected;
    FGroupUSB->setEnabled(free && usb);
    FGroupWiFi->setEnabled(free && !usb);
}

void TPageConnection::ShowState(TConnectionState state)
{
    // Stored first, because the EnableSelectedGroup calls below read FState.
    FState = state;
    switch (state) {
    case TConnectionState::csDisconnected:
        FConnectLabel->setText(QStringLiteral("connect"));
        FSwitch->setEnabled(true);
        FSwitch->setChecked(false);
        FSelectUSB->setEnabled(true);
        FSelectWiFi->setEnabled(true);
        EnableSelectedGroup();
        // These calls only clear a disabled flag set on each widget itself; whether the widgets
        // can be used still follows their group, set just above.
        FRefresh->setEnabled(true);
        FComPort->setEnabled(true);
        FHost->setEnabled(true);
        FPort->setEnabled(true);
        // Whichever of the sketch and the log is in view stays in view; the log is scrolled to its
        // end.
        ScrollLogToEnd();
        break;
    case TConnectionState::csConnecting:
        FConnectLabel->setText(QStringLiteral("wait..."));
        FSwitch->setEnabled(false);
        // From here on SwitchOn returns true, until a csDisconnected state is shown.
        FSwitch->setChecked(true);
        FSelectUSB->setEnabled(false);
        FSelectWiFi->setEnabled(false);
        EnableSelectedGroup();
        // While connecting, the log replaces the sketch so its lines can be followed; csConnected
        // swaps them back.
        FSketch->hide();
        FStatus->show();
        break;
    case TConnectionState::csConnected:
        // The disabled groups lock the port box, the refresh button and the WiFi fields too.
        FSelectUSB->setEnabled(false);
        FSelectWiFi->setEnabled(false);
        EnableSelectedGroup();
        FConnectLabel->setText(QStringLiteral("disconnect"));
        FSwitch->setEnabled(true);
        FSwitch->setChecked(true);
        FSketch->show();
        FStatus->hide();
        break;
    }
    // What the switch will do, in words: "connect", "wait..." or "disconnect".
    FConnectArea->setAccessibleDescription(FConnectLabel->text());
    FConnectArea->setToolTip(FConnectLabel->text());
}

bool TPageConnection::SwitchOn() const
{
    return FSwitch->isChecked();
}

bool TPageConnection::UsbSelected() const
{
    return FSelectUSB->isChecked();
}

QString TPageConnection::SetPortList(const QStringList &ports, const QString &preferred)
{
    // Read before clear(), which also empties the edit text.
    const QString typed = FComPort->currentText().trimmed();
    // The typed text is checked against the old list, still in the box. With the old list COM1,
    // COM3 and /dev/pts/4 typed, /dev/pts/4 is kept. With COM3 shown, no preferred and a new list
    // COM4, COM5, COM4 is shown. An empty list with no preferred gives ports.value(0), an empty
    // string.
    const QString shown = !typed.isEmpty() && FComPort->findText(typed) < 0 ? typed
                          : !preferred.isEmpty()                            ? preferred
                                                                            : ports.value(0);
    FComPort->clear();
    FComPort->addItems(ports);
    if (!ports.isEmpty())
        FComPort->setEnabled(true);
    // An unlisted text yields index -1, which clears the selection; the next lines then write the
    // text into the edit field.
    FComPort->setCurrentIndex(FComPort->findText(shown));
    if (FComPort->currentIndex() < 0)
        FComPort->setEditText(shown);
    return shown;
}

QString TPageConnection::ComPort() const
{
    // Spaces around a typed path are dropped.
    return FComPort->currentText().trimmed();
}

void TPageConnection::ShowComPort(const QString &text)
{
    // Only a change is written: rewriting the text the operator is typing would move the cursor.
    if (FComPort->currentText() != text)
        FComPort->setCurrentText(text);
}

QString TPageConnection::Host() const
{
    return FHost->text();
}

void TPageConnection::SetHost(const QString &host)
{
    FHost->setText(host);
}

QString TPageConnection::Port() const
{
    return FPort->text();
}

void TPageConnection::SetPort(const QString &port)
{
    FPort->setText(port);
}

void TPageConnection::Log(const QString &line)
{
    FStatus->appendPlainText(line);
}

void TPageConnection::AppendToLastLine(const QString &text)
{
    // textCursor returns a copy, so moving it to the end and inserting there extends the last line
    // without a new line break and without moving the visible cursor.
    QTextCursor cursor = FStatus->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void TPageConnection::ShowLog()
{
    FSketch->hide();
    FStatus->show();
    ScrollLogToEnd();
}

void TPageConnection::ClearLog()
{
    FStatus->clear();
}

void TPageConnection::ScrollLogToEnd()
{
    // The scroll bar's maximum is the end of the document.
    FStatus->verticalScrollBar()->setValue(FStatus->verticalScrollBar()->maximum());
}

void TPageConnection::AppendTerminal(const QString &line)
{
    FTerminalPending << line;
    // The pending list keeps at most kMaxLogLines, the memo's own limit: a 5001st line drops the
    // oldest, which the memo would drop anyway.
    if (FTerminalPending.size() > kMaxLogLines)
        FTerminalPending.removeFirst();
    // Started only when idle, so the first line of a burst fixes the time of the refresh.
    if (!FTerminalRefresh.isActive())
        FTerminalRefresh.start();
}

void TPageConnection::SetTerminal(const QString &text)
{
    FTerminalPending.clear(); // the text replaces them as it replaces the lines shown
    FTerminal->setPlainText(text);
}

void TPageConnection::AddToConnectRow(QWidget *widget)
{
    // A stretch of 1 lets the widget take the row's free width to the right of the switch and
    // label.
    FConnectRow->addWidget(widget, 1);
}
