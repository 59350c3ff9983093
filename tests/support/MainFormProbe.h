#pragma once
// The parts of a whole program that tests and probes watch at work (the sequencer, the
// dispatcher, the links, the module search, the information popup), reached through the session
// and the window that hand them out.
#include "InfoPopup.h"
#include "ModuleDiscovery.h"
#include "Program.h"
#include "TcpLink.h"
#include "UsbLink.h"
#include "uMR_LineDispatcher.h"
#include "uMR_ScanSequencer.h"

class TMainFormProbe {
public:
    explicit TMainFormProbe(TProgram &program) : FProgram(program) {}

    TDeviceSession &Session() const { return FProgram.Session(); }
    TScanSequencer &Sequencer() const { return Session().Sequencer(); }
    TLineDispatcher &Dispatcher() const { return Session().Dispatcher(); }
    TUsbLink &UsbLink() const { return Session().Usb(); }
    TTcpLink &TcpLink() const { return Session().Wifi(); }
    TModuleDiscovery &Discovery() const { return Session().Discovery(); }
    TInfoPopup &Popup() const { return FProgram.Window().Popup(); }

private:
    TProgram &FProgram;
};
