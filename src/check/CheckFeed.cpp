#include "CheckFeed.h"

#include "InstallCheck.h"
#include "uMR_AIS_OwnLine.h"
#include "uMR_NMEA_DiagLine.h"

#include <QStringList>

namespace {

void FeedOwn(TInstallCheck &check, const QDateTime &utc, const QString &line)
{
    const TSentDecode d = SentLine_Decode(line);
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
    switch (NMEA_Classify(line, fields)) {
    case TNMEA_Typ::nmVDO: FeedOwn(check, utc, line); return;
    case TNMEA_Typ::nmRMC: FeedRmc(check, utc, line, fields); return;
    default: break;
    }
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

std::optional<TNMEA_VER> CheckIdentityOf(const QString &line)
{
    QStringList fields;
    if (NMEA_Classify(line, fields) != TNMEA_Typ::nmVER)
        return std::nullopt;
    TNMEA_VER ver;
    try {
        NMEA_DecodeVER(fields, ver);
    } catch (...) {
        return std::nullopt;
    }
    return ver;
}
