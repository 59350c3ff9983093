#pragma once
// Routes the decoded configuration replies (the dispatcher's ReplyDecoded) to the pages that
// show them. Replies for pages that do not exist yet are dropped here.
struct TReplyValue;

class QRecursiveMutex;
class TPageBaseInput;
class TSVOX_Setting;

class TPageDisplay {
public:
    TPageDisplay(TPageBaseInput &baseInput, TSVOX_Setting &settings, QRecursiveMutex &statusLock)
        : FBaseInput(baseInput), FSettings(settings), FStatusLock(statusLock)
    {
    }

    // A GPS reply goes into the model at once: closing the link writes it back.
    void ShowReply(const TReplyValue &reply);

private:
    TPageBaseInput &FBaseInput;
    TSVOX_Setting &FSettings;
    QRecursiveMutex &FStatusLock;
};
