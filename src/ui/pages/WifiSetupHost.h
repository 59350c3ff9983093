#pragma once
// What the router setup and the WiFi module reset need from the window, as functions the
// window fills in when it wires them.
#include <QString>
#include <functional>

struct TWifiSetupHost {
    // USB is the link selected on the Connection page.
    std::function<bool()> UsbSelected;
    // The serial port is open (by the link or by a reset flow).
    std::function<bool()> UsbPortOpen;
    // The device runs from USB power alone; its WiFi module is off.
    std::function<bool()> USB_PowerOnly;
    // The information popup; an empty title leaves the title as it is.
    std::function<void(const QString &text, const QString &title)> ShowInformation;
    // Starts a module search; a module found is shown on the WiFi page.
    std::function<void()> FindIPwithUDP;

    // The reset's confirmation is pending or the reset runs: opening the port then starts no
    // reader and no read-out, and the window keeps its connection display and stays open.
    std::function<void(bool)> SetWIFI_ResetActive;
    // Closes the USB link as a click on the connect switch does, closing sentences included.
    std::function<void()> CloseUsbLink;
    std::function<void(bool)> SetBusy;
    // The port alone, for the reset's sentences: no reader, no read-out.
    std::function<bool()> OpenUsbPort;
    // Frames the body, appends CR LF and writes it on the port; false when it did not go out.
    std::function<bool(const QString &body)> WriteUsbSentence;
    // The status bar's connection text: "Resetting..." while the reset runs, "Connected" after.
    std::function<void()> ShowResetting;
    std::function<void()> ShowConnected;
    // The port went during the reset: the window shows the device gone.
    std::function<void()> ShowDisconnected;
    // Starts the USB reader again on the open port.
    std::function<void()> RunUSBTask;
};
