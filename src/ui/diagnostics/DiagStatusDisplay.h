#pragma once
// The display steps of the device's status lines: the lamp column, the status bar's device
// text, and the Status tab of the Diagnostics page (readings, verdicts, error and warning
// lists, the USB-power notice).
#include "DeviceStatusBar.h"
#include "DiagLineTask.h"
#include "TxAntennaVerdict.h"

#include <functional>

class TLedRow;
class TPageDiagStatus;
class TSVOX_Setting;

// The status-bar device text after a lamp report, from the text shown before it.
TDeviceStatusText NextDeviceStatus(TDeviceStatusText shown, const TNMEA_LED &led);

// True when the idle supply text of an ADC report ("<volts> V") reads 0 volts: the device runs
// from USB power alone.
bool IdleSupplyIsZero(const QString &sIdleVolt);

class TDiagStatusDisplay : public IDiagStatusDisplay {
public:
    struct TWiring {
        TLedRow &Leds;
        TDeviceStatusBar &StatusBar;
        TPageDiagStatus &Page;
        TSVOX_Setting &Settings;
        // A line for the connection log (the warning texts go there too).
        std::function<void(const QString &)> AppendConnectionStatus;
        // The window's USB_PowerOnly flag.
        std::function<void(bool)> SetUSB_PowerOnly;
        // The lamp request is answered (REQ_LED leaves the sequencer's pending items).
        std::function<void()> LedAnswered;
    };
    explicit TDiagStatusDisplay(TWiring wiring) : FWiring(std::move(wiring)) {}

    void ShowLED(const TNMEA_LED &led) override;
    void ShowSupplyStatus(const TNMEA_ADC &adc) override;
    void ShowAlarm(const TNMEA_ALR &alr) override;
    void ShowWarningText(const TNMEA_TXT &txt) override;

private:
    TWiring FWiring;
};
