#pragma once
// "Flash Memory" sub-page of Advanced Settings: whether the device's flash is used by the
// device for logging or offered to the PC as a drive, the logging switch, and formatting the
// flash. A format is only sent in logging mode; in drive mode "Format" first switches the
// device back to logging mode and asks its question once that save has succeeded (the popup
// turns the save's end message into the question).
#include "uMR_NMEA_Routing.h"

#include <QWidget>
#include <optional>

class IPageContext;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QRecursiveMutex;
class TSVOX_Setting;
struct TConfirmFlags;

namespace FlashText {
inline constexpr auto FormatQuestion =
    "WARNING: Formatting will result in loss of alle data, including manuel, "
    "logfiles and drivers! Proceed to format the SD card?";
inline constexpr auto NotConnected = "Cannot format. You are not connected!";
inline constexpr auto FormatDone = "Programming successful.";
inline constexpr auto FormatDoneTitle = "Information";
inline constexpr auto FormatBody = "PMRV,SET,SD,FORMAT";
} // namespace FlashText

class TPageFlash : public QWidget {
    Q_OBJECT
public:
    TPageFlash(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock, TConfirmFlags &flags,
               QWidget *parent = nullptr);

    // Device replies.
    void ShowStorage(const TNMEA_SD_CARD &sd);
    void ShowLogging(const TNMEA_LOGGING &logging);
    // A save failed: the page shows the device's last replies again, without writing.
    void ShowDeviceValues();
    // Entering the sub-page: the mode can be chosen only for a device with an MMSI.
    void EnableModeChoice(bool enabled);

    // "Format" confirmed: the command goes out and the progress runs.
    void SendFormat();
    // One clock tick: the progress advances, and ends with the completion message.
    void FormatProgressTick();
    // A format is running: the window must not close.
    bool IsFormattingSDCard() const { return FIsFormattingSDCard; }

private:
    void LoggingChanged(bool on);
    void ModeChanged();
    void FormatClick();
    void SetFormatting(bool active);
    void HighlightMode(TNMEA_SD_STATUS status);

    IPageContext &FHost;
    TSVOX_Setting &FSettings;
    QRecursiveMutex &FStatusLock;
    TConfirmFlags &FFlags;
    TNMEA_SD_STATUS FStatus = TNMEA_SD_STATUS::SD_LOG;
    std::optional<TNMEA_SD_CARD> FDeviceSD;
    std::optional<TNMEA_LOGGING> FDeviceLogging;
    // Drive mode was chosen on this page in this run: from then on every mode change is saved.
    bool FStorageModeChosen = false;
    bool FIsFormattingSDCard = false;

    QLabel *FLogTitle;
    QLabel *FStorageTitle;
    QRadioButton *FLogMode;
    QRadioButton *FStorageMode;
    QCheckBox *FLogging;
    QLabel *FLogActive;
    QPushButton *FFormat;
    QLabel *FNote;
    QProgressBar *FProgress;
};
