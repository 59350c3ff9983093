#pragma once
// "AIS-Transmitter" sub-page of Advanced Settings: the transmitter on or off, long-range AIS,
// and the alarm reports to the plotter. Each switch writes to the device as soon as it
// changes, whether the operator or a reply changed it.
#include "uMR_NMEA_Routing.h"

#include <QWidget>
#include <optional>

class IPageContext;
class QCheckBox;
class QLabel;
class QRecursiveMutex;
class TSVOX_Setting;

class TPageTransmitter : public QWidget {
    Q_OBJECT
public:
    TPageTransmitter(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                     QWidget *parent = nullptr);

    // Device replies.
    void ShowSilent(const TNMEA_SILENT &silent);
    void ShowSAIS(const TNMEA_SAIS &sais);
    void ShowAlarmOutput(const TNMEA_ALRM_OUTPUT &alarm);
    // A save failed: the switches show the device's last replies again, without writing.
    void ShowDeviceValues();

private:
    void SilentChanged(bool on);
    void SAISChanged(bool on);
    void AlarmChanged(bool on);

    IPageContext &FHost;
    TSVOX_Setting &FSettings;
    QRecursiveMutex &FStatusLock;
    // The device's last replies.
    std::optional<TNMEA_SILENT> FDeviceSilent;
    std::optional<TNMEA_SAIS> FDeviceSAIS;
    std::optional<TNMEA_ALRM_OUTPUT> FDeviceAlarm;
    QCheckBox *FSilentSwitch;
    QCheckBox *FSAISSwitch;
    QLabel *FSAISLabel;
    QCheckBox *FAlarmSwitch;
    QLabel *FAlarmLabel;
};
