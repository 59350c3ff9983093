#include "EditedPage.h"

#include <QPushButton>

namespace EditedPage {

void ShowSave(QPushButton &save, bool edited, const std::function<void(bool)> &setEditFlag)
{
    const bool wasShown = !save.isHidden();
    save.setEnabled(edited);
    save.setVisible(edited);
    // Another page's flag is left alone: only the page whose button goes clears it.
    if (edited || wasShown)
        setEditFlag(edited);
}

} // namespace EditedPage
