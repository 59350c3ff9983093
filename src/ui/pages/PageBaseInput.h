#pragma once
// "Basic Setup" (MainTab_BaseInput): MMSI, ship name, call sign, vessel type and the position
// of the GNSS antenna. Filled from the device's replies; validates the operator's entries,
// writes them into the settings model and asks the sequencer to save and read back. The MMSI
// can be entered only while the device has none, and must then be typed twice.
#include "EditedPage.h"
#include "PageContext.h"
#include "uMR_NMEA_Codec.h"

#include <QDialog>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRecursiveMutex;
class TSVOX_Setting;

// What the page needs from the window.
namespace BaseInputText {
inline constexpr auto MmsiDigits = "MMSI must consist of 9 numbers!";
inline constexpr auto MmsiInvalid = "Invalid MMSI, please enter valid MMSI!";
inline constexpr auto MmsiMismatch = "Entered MMSI do not Match";
inline constexpr auto DimFigures = "Dimensions must be figures!";
inline constexpr auto DimRange = "Dimensions must be in the right range!";
inline constexpr auto NoVesselType = "Please select a vessel type before saving!";
inline constexpr auto MmsiNote = "Note: the MMSI can be written to the device only once. Enter the "
                                 "MMSI assigned to this vessel; a wrong number cannot be corrected "
                                 "here afterwards.";
} // namespace BaseInputText

// The repeat popup (Popup_BaseInput_RepeatMMSI).
class TRepeatMMSIPopup : public QDialog {
    Q_OBJECT
public:
    explicit TRepeatMMSIPopup(QWidget *parent);
    // Opens it window-modal with an empty field.
    void OpenEmpty();
    // The MMSI as repeated.
    QString Text() const;

signals:
    void OkClicked();
    void CancelClicked();

private:
    QLineEdit *FEdit;
};

class TPageBaseInput : public QWidget, public IEditedPage {
    Q_OBJECT
public:
    TPageBaseInput(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                   QWidget *parent = nullptr);

    // Fills the vessel-type list from the settings model (once, at start).
    void FillVesselTypes();
    void HideSaveButton();

    // Device replies.
    void ShowStaticData(const TNMEA_SSD &ssd);
    void ShowVesselType(const TNMEA_VSD &vsd);
    void ShowMMSI(const TNMEA_MMSI &mmsi);
    // A save failed: the page and the settings model go back to what the device last reported.
    void ShowDeviceValues();

    bool MMSI_Editable() const { return FMMSI_Editable; }
    // The MMSI field as it stands (typed or received).
    QString MMSI() const;

    // Operator actions.
    void Button_BaseInput_SaveClick();
    void RepeatMMSI_OkClick();
    void RepeatMMSI_CancelClick();
    // Copies the page into the settings model; false (with a message) when it cannot.
    bool ApplyToModel();

    // IEditedPage
    bool HasUnsavedEdits() const override;
    void SaveEdits() override;
    void DiscardEdits() override { ShowDeviceValues(); }

signals:
    // The status page's "Valid MMSI" value: "OK" or "Not OK".
    void ValidMMSIChanged(const QString &value);

private:
    void EditedByUser();
    // Save shows while a value differs from the device's (not during the first read-out).
    void ShowSaveForEdits();
    // The list entry of a device's ship type; -1 when none has it.
    int VesselTypeIndex(int32_t shipType) const;
    // Empty when the text can travel in the static-data sentence; else the message to show.

    IPageContext &FHost;
    TSVOX_Setting &FSettings;
    QRecursiveMutex &FStatusLock;
    bool FMMSI_Editable = false;
    // The device's last replies, for going back after a failed save.
    std::optional<TNMEA_SSD> FDeviceSSD;
    std::optional<TNMEA_VSD> FDeviceVSD;
    std::optional<TNMEA_MMSI> FDeviceMMSI;

    QLineEdit *FMMSI;
    QLineEdit *FShipName;
    QLineEdit *FCallSign;
    QComboBox *FVesselType;
    QLineEdit *FA;
    QLineEdit *FB;
    QLineEdit *FC;
    QLineEdit *FD;
    QPushButton *FSave;
    QLabel *FMMSINote;
    TRepeatMMSIPopup *FRepeat;
};
