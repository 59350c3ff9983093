#pragma once
// Routes the decoded configuration replies to the pages that show them. Replies for pages
// that do not exist yet are dropped here.
#include "uMR_ExchangeIntf.h"

class IDiagStatusDisplay;
class QRecursiveMutex;
class TPageBaseInput;
class TSVOX_Setting;

class TPageDisplay : public IDisplaySink {
public:
    TPageDisplay(TPageBaseInput &baseInput, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                 IDiagStatusDisplay &lamps)
        : FBaseInput(baseInput), FSettings(settings), FStatusLock(statusLock), FLamps(lamps)
    {
    }

    // A GPS reply goes into the model at once: closing the link writes it back.
    void ShowReply(const TReplyValue &reply) override;

private:
    TPageBaseInput &FBaseInput;
    TSVOX_Setting &FSettings;
    QRecursiveMutex &FStatusLock;
    IDiagStatusDisplay &FLamps;
};
