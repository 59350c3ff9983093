/*
 * Builds the connection tab and mirrors the link state in it. ShowState switches the controls
 * between disconnected, connecting and connected, while signals report the connect click, the
 * refresh click and port choices to the owner. The radio buttons pick USB or WiFi and enable the
 * matching group, either through the toggled signal or through a click on a group box. The status
 * log replaces the sketch while connecting, and both logs keep at most kMaxLogLines lines.
 */
#include "PageConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
} // namespace

TPageConnection::TPageConnection(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainTab_Connection"));

    fSelectUSB = new QRadioButton(QStringLiteral("USB"), this);
    fSelectUSB->setObjectName(QStringLiteral("RadioButton_Connection_SelectUSB"));
    fSelectUSB->setChecked(true);
    fSelectWiFi = new QRadioButton(QStringLiteral("WiFi"), this);
    fSelectWiFi->setObjectName(QStringLiteral("RadioButton_Connection_SelectWiFi"));

    fGroupUSB = new QGroupBox(QStringLiteral("USB"), this);
    fGroupUSB->setObjectName(QStringLiteral("GroupBox_Connection_USB"));
    fComPort = new QComboBox(fGroupUSB);
    fComPort->setObjectName(QStringLiteral("ComboBox_Connection_ComPort"));
    // Editable: a device path can be typed (pseudo-terminals are not listed).
    fComPort->setEditable(true);
    fComPort->setInsertPolicy(QComboBox::NoInsert);
    fRefresh = new QPushButton(QStringLiteral("↻"), fGroupUSB);
    fRefresh->setObjectName(QStringLiteral("Button_Connection_Refresh"));
    QFont big = fRefresh->font();
    big.setPointSize(31);
    fRefresh->setFont(big);
    auto *usbLayout = new QHBoxLayout(fGroupUSB);
    usbLayout->addWidget(fComPort, 1);
    usbLayout->addWidget(fRefresh);

    fGroupWiFi = new QGroupBox(QStringLiteral("WiFi"), this);
    fGroupWiFi->setObjectName(QStringLiteral("GroupBox_Connection_WiFi"));
    // WiFi starts disabled to match the checked USB button, because toggled fires only on a later
    // change.
    fGroupWiFi->setEnabled(false);
    fHost = new QLineEdit(fGroupWiFi);
    fHost->setObjectName(QStringLiteral("Edit_Connection_IP"));
    // Fifteen characters fit a dotted IPv4 address such as 255.255.255.255.
    fHost->setMaxLength(15);
    fPort = new QLineEdit(fGroupWiFi);
    fPort->setObjectName(QStringLiteral("Edit_Connection_Port"));
    fPort->setMaxLength(10);
    auto *wifiLayout = new QHBoxLayout(fGroupWiFi);
    wifiLayout->addWidget(new QLabel(QStringLiteral("Host"), fGroupWiFi));
    wifiLayout->addWidget(fHost, 1);
    wifiLayout->addWidget(new QLabel(QStringLiteral("Port"), fGroupWiFi));
    wifiLayout->addWidget(fPort);

    // The switch only displays the state; the transparent area over it takes the clicks.
    auto *switchHolder = new QWidget(this);
    auto *stack = new QStackedLayout(switchHolder);
    // StackAll shows both layers at once, and raise puts the flat button above the check box,
    // which lets mouse events through.
    stack->setStackingMode(QStackedLayout::StackAll);
    fSwitch = new QCheckBox(switchHolder);
    fSwitch->setObjectName(QStringLiteral("Switch_Connect"));
    fSwitch->setAttribute(Qt::WA_TransparentForMouseEvents);
    fSwitch->setFocusPolicy(Qt::NoFocus);
    fConnectArea = new QPushButton(switchHolder);
    fConnectArea->setObjectName(QStringLiteral("Rectangle_Connect"));
    fConnectArea->setFlat(true);
    fConnectArea->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    stack->addWidget(fSwitch);
    stack->addWidget(fConnectArea);
    fConnectArea->raise();
    // The fixed size gives the click area exactly the switch's footprint.
    switchHolder->setFixedSize(48, 28);
    fConnectLabel = new QLabel(QStringLiteral("connect"), this);
    fConnectLabel->setObjectName(QStringLiteral("Label_Connect"));

    fSketch = new QLabel(QStringLiteral("PC ⇄ USB / WiFi ⇄ Marivo"), this);
    fSketch->setObjectName(QStringLiteral("Image_Connection_Sketch"));
    fStatus = new QPlainTextEdit(this);
    fStatus->setObjectName(QStringLiteral("Memo_Connection_Status"));
    fStatus->setReadOnly(true);
    // setMaximumBlockCount drops the oldest blocks once the limit is passed, so each log holds at
    // most 5000 lines.
    fStatus->setMaximumBlockCount(kMaxLogLines);
    // The status log stays hidden until a connection attempt, when it takes the sketch's place.
    fStatus->hide();
    fTerminal = new QPlainTextEdit(this);
    fTerminal->setObjectName(QStringLiteral("Memo_Connection_Terminal"));
    fTerminal->setReadOnly(true);
    fTerminal->setMaximumBlockCount(kMaxLogLines);
    fTerminal->setMaximumHeight(60);

    auto *connectRow = new QHBoxLayout;
    connectRow->addWidget(switchHolder);
    connectRow->addWidget(fConnectLabel);
    connectRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fSelectUSB);
    layout->addWidget(fGroupUSB);
    layout->addWidget(fSelectWiFi);
    layout->addWidget(fGroupWiFi);
    layout->addLayout(connectRow);
    layout->addWidget(fSketch, 1);
    layout->addWidget(fStatus, 1);
    layout->addWidget(fTerminal);

    // A click on a group box checks its radio button.
    fGroupUSB->installEventFilter(this);
    fGroupWiFi->installEventFilter(this);
    connect(fSelectUSB, &QRadioButton::toggled, this, &TPageConnection::EnableSelectedGroup);
    connect(fConnectArea, &QPushButton::clicked, this, &TPageConnection::ConnectClicked);
    connect(fRefresh, &QPushButton::clicked, this, &TPageConnection::RefreshClicked);
    connect(fComPort, &QComboBox::textActivated, this, &TPageConnection::PortChosen);
    // Both a chosen list entry and each keystroke in the editable field emit PortChosen; setting
    // the text from code triggers neither.
    connect(fComPort->lineEdit(), &QLineEdit::textEdited, this, &TPageConnection::PortChosen);
}

bool TPageConnection::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The enabled check ties a group click to its radio button, which ShowState disables while
        // connected. setChecked fires toggled, which enables the matching group.
        if (watched == fGroupUSB && fSelectUSB->isEnabled())
            fSelectUSB->setChecked(true);
        else if (watched == fGroupWiFi && fSelectWiFi->isEnabled())
            fSelectWiFi->setChecked(true);
    }
    return QWidget::eventFilter(watched, event);
}

void TPageConnection::EnableSelectedGroup()
{
    // Only USB's toggled is connected; checking WiFi unchecks USB in the same exclusive group,
    // which fires it too.
    const bool usb = fSelectUSB->isChecked();
    fGroupUSB->setEnabled(usb);
    fGroupWiFi->setEnabled(!usb);
}

void TPageConnection::ShowState(TConnectionState state)
{
    switch (state) {
    case TConnectionState::csDisconnected:
        // Disconnecting re-enables every control that connecting or connected locked.
        fConnectLabel->setText(QStringLiteral("connect"));
        fSwitch->setEnabled(true);
        fSwitch->setChecked(false);
        fSelectUSB->setEnabled(true);
        fSelectWiFi->setEnabled(true);
        // The groups follow the radio buttons again after being disabled while connected.
        EnableSelectedGroup();
        fRefresh->setEnabled(true);
        fComPort->setEnabled(true);
        fHost->setEnabled(true);
        fPort->setEnabled(true);
        ScrollLogToEnd();
        break;
    case TConnectionState::csConnecting:
        fConnectLabel->setText(QStringLiteral("wait..."));
        // The switch shows on but disabled while the attempt runs; the radio buttons and groups
        // keep their state.
        fSwitch->setEnabled(false);
        fSwitch->setChecked(true);
        fSketch->hide();
        fStatus->show();
        break;
    case TConnectionState::csConnected:
        // The disabled groups lock the port box, the refresh button and the WiFi fields too.
        fSelectUSB->setEnabled(false);
        fSelectWiFi->setEnabled(false);
        fGroupUSB->setEnabled(false);
        fGroupWiFi->setEnabled(false);
        fConnectLabel->setText(QStringLiteral("disconnect"));
        fSwitch->setEnabled(true);
        fSwitch->setChecked(true);
        fSketch->show();
        fStatus->hide();
        break;
    }
}

bool TPageConnection::SwitchOn() const
{
    return fSwitch->isChecked();
}

bool TPageConnection::UsbSelected() const
{
    return fSelectUSB->isChecked();
}

void TPageConnection::SetPortList(const QStringList &ports)
{
    fComPort->clear();
    // An empty list leaves the box cleared, with its enabled state untouched.
    if (ports.isEmpty())
        return;
    fComPort->addItems(ports);
    fComPort->setCurrentIndex(0);
    fComPort->setEnabled(true);
}

void TPageConnection::ShowComPort(const QString &text)
{
    // Only a change is written: rewriting the text the operator is typing would move the cursor.
    if (fComPort->currentText() != text)
        fComPort->setCurrentText(text);
}

QString TPageConnection::Host() const
{
    return fHost->text();
}

void TPageConnection::SetHost(const QString &host)
{
    fHost->setText(host);
}

QString TPageConnection::Port() const
{
    return fPort->text();
}

void TPageConnection::SetPort(const QString &port)
{
    fPort->setText(port);
}

void TPageConnection::Log(const QString &line)
{
    fStatus->appendPlainText(line);
}

void TPageConnection::AppendToLastLine(const QString &text)
{
    QTextCursor cursor = fStatus->textCursor();
    // textCursor returns a copy, so the text goes after the last character with no line break and
    // without moving the visible cursor.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void TPageConnection::ClearLog()
{
    fStatus->clear();
}

void TPageConnection::ScrollLogToEnd()
{
    // Scrolling to the scroll bar's maximum shows the newest line.
    fStatus->verticalScrollBar()->setValue(fStatus->verticalScrollBar()->maximum());
}

void TPageConnection::AppendTerminal(const QString &line)
{
    fTerminal->appendPlainText(line);
}

void TPageConnection::SetTerminal(const QString &text)
{
    // Unlike AppendTerminal, this replaces the whole terminal text.
    fTerminal->setPlainText(text);
}
