#pragma once
// A page whose values the operator edits and writes to the device with its Save button. Its
// edits count only where a value differs from what the device last reported: the Save button
// shows for such a difference and goes when the value is edited back, and the window asks
// before a page with such a difference is left.
#include <functional>

class QPushButton;

class IEditedPage {
public:
    virtual ~IEditedPage() = default;
    // A value on the page differs from the device's last reported one.
    virtual bool HasUnsavedEdits() const = 0;
    // What the page's Save button does.
    virtual void SaveEdits() = 0;
    // The page shows the device's last reported values again.
    virtual void DiscardEdits() = 0;
};

namespace EditedPage {

// Shows `save` (enabled) while `edited`, hides (and disables) it otherwise, and keeps the
// window's page-edit flag with it: set while the button shows, cleared when it goes.
void ShowSave(QPushButton &save, bool edited, const std::function<void(bool)> &setEditFlag);

} // namespace EditedPage
