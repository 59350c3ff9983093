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
    void ShowReply(const TReplyValue &) override { ++Shown; }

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
