/*
 * Creates the four advanced sub-pages, places them into the setup page's frames, and keeps
 * pointers to them to forward the window's calls.
 */
#include "AdvancedPages.h"

#include "LeaveGuard.h"
#include "PageAnchor.h"
#include "PageCPA.h"
#include "PageFlash.h"
#include "PageSetup.h"
#include "PageTransmitter.h"

TAdvancedPages::TAdvancedPages(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                               TDeviceStatusBar &statusBar, TConfirmFlags &flags, TPageSetup &setup)
{
    FTransmitter = new TPageTransmitter(host, settings, statusLock);
    FCPA = new TPageCPA(host, settings, statusLock, statusBar);
    FAnchor = new TPageAnchor(host, settings, statusLock, statusBar);
    FFlash = new TPageFlash(host, settings, statusLock, flags);
    // The sub-page frames own the pages from here on.
    setup.Place(TSetupPage::Transmitter, FTransmitter);
    setup.Place(TSetupPage::CPA, FCPA);
    setup.Place(TSetupPage::Anchor, FAnchor);
    setup.Place(TSetupPage::Flash, FFlash);
}

void TAdvancedPages::ShowDeviceValues()
{
    FTransmitter->ShowDeviceValues();
    FCPA->ShowDeviceValues();
    FAnchor->ShowDeviceValues();
    FFlash->ShowDeviceValues();
}

void TAdvancedPages::RegisterEditedPages(TLeaveGuard &guard)
{
    // Only the CPA and anchor pages are registered, so leaving the transmitter or flash page is
    // not checked by the guard.
    guard.Register({TMainPage::Setup, int32_t(TSetupPage::CPA)}, *FCPA);
    guard.Register({TMainPage::Setup, int32_t(TSetupPage::Anchor)}, *FAnchor);
}

void TAdvancedPages::PageEntered(TPagePos page, const QString &baseInputMMSI)
{
    // Only entering the flash sub-page matters here; its mode choice opens for any Basic Setup
    // MMSI other than nine zeros.
    if (page.Main == TMainPage::Setup && page.Sub == int32_t(TSetupPage::Flash))
        FFlash->EnableModeChoice(baseInputMMSI != QLatin1String("000000000"));
}
