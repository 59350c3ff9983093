/*
 * Sends each line the device transmitted to the installation check, or to the record of the
 * device's own replies. CheckFeedLine classifies the line once. Own transmissions go to the
 * sentence decoder, which picks the message handler. An RMC line becomes a GNSS fix. Every other
 * line goes to the diagnostic decoder, whose type picks one of the check's Add methods. Each Add
 * gets the UTC receive time and the raw line with the decoded record, so the check can cite them
 * as evidence. TCheckDevice::Add keeps only the device's replies about itself, and Config lays
 * them over a fallback configuration.
 */
#include "CheckFeed.h"

#include "uMR_AIS_OwnLine.h"
#include "uMR_NMEA_DiagLine.h"
#include "uMR_NMEA_Items.h"

#include <QStringList>

namespace {

void FeedOwn(TInstallCheck &check, const QDateTime &utc, const QString &line)
{
    const TSentDecode d = SentLine_Decode(line);
    // The decoder reports the two parts of message 24 as IDs 240 and 241. Any other message ID
    // tells the check nothing and is dropped.
    switch (d.MsgID) {
    case 18: check.AddOwn18({utc, line, d.Msg18}); break;
    case 240: check.AddOwn24A({utc, line, d.Msg24A}); break;
    case 241: check.AddOwn24B({utc, line, d.Msg24B}); break;
    default: break;
    }
}

void FeedRmc(TInstallCheck &check, const QDateTime &utc, const QString &line, const QStringList &fields)
{
    TNMEA_RMC rmc;
    // Any exception from the RMC decoder drops the line, so a malformed sentence never reaches the
    // check and never reaches the caller.
    try {
        NMEA_DecodeRMC(fields, rmc);
    } catch (...) {
        return;
    }
    check.AddRMC({utc, line, rmc});
}

} // namespace

void CheckFeedLine(TInstallCheck &check, const QDateTime &utc, const QString &line)
{
    QStringList fields;
    // Own transmissions and RMC lines return here, so they never reach the diagnostic decoder
    // below.
    switch (NMEA_Classify(line, fields)) {
    case TNMEA_Typ::nmVDO: FeedOwn(check, utc, line); return;
    case TNMEA_Typ::nmRMC: FeedRmc(check, utc, line, fields); return;
    default: break;
    }
    // The diagnostic decoder's type picks the handler. Types that are not listed fall to default
    // and are ignored.
    const TDiagClosure c = DecodeDiagLine(line);
    switch (c.NTyp) {
    case TNMEA_Typ::nmADC: check.AddSupply({utc, line, c._Diag_ADC}); break;
    case TNMEA_Typ::nmLED: check.AddLamps({utc, line, c._Diag_LED}); break;
    case TNMEA_Typ::nmALR: check.AddAlarm({utc, line, c._Diag_ALR}); break;
    case TNMEA_Typ::nmTXT: check.AddText({utc, line, c._Diag_TXT}); break;
    case TNMEA_Typ::nmGSA: check.AddFix({utc, line, c._Diag_GSA}); break;
    case TNMEA_Typ::nmGGA: check.AddSatsInUse({utc, line, c._Diag_GGA}); break;
    case TNMEA_Typ::nmUBX_MON_HW: check.AddMonitor({utc, line, c._Diag_UBX_MON_HW}); break;
    default: break;
    }
}

void TCheckDevice::Add(const QString &line)
{
    QStringList fields;
    const TNMEA_Typ typ = NMEA_Classify(line, fields);
    // Only the five reply types are decoded. A later reply of the same kind overwrites the earlier
    // one in its field below.
    if (typ != TNMEA_Typ::nmVER && typ != TNMEA_Typ::nmMMSI && typ != TNMEA_Typ::nmSSD &&
        typ != TNMEA_Typ::nmVSD && typ != TNMEA_Typ::nmSIL)
        return;
    TReplyRecord record;
    // A reply that fails to decode leaves the stored values as they were.
    try {
        record = NMEA_DecodeReply(typ, fields);
    } catch (...) {
        return;
    }
    if (const auto *v = std::get_if<TNMEA_VER>(&record))
        Version = *v;
    else if (const auto *m = std::get_if<TNMEA_MMSI>(&record))
        MMSI = *m;
    else if (const auto *s = std::get_if<TNMEA_SSD>(&record))
        SSD = *s;
    else if (const auto *t = std::get_if<TNMEA_VSD>(&record))
        VSD = *t;
    else if (const auto *silent = std::get_if<TNMEA_SILENT>(&record))
        Silent = *silent;
}

TCheckConfig TCheckDevice::Config(const TCheckConfig &fallback) const
{
    TCheckConfig c = fallback;
    // Each reported reply overrides only its own fields. For example, if only MMSI was reported,
    // the name, call sign, antenna, ship type and silent setting stay as in the fallback.
    if (MMSI)
        c.MMSI = MMSI->sMMSI;
    if (SSD) {
        c.Name = SSD->Name;
        c.CallSign = SSD->CallSign;
        c.Antenna = SSD->GPS_AntPos;
    }
    if (VSD)
        c.ShipType = VSD->ShipType;
    if (Silent)
        c.SilentBySetting = Silent->SWenabled;
    return c;
}
