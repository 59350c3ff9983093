#pragma once
// Keeps the operator's edits from being lost without a word: entering a page re-reads it from
// the device, so a page whose values differ from the device's is left only once the operator
// has saved or discarded them. "Cancel" stays on the page.
#include "EditedPage.h"
#include "uMR_ExchangeIntf.h"

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

class QMessageBox;
class QWidget;

namespace LeaveText {
inline constexpr auto Question = "The changes on this page have not been saved to the device.";
inline constexpr auto Detail = "Save them now, or discard them and show the device's values?";
} // namespace LeaveText

class TLeaveGuard : public QObject {
    Q_OBJECT
public:
    // The question opens window-modal over `window`; `busy` tells whether the window's busy lock
    // is on (a save runs).
    TLeaveGuard(QWidget &window, std::function<bool()> busy);

    // The page shown at `pos` edits device values.
    void Register(TPagePos pos, IEditedPage &page);

    // True when the page at `from` may be left at once. Otherwise the question opens and `leave`
    // runs after "Discard", or after "Save" once the save has ended; a save the page refused
    // (a message, the MMSI repeat) keeps the page.
    bool LeaveNow(TPagePos from, std::function<void()> leave);
    // The window's busy lock went off: a move held back for a save follows once the save's
    // completion has run.
    void BusyEnded();
    // A new connection: every page with edits shows the device's values again, no held move
    // follows.
    void DiscardAll();
    // The connection has ended: no held move follows.
    void DropHeldMove();

private:
    void Answered(int button);
    IEditedPage *PageAt(TPagePos pos) const;

    std::function<bool()> FBusy;
    std::vector<std::pair<TPagePos, IEditedPage *>> FPages;
    QMessageBox *FQuestion;
    IEditedPage *FAsked = nullptr;
    std::function<void()> FLeave;     // the move the open question holds
    std::function<void()> FAfterSave; // the move that waits for the end of a save
    // Counts the drops: a move queued before one is stale.
    quint64 FDrops = 0;
};
