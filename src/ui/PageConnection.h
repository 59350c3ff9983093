#pragma once
// The Connection page (MainTab_Connection): the choice between USB and WiFi, the port box, the
// WiFi host and port, the connect switch and the two connection logs.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TPageConnection : public QWidget {
    Q_OBJECT
public:
    explicit TPageConnection(QWidget *parent = nullptr);

    QRadioButton *SelectUSB() const { return fSelectUSB; }
    QRadioButton *SelectWiFi() const { return fSelectWiFi; }
    QGroupBox *GroupUSB() const { return fGroupUSB; }
    QGroupBox *GroupWiFi() const { return fGroupWiFi; }
    QComboBox *ComPort() const { return fComPort; }
    QPushButton *RefreshButton() const { return fRefresh; }
    QLineEdit *HostEdit() const { return fHost; }
    QLineEdit *PortEdit() const { return fPort; }
    QCheckBox *ConnectSwitch() const { return fSwitch; }
    QLabel *ConnectLabel() const { return fConnectLabel; }
    QWidget *ConnectionSketch() const { return fSketch; }
    QPlainTextEdit *StatusMemo() const { return fStatus; }
    QPlainTextEdit *TerminalMemo() const { return fTerminal; }

    bool UsbSelected() const;
    // Enables the group of the selected link and disables the other.
    void EnableSelectedGroup();
    // Fills the port box; with entries the first is selected and the box enabled.
    void SetPortList(const QStringList &ports);

    void Log(const QString &line);
    void AppendToLastLine(const QString &text);
    void ClearLog();
    void ScrollLogToEnd();
    void AppendTerminal(const QString &line);
    void SetTerminal(const QString &text);

signals:
    // A click on the transparent area over the connect switch.
    void ConnectClicked();
    void RefreshClicked();
    // The operator chose or typed another port.
    void PortChosen(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:

    QRadioButton *fSelectUSB;
    QRadioButton *fSelectWiFi;
    QGroupBox *fGroupUSB;
    QGroupBox *fGroupWiFi;
    QComboBox *fComPort;
    QPushButton *fRefresh;
    QLineEdit *fHost;
    QLineEdit *fPort;
    QCheckBox *fSwitch;
    QPushButton *fConnectArea;
    QLabel *fConnectLabel;
    QWidget *fSketch;
    QPlainTextEdit *fStatus;
    QPlainTextEdit *fTerminal;
};
