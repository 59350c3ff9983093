#pragma once
// Stand-ins for the window side of the sequencer and the dispatcher, for tests and benchmarks
// that drive them without a window: nothing is sent, shown or started.
#include "uMR_ExchangeIntf.h"

class NullLink : public ISentenceLink {
public:
    void SendSentence(const QString &) override {}
    bool UsbSelected() const override { return true; }
    bool SelectedLinkOpen() const override { return false; }
};

class NullWindow : public IExchangeWindow {
public:
    void ShowConnectionState(TConnectionState) override {}
    void SetBusy(bool) override {}
    void ShowInformation(const QString &) override {}
    void AppendConnectionStatus(const QString &) override {}
    void AppendConnectionStatusText(const QString &) override {}
    void AppendConnectionTerminal(const QString &) override {}
    void HandleConnectUSB(bool) override {}
    TPagePos CurrentPage() const override { return Page; }
    bool PRVX_Connected() const override { return Connected; }
    void ShowDeviceValues() override {}

    TPagePos Page{};
    bool Connected = false;
};

// Counts the display steps it is given.
class CountingSink : public IDisplaySink {
public:
    void ShowLED(const TNMEA_LED &) override { ++Shown; }
    void ShowGPSOutput(const TNMEA_GPS_OUTPUT &) override { ++Shown; }
    void ShowStaticData(const TNMEA_SSD &) override { ++Shown; }
    void ShowVesselType(const TNMEA_VSD &) override { ++Shown; }
    void ShowMMSI(const TNMEA_MMSI &) override { ++Shown; }
    void ShowVersion(const TNMEA_VER &) override { ++Shown; }
    void ShowProductionDate(const TNMEA_PRODDATE &) override { ++Shown; }
    void ShowKey(const TNMEA_KEY &) override { ++Shown; }
    void ShowCPA(const TNMEA_CPA &) override { ++Shown; }
    void ShowAnchor(const TNMEA_ANCHOR &) override { ++Shown; }
    void ShowNMEA1Output(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowNMEA2Output(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowNMEA3Output(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowUSBOutput(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowWIFIOutput(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowAISOutput(const TNMEA_OUTPUT &) override { ++Shown; }
    void ShowDistFilter(const TNMEA_DFILT &) override { ++Shown; }
    void ShowAlarmOutput(const TNMEA_ALRM_OUTPUT &) override { ++Shown; }
    void ShowSilent(const TNMEA_SILENT &) override { ++Shown; }
    void ShowSAIS(const TNMEA_SAIS &) override { ++Shown; }
    void ShowSDCard(const TNMEA_SD_CARD &) override { ++Shown; }
    void ShowLogging(const TNMEA_LOGGING &) override { ++Shown; }

    int64_t Shown = 0;
};

class NullTasks : public ILineTasks {
public:
    void RunDiagTask(const QString &) override {}
    void RunGPSTask(const QString &) override {}
    void RunSentTask(const QString &) override {}
    void RunReceivedTask_Single(const QString &) override {}
    void RunReceivedTask_Multi(const QString &) override {}
};
