#pragma once
// "Anchor" sub-page of Advanced Settings: the anchor watch radius in metres (and feet) and its
// enable switch.
#include "EditedPage.h"
#include "uMR_NMEA_Codec.h"

#include <QWidget>
#include <optional>

class IPageContext;
class QLabel;
class QLineEdit;
class QPushButton;
class QRecursiveMutex;
class TAlarmSwitch;
class TDeviceStatusBar;
class TSVOX_Setting;

namespace AnchorText {
inline constexpr auto NotDigits = "Marked value should only consist of numbers!";
} // namespace AnchorText

class TPageAnchor : public QWidget, public IEditedPage {
    Q_OBJECT
public:
    TPageAnchor(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                TDeviceStatusBar &statusBar, QWidget *parent = nullptr);

    void HideSaveButton();
    // Device reply.
    void ShowAnchor(const TNMEA_ANCHOR &anchor);
    // A save failed: the page shows the device's last reply again, without writing.
    void ShowDeviceValues();

    // IEditedPage
    bool HasUnsavedEdits() const override;
    void SaveEdits() override;
    void DiscardEdits() override;

private:
    // Save shows while a value differs from the device's last reply.
    void ShowSaveForEdits();
    void RadiusTyped();
    void PanelClicked();
    void SwitchChanged();
    void SaveClick();
    void RefreshFeet();
    // The radius holds digits only; otherwise the operator is told and the field turns red.
    bool CheckRadius();
    void ShowRadiusValid(bool valid);
    // Radius and switch into the settings model, the label after them, and the saving job.
    void SaveAnchor();

    IPageContext &FHost;
    TSVOX_Setting &FSettings;
    QRecursiveMutex &FStatusLock;
    TDeviceStatusBar &FStatusBar;
    std::optional<TNMEA_ANCHOR> FDeviceAnchor;
    QLineEdit *FRadius;
    QLabel *FFeet;
    TAlarmSwitch *FSwitch;
    QPushButton *FSave;
};
