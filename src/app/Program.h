#pragma once
// The configuration tool's parts, built in one place: the device's settings model, the target
// store with its stand-in display, the device session and the main window over them. The ship
// list and the map are windows of their own that the program attaches after these.
#include "DetachedTargetDisplay.h"
#include "DeviceSession.h"
#include "Unit_Main.h"
#include "Unit_SVOX.h"
#include "uMR_Receive.h"

#include <memory>

class TProgram {
public:
    // `linePool`: see TDeviceSessionOptions::LinePool.
    explicit TProgram(TMainFormOptions options = {}, QThreadPool *linePool = nullptr);
    ~TProgram();

    TMainForm &Window() { return *FWindow; }
    TDeviceSession &Session() { return FSession; }
    TRxLists &Targets() { return FTargets; }
    TSVOX_Setting &Settings() { return FSettings; }

private:
    TSVOX_Setting FSettings;
    TDetachedTargetDisplay FTargetDisplay;
    TRxLists FTargets;
    TDeviceSession FSession;
    std::unique_ptr<TMainForm> FWindow;
};
