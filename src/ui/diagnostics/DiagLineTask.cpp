/*
 * Decodes a diagnostics line on the calling pool thread, then routes the decoded record by
 * sentence type to the status display or the GNSS display on the user-interface thread.
 */
#include "DiagLineTask.h"

#include <QMetaObject>
#include <QObject>

void TDiagLineTask::Run(const QString &line) const
{
    if (line.isEmpty())
        return;
    // The decoded closure is moved into the lambda, so Run returns without waiting and the queued
    // Show runs in FUi's thread.
    QMetaObject::invokeMethod(
        &FUi, [this, closure = DecodeDiagLine(line)] { Show(closure); }, Qt::QueuedConnection);
}

void TDiagLineTask::Show(const TDiagClosure &c) const
{
    switch (c.NTyp) {
    case TNMEA_Typ::nmALR: FStatus.ShowAlarm(c._Diag_ALR); break;
    case TNMEA_Typ::nmTXT: FStatus.ShowWarningText(c._Diag_TXT); break;
    case TNMEA_Typ::nmADC: FStatus.ShowSupplyStatus(c._Diag_ADC); break;
    case TNMEA_Typ::nmLED: FStatus.ShowLED(c._Diag_LED); break;
    default: break;
    }
    // GNSS sentence types reach this point after the first switch ignores them; with no GNSS
    // display they are dropped.
    if (!FGnss)
        return;
    switch (c.NTyp) {
    case TNMEA_Typ::nmGGA: FGnss->ShowSatsInUse(c._Diag_GGA); break;
    case TNMEA_Typ::nmGSV: FGnss->ShowSatsInView(c._Diag_GSV); break;
    case TNMEA_Typ::nmGSA: FGnss->ShowFixAndDOP(c._Diag_GSA); break;
    case TNMEA_Typ::nmUBX_MON_HW: FGnss->ShowReceiverMonitor(c._Diag_UBX_MON_HW); break;
    default: break;
    }
}
