#pragma once
// Stand-ins for the window side of the sequencer and the dispatcher, for tests and benchmarks
// that drive them without a window: nothing is sent, and the task bodies do nothing (but still
// run on the pool, as the window's do). TExchangeWindow itself needs no stand-in: whatever
// nobody connects to is not shown.
#include "SentenceLink.h"
#include "uMR_ExchangeIntf.h"

class NullLink : public ISentenceLink {
public:
    void SendSentence(const QString &) override {}
    bool UsbSelected() const override { return true; }
    bool SelectedLinkOpen() const override { return false; }
};

inline TLineTasks NullTasks()
{
    const auto none = [](const QString &) {};
    return {none, none, none, none, none};
}
