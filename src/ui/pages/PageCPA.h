#pragma once
// "CPA" sub-page of Advanced Settings: the collision warning's time and distance limits and
// its enable switch. The device keeps the distance in hundredths of a nautical mile; the page
// shows metres.
#include "EditedPage.h"
#include "uMR_NMEA_Codec.h"

#include <QWidget>
#include <optional>

class IPageContext;
class QLineEdit;
class QPushButton;
class QRecursiveMutex;
class TAlarmSwitch;
class TDeviceStatusBar;
class TSVOX_Setting;

namespace CpaText {
inline constexpr auto HardwareRefused =
    "Hardware switch active!\r\nYou cannot disable CPA while the Hardware "
    "switch is set.";
inline constexpr auto CpaNotNumber = "CPA [meters] must be a number of meters, such as 500 or 277.80.";
inline constexpr auto TcpaNotNumber = "tCPA [min] must be a whole number of minutes, such as 10.";
} // namespace CpaText

class TPageCPA : public QWidget, public IEditedPage {
    Q_OBJECT
public:
    TPageCPA(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
             TDeviceStatusBar &statusBar, QWidget *parent = nullptr);

    void HideSaveButton();
    // Device reply.
    void ShowCPA(const TNMEA_CPA &cpa);
    // A save failed: the page shows the device's last reply again, without writing.
    void ShowDeviceValues();

    // IEditedPage
    bool HasUnsavedEdits() const override;
    void SaveEdits() override;
    void DiscardEdits() override;

private:
    // Save shows while a value differs from the device's last reply.
    void ShowSaveForEdits();
    void ValuesTyped();
    void PanelClicked();
    void SwitchChanged();
    void SaveClick();
    // Copies the fields and the switch into the settings model; false (with a message naming
    // the field) when a field does not hold what it accepts.
    bool ApplyValues();
    void SaveCPA();

    IPageContext &FHost;
    TSVOX_Setting &FSettings;
    QRecursiveMutex &FStatusLock;
    TDeviceStatusBar &FStatusBar;
    std::optional<TNMEA_CPA> FDeviceCPA;
    QLineEdit *FTcpa;
    QLineEdit *FCpa;
    TAlarmSwitch *FSwitch;
    QPushButton *FSave;
};
