#pragma once
// The transmitter, CPA, anchor and flash sub-pages of "Advanced Settings": created into their
// frames, handed out to show the device's replies (TPageDisplay), told when they are entered.
#include "uMR_ExchangeIntf.h"

#include <QString>

class ISetupPagesHost;
class QRecursiveMutex;
class TDeviceStatusBar;
class TLeaveGuard;
class TPageAnchor;
class TPageCPA;
class TPageFlash;
class TPageSetup;
class TPageTransmitter;
class TSVOX_Setting;
struct TConfirmFlags;

class TAdvancedPages {
public:
    TAdvancedPages(ISetupPagesHost &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                   TDeviceStatusBar &statusBar, TConfirmFlags &flags, TPageSetup &setup);

    // The page shown has changed (after the first read-out): the flash page's mode can be
    // chosen only when the Basic Setup page holds a real MMSI.
    void PageEntered(TPagePos page, const QString &baseInputMMSI);
    // A save failed: the pages show the device's last replies again.
    void ShowDeviceValues();
    // The pages whose values wait for a Save button, at their sub-pages.
    void RegisterEditedPages(TLeaveGuard &guard);

    TPageTransmitter &Transmitter() { return *FTransmitter; }
    TPageCPA &CPA() { return *FCPA; }
    TPageAnchor &Anchor() { return *FAnchor; }
    TPageFlash &Flash() { return *FFlash; }

private:
    TPageTransmitter *FTransmitter;
    TPageCPA *FCPA;
    TPageAnchor *FAnchor;
    TPageFlash *FFlash;
};
