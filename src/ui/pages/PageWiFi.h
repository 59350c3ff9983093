#pragma once
// "WiFi" sub-page of Advanced Settings: the router setup and module reset buttons, the kind of
// WiFi connection the module has (set by the tool from the module's address, never by the
// operator), and what the tool knows of the module: address, port, network name and password.
// While the device runs from USB power alone a notice covers the page.
#include <QString>
#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

enum class TWiFiConnectionType { ConnectedToPC, ConnectedToHotspot, NotConnected };

// The kind of connection a module found at `ip` has: none without an address, the module's
// own access point when the address lies in its network 192.168.16.x, a hotspot otherwise.
TWiFiConnectionType WiFiConnectionTypeFor(const QString &ip);

class TPageWiFi : public QWidget {
    Q_OBJECT
public:
    static constexpr int ResetProgressMax = 60;

    explicit TPageWiFi(QWidget *parent = nullptr);

    // The module's address (Edit_SetupWifi_IP); setting it updates the connection type.
    QString ModuleIp() const;
    void SetModuleIp(const QString &ip);
    // The WiFi port of the Connection page.
    void SetPort(const QString &port);
    // The module's default network name and password (Edit_SetupWifi_SSID, Edit_SetupWifi_PW).
    QString Ssid() const;
    QString Password() const;
    void SetWifiDefaults(const QString &ssid, const QString &password);
    // The connection type buttons follow the address shown.
    void ShowConnectionType();
    // The USB-power notice over the page.
    void SetUSB_PowerOnly(bool value);

    // The module reset's progress: while it runs the Reset button gives way to the bar.
    bool ResetRunning() const;
    void ShowResetRunning(bool running);
    int ResetProgress() const;
    void SetResetProgress(int value);

signals:
    void RouterSetupClicked();
    void ResetClicked();
    void RescanClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *BuildRouterGroup();
    QWidget *BuildResetGroup();
    QWidget *BuildTypeGroup();
    QWidget *BuildInfoGroup();
    void BuildUsbPowerPanel();

    QPushButton *FRouter = nullptr;
    QPushButton *FReset = nullptr;
    QProgressBar *FProgress = nullptr;
    QButtonGroup *FTypes = nullptr;
    QRadioButton *FTypePC = nullptr;
    QRadioButton *FTypeRouter = nullptr;
    QRadioButton *FTypeNone = nullptr;
    QLineEdit *FIp = nullptr;
    QLineEdit *FPort = nullptr;
    QLineEdit *FSsid = nullptr;
    QLineEdit *FPassword = nullptr;
    QPushButton *FRescan = nullptr;
    QWidget *FUsbPower = nullptr;
};
