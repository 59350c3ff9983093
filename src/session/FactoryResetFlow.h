#pragma once
// Sends the factory command and lets the device reboot: a few timed steps on the session thread's
// event loop, so the window keeps painting through the pauses the device needs. Over USB the
// link is closed, the port opened bare (no reader, no read-out), the sentence written and the
// port closed; over WiFi the sentence goes on the open connection, which is then closed.
#include "Timing.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

class ISentenceLink;

class IFactoryResetHost {
public:
    virtual ~IFactoryResetHost() = default;
    // While set, opening the USB port starts no reader and no read-out.
    virtual void SetFactoryResetActive(bool value) = 0;
    virtual void SetBusy(bool busy) = 0;
    // Switches the selected link off without closing sentences.
    virtual void SwitchSelectedLinkOff() = 0;
    // The USB port alone, for the one sentence.
    virtual bool OpenUsbPort() = 0;
    virtual void CloseUsbPort() = 0;
    virtual void ShowDisconnected() = 0;
};

class TFactoryResetFlow : public QObject {
    Q_OBJECT
public:
    // Real milliseconds, scaled through the window's timing.
    static constexpr int32_t LinkSettle = 2000; // after the link went, before the port opens
    static constexpr int32_t PortGap = 200;     // around the sentence on the bare port
    static constexpr int32_t Reboot = 1000;     // before the window shows the device gone

    TFactoryResetFlow(IFactoryResetHost &host, ISentenceLink &link, TTiming timing,
                      QObject *parent = nullptr);

    bool Running() const { return !FSteps.empty(); }
    // Sends "$PMRV,SET,FACTORY,<pin>*hh" on the selected link; ignored while one runs.
    void Start(const QString &pin);

signals:
    void Finished();

private:
    struct TStep {
        int32_t PauseBefore; // real ms
        std::function<void()> Action;
    };
    void RunNext();

    IFactoryResetHost &FHost;
    ISentenceLink &FLink;
    TTiming FTiming;
    QTimer FTimer;
    std::vector<TStep> FSteps;
    size_t FStep = 0;
};
