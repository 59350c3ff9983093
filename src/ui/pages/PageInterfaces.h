#pragma once
// "Interfaces" (the first sub-page of Advanced Settings): how the transponder routes data
// between its ports, the baud rates of its three NMEA 0183 ports and its two AIS distance
// filters. Filled from the device's replies, edited by clicking cells and choosing list
// entries, written back through the settings model with a save job of the sequencer.
#include "EditedPage.h"
#include "PageContext.h"
#include "uMR_NMEA_Items.h"

#include <QWidget>

class QComboBox;
class QModelIndex;
class QPushButton;
class QRecursiveMutex;
class QTableView;
class TRoutingGridModel;
class TSVOX_Setting;

// What the page needs from the window.
namespace InterfacesText {
inline constexpr auto DefaultsQuestion =
    "Do you really want to reset all Interface settings to factory state?";
} // namespace InterfacesText

class TPageInterfaces : public QWidget, public IEditedPage {
    Q_OBJECT
public:
    // `device` is the window's copy of the device's last reported state (syInterf_SVOX); the
    // page keeps its routing, GPS and filter records there.
    TPageInterfaces(IPageContext &host, TSVOX_Setting &settings, TNMEA_SVOX_Interface &device,
                    QRecursiveMutex &statusLock, QWidget *parent = nullptr);

    // Fills the two distance-filter lists from the settings model (once, at start).
    void FillFilterLists();
    void HideSaveButton();

    // Device replies: a routing record of type nmNMEA1, nmNMEA2, nmMUX, nmUSB, nmWIFI_CONF or
    // nmAIS_CONF; the GNSS output; the distance filters.
    void ShowOutput(TNMEA_Typ typ, const TNMEA_OUTPUT &out);
    void ShowGps(const TNMEA_GPS_OUTPUT &gps);
    void ShowDistanceFilter(const TNMEA_DFILT &filter);

    // Operator actions.
    void CellClick(const QModelIndex &index);
    void Button_SetupInterfaces_SaveClick();
    void Button1Click();
    // "Yes" to the Default question: the factory routing, saved at once.
    void RestoreDefaults();

    // IEditedPage
    bool HasUnsavedEdits() const override;
    void SaveEdits() override;
    void DiscardEdits() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Whether a static report may create a target before its first position report.
    void Msg5BeforeMsg1Changed(bool allow);

private:
    // Save shows while the grid or a list differs from the device's last replies.
    void EditedByUser();
    // Filters and grid into the settings model, then the saving job.
    // The factory reset writes its filter entries as they are; a save keeps untouched filters.
    void WriteAndSave(bool keepUntouchedFilters);

    IPageContext &FHost;
    TSVOX_Setting &FSettings;
    TNMEA_SVOX_Interface &FDevice;
    QRecursiveMutex &FStatusLock;

    TRoutingGridModel *FModel;
    TRoutingGridModel *FDeviceGrid; // the cells as the device's replies set them
    QTableView *FGrid;
    QComboBox *FFilterNMEA;
    QComboBox *FFilterOther;
    QComboBox *FBaud[3];
    QPushButton *FSave;
    QPushButton *FDefault;
};
