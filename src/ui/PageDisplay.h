#pragma once
// Routes the decoded configuration replies to the pages that show them. Replies for pages
// that do not exist yet are dropped here.
#include "uMR_ExchangeIntf.h"

class QRecursiveMutex;
class TPageBaseInput;
class TSVOX_Setting;

class TPageDisplay : public IDisplaySink {
public:
    TPageDisplay(TPageBaseInput &baseInput, TSVOX_Setting &settings, QRecursiveMutex &statusLock)
        : fBaseInput(baseInput), fSettings(settings), fStatusLock(statusLock)
    {
    }

    void ShowLED(const TNMEA_LED &) override {}
    // Keeps the device's GNSS output in the model at once: closing the link writes it back.
    void ShowGPSOutput(const TNMEA_GPS_OUTPUT &gps) override;
    void ShowStaticData(const TNMEA_SSD &ssd) override;
    void ShowVesselType(const TNMEA_VSD &vsd) override;
    void ShowMMSI(const TNMEA_MMSI &mmsi) override;
    void ShowVersion(const TNMEA_VER &) override {}
    void ShowProductionDate(const TNMEA_PRODDATE &) override {}
    void ShowKey(const TNMEA_KEY &) override {}
    void ShowCPA(const TNMEA_CPA &) override {}
    void ShowAnchor(const TNMEA_ANCHOR &) override {}
    void ShowNMEA1Output(const TNMEA_OUTPUT &) override {}
    void ShowNMEA2Output(const TNMEA_OUTPUT &) override {}
    void ShowNMEA3Output(const TNMEA_OUTPUT &) override {}
    void ShowUSBOutput(const TNMEA_OUTPUT &) override {}
    void ShowWIFIOutput(const TNMEA_OUTPUT &) override {}
    void ShowAISOutput(const TNMEA_OUTPUT &) override {}
    void ShowDistFilter(const TNMEA_DFILT &) override {}
    void ShowAlarmOutput(const TNMEA_ALRM_OUTPUT &) override {}
    void ShowSilent(const TNMEA_SILENT &) override {}
    void ShowSAIS(const TNMEA_SAIS &) override {}
    void ShowSDCard(const TNMEA_SD_CARD &) override {}
    void ShowLogging(const TNMEA_LOGGING &) override {}

private:
    TPageBaseInput &fBaseInput;
    TSVOX_Setting &fSettings;
    QRecursiveMutex &fStatusLock;
};
