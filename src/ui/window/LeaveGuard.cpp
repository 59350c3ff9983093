/*
 * Asks, before a page with edits is left, whether to save or discard them, and carries out the
 * move afterwards. Register records which page sits at which position. LeaveNow either lets the
 * move go or opens the window-modal question and holds the page and the move. Answered runs on the
 * button click: it discards and moves, or saves and then moves at once or parks the move in
 * FAfterSave until BusyEnded. DropHeldMove raises FDrops, so a move that BusyEnded has already
 * queued sees the count change and does nothing.
 */
#include "LeaveGuard.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

TLeaveGuard::TLeaveGuard(QWidget &window, std::function<bool()> busy) : FBusy(std::move(busy))
{
    FQuestion = new QMessageBox(QMessageBox::Question, QStringLiteral("Unsaved changes"),
                                QString::fromLatin1(LeaveText::Question),
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window);
    FQuestion->setObjectName(QStringLiteral("Popup_UnsavedEdits"));
    FQuestion->setInformativeText(QString::fromLatin1(LeaveText::Detail));
    FQuestion->setDefaultButton(QMessageBox::Save);
    FQuestion->setWindowModality(Qt::WindowModal);
    connect(FQuestion, &QMessageBox::buttonClicked, this,
            [this](QAbstractButton *button) { Answered(FQuestion->standardButton(button)); });
}

void TLeaveGuard::Register(TPagePos pos, IEditedPage &page)
{
    FPages.emplace_back(pos, &page);
}

IEditedPage *TLeaveGuard::PageAt(TPagePos pos) const
{
    // A linear search in which the first entry with equal main page and sub index wins, so a later
    // duplicate registration is never reached.
    for (const auto &[at, page] : FPages)
        if (at.Main == pos.Main && at.Sub == pos.Sub)
            return page;
    return nullptr;
}

bool TLeaveGuard::LeaveNow(TPagePos from, std::function<void()> leave)
{
    IEditedPage *page = PageAt(from);
    // A position with no registered page, or a page with no edits, never holds a move back.
    if (!page || !page->HasUnsavedEdits())
        return true;
    FAsked = page;
    FLeave = std::move(leave);
    FQuestion->open();
    return false;
}

void TLeaveGuard::Answered(int button)
{
    // Both are taken and cleared first, so Cancel, a second answer or an answer after DropHeldMove
    // leaves nothing held and the page stays.
    IEditedPage *page = std::exchange(FAsked, nullptr);
    std::function<void()> leave = std::exchange(FLeave, {});
    if (!page || !leave)
        return;
    if (button == QMessageBox::Discard) {
        page->DiscardEdits();
        leave();
    } else if (button == QMessageBox::Save) {
        // If the save ran without the busy lock and edits still remain, the page refused it and
        // the move is dropped.
        page->SaveEdits();
        // The save runs under the busy lock; the move follows its end.
        if (FBusy())
            FAfterSave = std::move(leave);
        else if (!page->HasUnsavedEdits())
            leave();
    }
}

void TLeaveGuard::BusyEnded()
{
    if (!FAfterSave)
        return;
    // Queued: the save's completion (store command, message) runs before the next page's
    // re-read replaces the sequencer's job.
    QTimer::singleShot(0, this, [this, leave = std::exchange(FAfterSave, {}), drops = FDrops] {
        // A DropHeldMove between queuing and running has raised FDrops, so the stale move is
        // skipped.
        if (drops == FDrops)
            leave();
    });
}

void TLeaveGuard::DropHeldMove()
{
    ++FDrops;
    FAfterSave = {};
    FAsked = nullptr;
    FLeave = {};
    FQuestion->close();
}

void TLeaveGuard::DiscardAll()
{
    DropHeldMove();
    for (const auto &entry : FPages)
        if (entry.second->HasUnsavedEdits())
            entry.second->DiscardEdits();
}
