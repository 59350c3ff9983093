#pragma once
// The link the configuration dialogue writes on: whichever of the USB and the WiFi link the
// operator selected. The request sequencer and the line dispatcher see only ISentenceLink;
// the window tells TSelectedLink which link is selected whenever the choice changes.
#include <QString>

class TDeviceLink;

class ISentenceLink {
public:
    virtual ~ISentenceLink() = default;
    // Frames the body ("$" + body + "*hh") and writes it on the selected link with its line end.
    // Nothing is sent when the selected link is not open; write errors are swallowed. The line
    // must leave at once (flush): the callers pause the thread between sentences.
    virtual void SendSentence(const QString &body) = 0;
    // True when USB is the selected link, false for WiFi.
    virtual bool UsbSelected() const = 0;
    // True when the selected link is open (serial port open, TCP client connected).
    virtual bool SelectedLinkOpen() const = 0;
};

// The links the operator chooses between on the connection page.
enum class TLinkChoice { Usb, WiFi };

class TSelectedLink : public ISentenceLink {
public:
    TSelectedLink(TDeviceLink &usb, TDeviceLink &wifi) : FUsb(usb), FWifi(wifi) {}

    void Select(TLinkChoice choice) { FChoice = choice; }

    void SendSentence(const QString &body) override;
    bool UsbSelected() const override { return FChoice == TLinkChoice::Usb; }
    bool SelectedLinkOpen() const override;

private:
    // The link the choice names.
    TDeviceLink &Selected() const { return FChoice == TLinkChoice::Usb ? FUsb : FWifi; }

    TDeviceLink &FUsb;
    TDeviceLink &FWifi;
    // USB until told otherwise, as the connection page starts.
    TLinkChoice FChoice = TLinkChoice::Usb;
};
