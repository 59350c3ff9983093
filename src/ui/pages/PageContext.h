#pragma once
// What every page needs from the window it sits in: the session's read-out state, the page-edit
// flag, the information popup, the jobs that save or re-read the page's items and the selected
// link. The window implements it once; a page's own reports (a valid MMSI, the factory reset)
// are signals of that page.
#include "uMR_ReqSet.h"

#include <QString>
#include <cstdint>

// The questions of the popup whose "Yes" the window carries out.
enum class TPageQuestion {
    InterfaceDefaults, // restore the factory routing (while the Interfaces page is shown)
    NewKey             // request a new key from the device
};

class IPageContext {
public:
    virtual ~IPageContext() = default;
    // True until the first read-out has completed, and while a save or a restore runs: the
    // replies are then read-backs, which a page shows without answering them with a save.
    virtual bool InitialScan() const = 0;
    // The window's page-edit flag (cleared by SetBusy(false)).
    virtual bool SettingsEditByUser() const = 0;
    virtual void SetSettingsEditByUser(bool value) = 0;
    // The information popup, window modal; without a title it keeps the one it had.
    virtual void ShowInformation(const QString &text) = 0;
    virtual void ShowInformationTitled(const QString &text, const QString &title) = 0;
    // Asks `question` in the popup; its "Yes" carries out `which`.
    virtual void Ask(TPageQuestion which, const QString &question) = 0;
    // A saving job on `job` (navigation locked), or a plain re-read; the first step after
    // `firstInterval` real ms.
    virtual void StartSave(TReqSet job, int32_t firstInterval) = 0;
    virtual void StartRead(TReqSet job, int32_t firstInterval) = 0;
    // Navigation, page area and status bar locked, busy spinner shown (or the reverse).
    virtual void SetBusy(bool busy) = 0;
    // The selected link is open, and a sentence body sent on it; the connection log.
    virtual bool SelectedLinkOpen() const = 0;
    virtual void SendSentence(const QString &body) = 0;
    virtual void AppendConnectionStatus(const QString &line) = 0;
};
