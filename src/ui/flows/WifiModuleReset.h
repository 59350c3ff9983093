#pragma once
// The WiFi module reset ("Reset" on the WiFi page): after the operator's "Yes" the USB link is
// closed, the port opened bare, and the AT commands that put the module back to its factory
// state are tunnelled through the device, each with the pause the module needs. A step machine
// on the UI thread's event loop, so the window keeps painting; the clock ends the reset.
#include "Timing.h"
#include "WifiSetupHost.h"

#include <QObject>
#include <QTimer>
#include <vector>

class TPageWiFi;

namespace WifiResetText {
inline constexpr auto Title = "Information";
inline constexpr auto OverWiFi =
    "WiFi Reset is not possible when connected by WiFi. Please connect through USB!";
inline constexpr auto UsbPowerOnly =
    "WiFi Reset is not possible when only powered by USB. Please connect DC power source!";
inline constexpr auto NoUsb = "Process failed. Please check USB connection!";
inline constexpr auto Question = "Do you really want to reset the WiFi Module?";
inline constexpr auto WriteFailed = "Process failed! Please check your connection";
inline constexpr auto Finished = "WiFi Reset successfully finished!";
} // namespace WifiResetText

// One sentence body of the reset and the pause after it (real ms).
struct TWifiResetRow {
    QString Body;
    int32_t PauseAfter;
};

// The reset's sentence bodies in order. The network name and password go into the command
// that sets the module's access point; its length field takes as many hex digits as needed.
std::vector<TWifiResetRow> WifiResetSentences(const QString &ssid, const QString &password);

class TWifiModuleReset : public QObject {
    Q_OBJECT
public:
    // Real milliseconds, scaled through the window's timing: before the port opens, and
    // between the open and the first sentence.
    static constexpr int32_t PortSettle = 2000;

    TWifiModuleReset(TWifiSetupHost host, TPageWiFi &page, TTiming timing, QObject *parent = nullptr);

    // "Reset": refuses with a popup, or asks the operator (the popup's "Yes" runs the reset).
    void ResetClick();
    // The operator said "Yes": the link closes and the sentences go out.
    void Run();
    // One clock tick while the reset's progress is shown: the progress advances, and at its
    // end the window shows the device connected again and its reader runs.
    void ProgressTick();

private:
    void NextStep();
    void Finish();

    TWifiSetupHost FHost;
    TPageWiFi &FPage;
    TTiming FTiming;
    QTimer FTimer;
    std::vector<TWifiResetRow> FRows;
    // -1: the port is still to be opened; otherwise the next row to write.
    int FNext = -1;
    bool FWriteFailed = false;
};
