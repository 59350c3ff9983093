/*
 * Forwards both calls to whichever link the current choice names.
 */
#include "SentenceLink.h"

#include "DeviceLink.h"

void TSelectedLink::SendSentence(const QString &body)
{
    Selected().WriteSentence(body);
}

bool TSelectedLink::SelectedLinkOpen() const
{
    return Selected().IsOpen();
}
