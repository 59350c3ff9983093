#pragma once
// The router setup ("Execute" on the WiFi page): binds the transponder's WiFi module to the
// operator's hotspot. The outside program Marivo_WiFi, shipped next to this program, is started
// with the address of the module's network list while the help window shows the steps; when it
// ends the module is searched again and the help closes. Without the program the module's page
// opens in the system's browser instead, and the help stays.
#include "WifiSetupHost.h"

#include <QObject>
#include <QProcess>
#include <QUrl>

class TForm_WiFi_Help;
class TPageWiFi;

namespace RouterSetupText {
inline constexpr auto Title = "Information";
inline constexpr auto UsbPowerOnly =
    "WiFi Reset is not possible when only powered by USB. Please connect DC power source!";
inline constexpr auto NoUsb = "Please connect to the Marivo through USB!";
inline constexpr auto NoModule =
    "Marivo WiFi not found! Please check if your PC is connected to the Marivo WiFi properly.";
inline constexpr auto NotLoopback =
    "The router setup page of the Marivo WiFi is not opened in loopback mode:";
inline constexpr auto NotOpened = "The router setup page of the Marivo WiFi could not be opened:";
} // namespace RouterSetupText

class TRouterSetup : public QObject {
    Q_OBJECT
public:
    static constexpr auto ProgramName = "Marivo_WiFi";

    // `programFolder`: where Marivo_WiFi lies (the running program's folder). `loopback`: only
    // a loopback address may be opened in the browser.
    TRouterSetup(TWifiSetupHost host, TPageWiFi &page, TForm_WiFi_Help &help, QString programFolder,
                 bool loopback, QObject *parent = nullptr);
    ~TRouterSetup() override;

    // "Execute": refuses with a popup, or starts the setup. While the program runs another
    // click only brings the help back.
    void Execute();

private:
    void ShowHelp();
    void StartProgram(const QUrl &url);
    void ProgramEnded();
    // The fallback without the program.
    void OpenInBrowser(const QUrl &url);

    TWifiSetupHost FHost;
    TPageWiFi &FPage;
    TForm_WiFi_Help &FHelp;
    QString FProgramFolder;
    bool FLoopback;
    QProcess FProgram;
    QUrl FUrl;
};
