#pragma once
// The handler of the diagnostics lines (lamps, readings, alarms, texts, GNSS status): decodes a
// line on a pool thread and hands the record to its display step on the user-interface thread.
#include "uMR_NMEA_DiagLine.h"

class QObject;

// Display steps of the Status tab, on the user-interface thread.
class IDiagStatusDisplay {
public:
    virtual ~IDiagStatusDisplay() = default;
    virtual void ShowLED(const TNMEA_LED &led) = 0;
    virtual void ShowSupplyStatus(const TNMEA_ADC &adc) = 0;
    virtual void ShowAlarm(const TNMEA_ALR &alr) = 0;
    virtual void ShowWarningText(const TNMEA_TXT &txt) = 0;
};

// Display steps of the GNSS tab, on the user-interface thread.
class IGnssDiagDisplay {
public:
    virtual ~IGnssDiagDisplay() = default;
    virtual void ShowSatsInUse(const TNMEA_GGA &gga) = 0;
    virtual void ShowSatsInView(const TNMEA_GSV &gsv) = 0;
    virtual void ShowFixAndDOP(const TNMEA_GSA &gsa) = 0;
    virtual void ShowReceiverMonitor(const TNMEA_UBX_MON_HW &monhw) = 0;
};

class TDiagLineTask {
public:
    // Display steps are queued to `ui` (they are dropped when it is gone). Without a GNSS
    // display the GNSS lines are shown nowhere.
    TDiagLineTask(QObject &ui, IDiagStatusDisplay &status, IGnssDiagDisplay *gnss = nullptr)
        : FUi(ui), FStatus(status), FGnss(gnss)
    {
    }

    // The task body, on a pool thread: decodes the line and queues its display step without
    // waiting for it. An empty line queues nothing.
    void Run(const QString &line) const;
    // The display step for one closure, on the user-interface thread.
    void Show(const TDiagClosure &closure) const;

private:
    QObject &FUi;
    IDiagStatusDisplay &FStatus;
    IGnssDiagDisplay *FGnss;
};
