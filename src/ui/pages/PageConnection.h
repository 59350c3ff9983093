#pragma once
// The Connection page (MainTab_Connection): the choice between USB and WiFi, the port box, the
// WiFi host and port, the connect switch and the two connection logs. The window tells it the
// connection state and reads the operator's choices as values; the widgets stay inside.
#include "uMR_ExchangeIntf.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TPageConnection : public QWidget {
    Q_OBJECT
public:
    explicit TPageConnection(QWidget *parent = nullptr);

    // The page's part of the connection display: switch and label, which link controls can be
    // changed, and the sketch or the log.
    void ShowState(TConnectionState state);
    // True from "Connecting..." until "Disconnected": a click then disconnects.
    bool SwitchOn() const;

    bool UsbSelected() const;
    // Enables the group of the selected link and disables the other.
    void EnableSelectedGroup();
    // Fills the port box; with entries the box is enabled. A device path the operator typed
    // (text that is no entry of the old list) stays in the box, otherwise `preferred` (an
    // entry or a device path) is shown, or the first entry when it is empty. Returns the port
    // now shown (empty when there is none).
    QString SetPortList(const QStringList &ports, const QString &preferred = {});
    // Shows the chosen port in the port box: a listed port or a typed device path.
    void ShowComPort(const QString &text);
    // The port the box shows.
    QString ComPort() const;

    // The WiFi host and port fields (Edit_Connection_IP, Edit_Connection_Port).
    QString Host() const;
    void SetHost(const QString &host);
    QString Port() const;
    void SetPort(const QString &port);

    void Log(const QString &line);
    void AppendToLastLine(const QString &text);
    void ClearLog();
    void ScrollLogToEnd();
    // The log in view in place of the connection sketch, scrolled to its end: a session that
    // ended without the operator asking says why there.
    void ShowLog();
    void AppendTerminal(const QString &line);
    void SetTerminal(const QString &text);
    // A control of its own at the right end of the connect switch's row.
    void AddToConnectRow(QWidget *widget);

signals:
    // A click on the transparent area over the connect switch or on its label, or Space on
    // the area.
    void ConnectClicked();
    void RefreshClicked();
    // The operator chose or typed another port.
    void PortChosen(const QString &text);
    // The operator selected the USB link (true) or the WiFi link (false).
    void UsbChosen(bool usb);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRadioButton *FSelectUSB;
    QRadioButton *FSelectWiFi;
    QGroupBox *FGroupUSB;
    QGroupBox *FGroupWiFi;
    QComboBox *FComPort;
    QPushButton *FRefresh;
    QLineEdit *FHost;
    QLineEdit *FPort;
    QCheckBox *FSwitch;
    QPushButton *FConnectArea;
    QLabel *FConnectLabel;
    QHBoxLayout *FConnectRow;
    QWidget *FSketch;
    QPlainTextEdit *FStatus;
    QPlainTextEdit *FTerminal;
    // Terminal lines waiting for the next refresh: a burst of lines is drawn once, not line by
    // line, so the replies behind it are not held up by the drawing.
    QStringList FTerminalPending;
    QTimer FTerminalRefresh;
    // While a link is connecting or connected its choice, port and host stay as they are.
    TConnectionState FState = TConnectionState::csDisconnected;
};
