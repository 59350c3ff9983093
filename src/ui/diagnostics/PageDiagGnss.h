#pragma once
// The GNSS tab of the Diagnostics page (TabItem_GNSS): position, speed and course from RMC,
// satellites in view and in use, dilution of precision, the satellite chart and, on a service
// tab that a mouse gesture reveals, the receiver's hardware monitor. The Show... steps run on
// the user-interface thread, queued by the line tasks.
#include "DiagLineTask.h"
#include "GsvCycle.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QTabWidget;
class TGnssMonitor;
class TSatChart;

class TPageDiagGnss : public QWidget, public IGnssDiagDisplay {
    Q_OBJECT
public:
    explicit TPageDiagGnss(QWidget *parent = nullptr);

    // Display step of RunGPSTask: the RMC values, the interference indicator dark, and a valid
    // fix keeps the own position fresh.
    void ShowGPSStep(const TNMEA_RMC &rmc);
    void ShowRMC(const TNMEA_RMC &rmc);
    void ShowSatsInUse(const TNMEA_GGA &gga) override;
    // The chart shows one bar per satellite of the last complete GSV cycle, from the first
    // cycle on; a cycle with a count or an SNR that is not a decimal integer is not shown.
    void ShowSatsInView(const TNMEA_GSV &gsv) override;
    void ShowFixAndDOP(const TNMEA_GSA &gsa) override;
    void ShowReceiverMonitor(const TNMEA_UBX_MON_HW &monhw) override;
    // True when `sat` is one of the satellite numbers of the last GSA (as text: "07" is not "7").
    bool IsActiveSat(const QString &sat) const;
    // The PC's local time, from the clock tick.
    void ShowLocalTime(const QString &time);
    // The connection went down: both chart series empty and the cycle being collected
    // forgotten; the labels keep their texts.
    void ClearChart();

signals:
    // The status bar's GNSS text: "OK" in green or "No fix" in orange.
    void GnssStatusChanged(const QString &text, const QColor &colour);
    // A valid RMC arrived.
    void ValidRMC();
    // "2D-Fix", "3D-Fix" or "No-Fix", for the Status tab's position fix.
    void FixModeChanged(const QString &mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *Value(const char *name);

    QLabel *FCOG, *FSOG, *FLat, *FLon, *FLocalTime;
    QLabel *FSatView, *FSatUse, *FPDOP, *FHDOP, *FUTC;
    QTabWidget *FTabs;
    TSatChart *FChart;
    TGnssMonitor *FMonitor;
    bool FMonitorShown = false;

    QString syGPS_Status_Sats;
    std::array<QString, 12> syGPS_Sat_active;
    QString syGPS_HDOP;
    QString syGPS_FixMode;
    TGsvCycle FGsvCycle;
};
