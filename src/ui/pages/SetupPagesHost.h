#pragma once
// What the transmitter, CPA, anchor and flash sub-pages of "Advanced Settings" need from the
// window.
#include "uMR_ScanSequencer.h"

#include <QString>

class ISetupPagesHost {
public:
    virtual ~ISetupPagesHost() = default;
    // True until the first read-out has completed.
    virtual bool InitialScan() const = 0;
    // The window's page-edit flag (cleared by SetBusy(false)).
    virtual bool SettingsEditByUser() const = 0;
    virtual void SetSettingsEditByUser(bool value) = 0;
    // The information popup, window modal; the title stays as it was when none is given.
    virtual void ShowInformation(const QString &text) = 0;
    virtual void ShowInformationTitled(const QString &text, const QString &title) = 0;
    // A saving job on these items (navigation locked), its first step after `firstInterval` ms.
    virtual void StartSetupSave(TReqSet job, int32_t firstInterval) = 0;
    // Navigation, page area and status bar locked, busy spinner shown (or the reverse).
    virtual void SetBusy(bool busy) = 0;
    // The selected link is open, and a sentence body sent on it; the connection log.
    virtual bool SelectedLinkOpen() const = 0;
    virtual void SendSentence(const QString &body) = 0;
    virtual void AppendConnectionStatus(const QString &line) = 0;
};

// Texts shared by the alarm pages.
namespace SetupText {
inline constexpr auto HardwareActive = "Hardware switch active";
inline constexpr auto HardwareRefused = "Hardware switch active!";
inline constexpr auto Active = "active";
inline constexpr auto NotActive = "not active";
} // namespace SetupText
