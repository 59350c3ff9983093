#pragma once
// Routes the decoded configuration replies (the dispatcher's ReplyDecoded) to the pages that
// show them: one display per record type of TReplyRecord, chosen by std::visit, so a record
// type without a display is a compile error rather than a reply that nothing shows.
struct TReplyValue;

class IDiagStatusDisplay;
class QRecursiveMutex;
class TAdvancedPages;
class TPageBaseInput;
class TPageInterfaces;
class TPopupVerInfo;
class TSVOX_Setting;

class TPageDisplay {
public:
    TPageDisplay(TPageBaseInput &baseInput, TPageInterfaces &interfaces, TSVOX_Setting &settings,
                 QRecursiveMutex &statusLock, TAdvancedPages &advanced, IDiagStatusDisplay &lamps,
                 TPopupVerInfo &verInfo)
        : FBaseInput(baseInput), FInterfaces(interfaces), FSettings(settings), FStatusLock(statusLock),
          FAdvanced(advanced), FLamps(lamps), FVerInfo(verInfo)
    {
    }

    // A GPS reply goes into the model at once: closing the link writes it back.
    void ShowReply(const TReplyValue &reply);

private:
    TPageBaseInput &FBaseInput;
    TPageInterfaces &FInterfaces;
    TSVOX_Setting &FSettings;
    QRecursiveMutex &FStatusLock;
    TAdvancedPages &FAdvanced;
    IDiagStatusDisplay &FLamps;
    TPopupVerInfo &FVerInfo;
};
