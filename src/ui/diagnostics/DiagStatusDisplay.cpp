/*
 * Applies each decoded status record to the lamp row, the status bar and the Status tab through
 * the wiring given at construction. The lamp report is the busiest path: it sets the lamps, the
 * warning and error flags in the settings, and the status-bar text. It also shortens the error or
 * warning lists whose lamp is off. The supply report reads the error flag that the last lamp
 * report stored, so its verdict follows the lamps.
 */
#include "DiagStatusDisplay.h"

#include "LedRow.h"
#include "PageDiagStatus.h"
#include "Unit_SVOX.h"
#include "uMR_ExchangeIntf.h"
#include "uMR_Types.h"

namespace {
// The alarm code of the antenna's standing-wave ratio.
const QString kVswrAlarm = QStringLiteral("002");
} // namespace

TDeviceStatusText NextDeviceStatus(TDeviceStatusText s, const TNMEA_LED &led)
{
    // Clearing "All OK" first means that a report with no lamp lit leaves the text empty rather
    // than still claiming all is well; other texts stay until a lamp overrides them.
    if (s.Text == QLatin1String("All OK"))
        s.Text.clear();
    // The precedence is error, then warning, then silent, then OK. For example, warning and silent
    // together give "WARNING!" in the warning colour, with the hint set.
    if (led.LED_Error) {
        s.Colour = ColorError;
        s.Text = QStringLiteral("ERROR!");
    }
    if (led.LED_Warning) {
        if (!led.LED_Error)
            s.Text = QStringLiteral("WARNING!");
        s.Colour = ColorWarning;
    }
    if (led.LED_Silent) {
        if (!led.LED_Error && !led.LED_Warning) {
            s.Text = QStringLiteral("Rx-Only");
            s.Colour = ColorGood;
        }
        // The hint is set whenever the silent lamp is on and is never cleared here.
        s.Hint = QStringLiteral("no AIS Transmissions");
    }
    if (led.LED_OK && !led.LED_Error && !led.LED_Warning && !led.LED_Silent) {
        s.Colour = ColorGood;
        s.Text = QStringLiteral("All OK");
    }
    return s;
}

bool IdleSupplyIsZero(const QString &sIdleVolt)
{
    // Chopping two characters strips the " V" unit, so "0 V" becomes "0" and gives true; a text
    // shorter than two characters is chopped entirely.
    const std::optional<int32_t> volts =
        NMEA_ParseInt(QStringView(sIdleVolt).chopped(std::min<qsizetype>(2, sIdleVolt.size())));
    return volts && *volts == 0;
}

void TDiagStatusDisplay::ShowLED(const TNMEA_LED &led)
{
    TLedRow &leds = FWiring.Leds;
    TPageDiagStatus &page = FWiring.Page;
    TSVOX_Setting &settings = FWiring.Settings;

    leds.SetLamp(TLedRow::OK, led.LED_OK);
    leds.SetLamp(TLedRow::Warning, led.LED_Warning);
    settings.SetWarningActive(led.LED_Warning);
    // Entries are only shortened, not removed, so they go within two ticks unless the device
    // reports them again.
    if (!led.LED_Warning)
        page.ExpireAll(TPageDiagStatus::TList::Warnings);
    leds.SetLamp(TLedRow::Error, led.LED_Error);
    settings.SetErrorActive(led.LED_Error);
    if (!led.LED_Error)
        page.ExpireAll(TPageDiagStatus::TList::Errors);
    leds.SetLamp(TLedRow::SRM, led.LED_SRM);
    leds.SetLamp(TLedRow::RXOnly, led.LED_Silent);
    leds.SetLamp(TLedRow::RX, led.LED_Rx);
    if (led.LED_Rx)
        page.SetReceiver(QStringLiteral("OK"));
    leds.SetLamp(TLedRow::TX, led.LED_Tx);
    leds.SetLamp(TLedRow::Alert, led.LED_CPA);

    // The new text is derived from the text currently shown, which keeps the hint and clears "All
    // OK" as computed above.
    FWiring.StatusBar.SetDeviceStatus(NextDeviceStatus(FWiring.StatusBar.DeviceStatus(), led));
    // The request is marked answered only after every display step above has run.
    FWiring.LedAnswered();
}

void TDiagStatusDisplay::ShowSupplyStatus(const TNMEA_ADC &adc)
{
    TPageDiagStatus &page = FWiring.Page;
    const bool usbPowerOnly = IdleSupplyIsZero(adc.sIdleVolt);
    page.ShowUsbPowerNotice(usbPowerOnly);
    FWiring.SetUSB_PowerOnly(usbPowerOnly);
    page.SetSupply(adc.sIdleVolt, adc.sTxVolt);
    page.SetServiceReadings(adc.sPwrFw, adc.sPwrRev, adc.sTemperature);
    // With no verdict, the transmitter and antenna texts keep their previous values.
    if (const auto verdict = TxAntennaVerdict(adc.PwrFw, adc.PwrRev, FWiring.Settings.ErrorActive())) {
        page.SetTransmitter(verdict->Transmitter);
        page.SetAntenna(verdict->Antenna);
    }
}

void TDiagStatusDisplay::ShowAlarm(const TNMEA_ALR &alr)
{
    TPageDiagStatus &page = FWiring.Page;
    // "V" clears an alarm and "A" raises it; any other state changes nothing.
    if (alr.Zustand == QLatin1String("V")) {
        if (alr.ID == kVswrAlarm)
            page.SetVSWR(QStringLiteral("OK"));
        page.Expire(TPageDiagStatus::TList::Errors, alr.ID);
    } else if (alr.Zustand == QLatin1String("A")) {
        if (alr.ID == kVswrAlarm)
            page.SetVSWR(QStringLiteral("Fail"));
        page.Raise(TPageDiagStatus::TList::Errors, alr.ID, alr.Text0);
    }
}

void TDiagStatusDisplay::ShowWarningText(const TNMEA_TXT &txt)
{
    FWiring.AppendConnectionStatus(txt.Text0);
    FWiring.Page.Raise(TPageDiagStatus::TList::Warnings, txt.ID, txt.Text0);
}
