#include "AdvancedPages.h"

#include "LeaveGuard.h"
#include "PageAnchor.h"
#include "PageCPA.h"
#include "PageFlash.h"
#include "PageSetup.h"
#include "PageTransmitter.h"
#include "uMR_NMEA_Items.h"

TAdvancedPages::TAdvancedPages(ISetupPagesHost &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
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

bool TAdvancedPages::ShowReply(const TReplyValue &reply)
{
    const TReplyRecord &r = reply.Record;
    if (const auto *silent = std::get_if<TNMEA_SILENT>(&r))
        FTransmitter->ShowSilent(*silent);
    else if (const auto *sais = std::get_if<TNMEA_SAIS>(&r))
        FTransmitter->ShowSAIS(*sais);
    else if (const auto *alarm = std::get_if<TNMEA_ALRM_OUTPUT>(&r))
        FTransmitter->ShowAlarmOutput(*alarm);
    else if (const auto *cpa = std::get_if<TNMEA_CPA>(&r))
        FCPA->ShowCPA(*cpa);
    else if (const auto *anchor = std::get_if<TNMEA_ANCHOR>(&r))
        FAnchor->ShowAnchor(*anchor);
    else if (const auto *sd = std::get_if<TNMEA_SD_CARD>(&r))
        FFlash->ShowStorage(*sd);
    else if (const auto *logging = std::get_if<TNMEA_LOGGING>(&r))
        FFlash->ShowLogging(*logging);
    else
        return false;
    return true;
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
    guard.Register({TMainPage::Setup, int32_t(TSetupPage::CPA)}, *FCPA);
    guard.Register({TMainPage::Setup, int32_t(TSetupPage::Anchor)}, *FAnchor);
}

void TAdvancedPages::PageEntered(TPagePos page, const QString &baseInputMMSI)
{
    if (page.Main == TMainPage::Setup && page.Sub == int32_t(TSetupPage::Flash))
        FFlash->EnableModeChoice(baseInputMMSI != QLatin1String("000000000"));
}
