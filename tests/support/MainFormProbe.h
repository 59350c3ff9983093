#pragma once
// Reaches the parts of a main window that tests and probes watch at work (the sequencer, the
// dispatcher, the USB link, the information popup) through the window's object tree, so the
// window itself hands none of them out.
#include "InfoPopup.h"
#include "ModuleDiscovery.h"
#include "TcpLink.h"
#include "Unit_Main.h"
#include "UsbLink.h"
#include "uMR_LineDispatcher.h"
#include "uMR_ScanSequencer.h"

#include <stdexcept>

class TMainFormProbe {
public:
    explicit TMainFormProbe(TMainForm &window) : FWindow(window) {}

    TScanSequencer &Sequencer() const { return Part<TScanSequencer>(); }
    TLineDispatcher &Dispatcher() const { return Part<TLineDispatcher>(); }
    TUsbLink &UsbLink() const { return Part<TUsbLink>(); }
    TTcpLink &TcpLink() const { return Part<TTcpLink>(); }
    TInfoPopup &Popup() const { return Part<TInfoPopup>(); }
    TModuleDiscovery &Discovery() const { return Part<TModuleDiscovery>(); }

private:
    // The window's only child of type T; a window built without one is a broken fixture.
    template <class T>
    T &Part() const
    {
        T *part = FWindow.findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
        if (!part)
            throw std::logic_error(T::staticMetaObject.className());
        return *part;
    }

    TMainForm &FWindow;
};
