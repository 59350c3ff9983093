/*
 * Resets the WiFi module as a timed sequence. ResetClick checks the connection and asks, Run
 * closes the link and arms a single-shot timer, and NextStep opens the port and then writes one
 * row per timeout, waiting each row's pause scaled by the timing. The page's progress, advanced by
 * ProgressTick, ends the reset through Finish whether or not all rows went out.
 */
#include "WifiModuleReset.h"

#include "PageWiFi.h"

namespace {

QString WifiCmd(const QString &lengthHex, const char *flag, const QString &text)
{
    return QStringLiteral("PMRV,SET,WIFI_CMD,") + lengthHex + QLatin1Char(',') + QLatin1String(flag) +
           QLatin1Char(',') + text;
}

} // namespace

std::vector<TWifiResetRow> WifiResetSentences(const QString &ssid, const QString &password)
{
    // The access-point command's length field counts the characters of its text: ssid Net and
    // password secret1 give 31 characters, written as 1F.
    const QString apText = QStringLiteral("at+RapWIFI=") + ssid + QStringLiteral(",wpa2_aes,") + password;
    return {
        {QStringLiteral("PMRV,SET,WIFI_NMEA,0"), 2000},
        {QStringLiteral("PMRV,SET,WIFI_CMD,03,0,+++"), 2000},
        {QStringLiteral("PMRV,SET,WIFI_CMD,03,0,+++"), 1000},
        {QStringLiteral("PMRV,SET,WIFI_CMD,03,0,+++"), 1000},
        {QStringLiteral("PMRV,SET,WIFI_CMD,0C,0,++++++++++++"), 500},
        {QStringLiteral("PMRV,SET,WIFI_CMD,03,1,at+"), 500},
        {QStringLiteral("PMRV,SET,WIFI_CMD,0C,1,at+netmode=0"), 500},
        {WifiCmd(QString::number(apText.size(), 16).toUpper(), "1", apText), 500},
        {QStringLiteral("PMRV,SET,WIFI_CMD,1A,1,at+remoteip=192.168.16.254"), 500},
        {QStringLiteral("PMRV,SET,WIFI_CMD,0E,1,at+ROperMode=1"), 500},
        {QStringLiteral("PMRV,SET,WIFI_CMD,0C,1,at+RCommit=1"), 500},
        {QStringLiteral("PMRV,SET,WIFI_CMD,0F,1,at+net_commit=1"), 500},
        {QStringLiteral("PMRV,SET,WIFI_CMD,0B,1,at+reboot=1"), 500},
        {QStringLiteral("PMRV,SET,WIFI_NMEA,1"), 500},
    };
}

TWifiModuleReset::TWifiModuleReset(TWifiSetupHost host, TPageWiFi &page, TTiming timing, QObject *parent)
    : QObject(parent), FHost(std::move(host)), FPage(page), FTiming(timing)
{
    FTimer.setSingleShot(true);
    // The module needs the full pauses; a coarse timer may end them early.
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TWifiModuleReset::NextStep);
}

void TWifiModuleReset::ResetClick()
{
    const QString title = QString::fromLatin1(WifiResetText::Title);
    // The checks run in order, so USB power alone is reported even when the port is closed; only
    // an open, externally powered port marks the reset active and asks.
    if (!FHost.UsbSelected()) {
        FHost.ShowInformation(QString::fromLatin1(WifiResetText::OverWiFi), title);
    } else if (FHost.UsbPortOpen() && !FHost.USB_PowerOnly()) {
        FHost.SetWIFI_ResetActive(true);
        FPage.SetResetProgress(0);
        FHost.ShowInformation(QString::fromLatin1(WifiResetText::Question), title);
    } else if (FHost.USB_PowerOnly()) {
        FHost.ShowInformation(QString::fromLatin1(WifiResetText::UsbPowerOnly), title);
    } else {
        FHost.ShowInformation(QString::fromLatin1(WifiResetText::NoUsb), title);
    }
}

void TWifiModuleReset::Run()
{
    // A second Yes while the reset runs starts nothing.
    if (FPage.ResetRunning())
        return;
    FHost.CloseUsbLink();
    FHost.SetBusy(true);
    FPage.ShowResetRunning(true);
    FRows = WifiResetSentences(FPage.Ssid(), FPage.Password());
    FNext = -1;
    FWriteFailed = false;
    // The first timeout opens the port rather than writing. So the port opens one PortSettle after
    // the link closed, and the first row goes out one more PortSettle later.
    FTimer.start(FTiming.Interval(PortSettle));
}

void TWifiModuleReset::NextStep()
{
    if (FNext < 0) {
        // A port that does not open fails every write below, and each failure is reported.
        FHost.OpenUsbPort();
        FNext = 0;
        FTimer.start(FTiming.Interval(PortSettle));
        return;
    }
    const TWifiResetRow &row = FRows[size_t(FNext++)];
    const int32_t pause = row.PauseAfter;
    // A failed write is reported and remembered, but the sequence goes on with the next row.
    if (!FHost.WriteUsbSentence(row.Body)) {
        FWriteFailed = true;
        FHost.ShowInformation(QString::fromLatin1(WifiResetText::WriteFailed), QString());
    }
    // No timer follows the last row, so its pause is never waited.
    if (size_t(FNext) < FRows.size())
        FTimer.start(FTiming.Interval(pause));
}

void TWifiModuleReset::ProgressTick()
{
    if (!FPage.ResetRunning())
        return;
    FHost.ShowResetting();
    // Progress climbs by one per tick from the 0 that ResetClick sets, so the reset lasts
    // ResetProgressMax plus one ticks.
    if (FPage.ResetProgress() >= TPageWiFi::ResetProgressMax)
        Finish();
    else
        FPage.SetResetProgress(FPage.ResetProgress() + 1);
}

void TWifiModuleReset::Finish()
{
    // The clock ends the reset whatever the sentences did; none may follow the reader's start.
    FTimer.stop();
    FPage.ShowResetRunning(false);
    // A port that went during the reset leaves no device to show connected, and the reset
    // did not reach the module.
    const bool portOpen = FHost.UsbPortOpen();
    if (portOpen)
        FHost.ShowConnected();
    FPage.SetModuleIp(QString());
    FHost.SetBusy(false);
    if (portOpen)
        FHost.RunUSBTask();
    else
        FHost.ShowDisconnected();
    // Success needs both an open port at the end and no failed write.
    const bool reached = portOpen && !FWriteFailed;
    FHost.ShowInformation(QString::fromLatin1(reached ? WifiResetText::Finished : WifiResetText::WriteFailed),
                          QString::fromLatin1(WifiResetText::Title));
}
