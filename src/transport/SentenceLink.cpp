#include "SentenceLink.h"

#include "UsbLink.h"

// The WiFi link writes here once it is built; until then nothing goes out with WiFi selected.
void TSelectedLink::SendSentence(const QString &body)
{
    if (FChoice == TLinkChoice::Usb)
        FUsb.WriteSentence(body);
}

bool TSelectedLink::SelectedLinkOpen() const
{
    return FChoice == TLinkChoice::Usb && FUsb.IsOpen();
}
