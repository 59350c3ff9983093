#pragma once
// The version popup (Popup_Ver_Info): what the device reported about itself, the launch of the
// firmware updater and, once the maker has authorised it, the factory reset. Its two views
// share one frame: the version values, or the key and PIN entry with its help text.
#include <QDialog>

class IPageContext;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRecursiveMutex;
class TSVOX_Setting;
struct TNMEA_KEY;
struct TNMEA_PRODDATE;
struct TNMEA_VER;

class TPopupVerInfo : public QDialog {
    Q_OBJECT
public:
    static constexpr auto Title = "Marivo Version- Info";

    // `updaterFolder`: where the firmware updater lies (the running program's folder).
    TPopupVerInfo(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                  const QString &updaterFolder, QWidget *parent);

    // "Info/Update": the version view, with the "Factory Reset" button when a device is connected.
    void OpenInfo(bool connected);
    // The end of the first read-out: the reset view goes, the "Factory Reset" button stays.
    void ShowResetButton();

    // Display steps of the VER, PRODDATE and KEY replies.
    void ShowVersion(const TNMEA_VER &ver);
    void ShowProductionDate(const TNMEA_PRODDATE &date);
    void ShowKey(const TNMEA_KEY &key);

    // The key between sessions (the state file).
    QString KeyText() const;
    void SetKeyText(const QString &key);

signals:
    // "Reset" with the right PIN: the factory command with the PIN now in the settings model.
    void FactoryResetRequested();
    // Before the updater takes the USB port: close it when it is open (no closing sentences).
    void UsbPortReleaseRequested();
    // The WiFi module's default network name and password for the reported serial number.
    void WifiDefaultsChanged(const QString &networkName, const QString &password);
    // "About": the program's version and the licences of its data.
    void AboutClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildVersionView();
    void BuildResetView();
    void Button_InfoOnResetClick();
    void Button_Info_GetKeyClick();
    void Button_Info_FactoryResetClick();
    void Button_Info_UpdateClick();
    void Button_Info_OKClick();

    IPageContext &FHost;
    TSVOX_Setting &FSettings;
    QRecursiveMutex &FStatusLock;
    QString FUpdaterFolder;
    QWidget *FVerData = nullptr;
    QWidget *FResetView = nullptr;
    QWidget *FOnReset = nullptr;
    QPlainTextEdit *FHelp = nullptr;
    QLabel *FFw = nullptr;
    QLabel *FHw = nullptr;
    QLabel *FMfd = nullptr;
    // The production date as the device sent it: what OK copies (the label shows it as a date).
    QString FProductionDate;
    QLabel *FModel = nullptr;
    QLabel *FSerial = nullptr;
    QLineEdit *FKey = nullptr;
    QLineEdit *FPin = nullptr;
};
