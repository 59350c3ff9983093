/*
 * Decodes NMEA lines on pool threads and hands the decoded records to the GNSS diagnostics page by
 * queued calls, so the page is touched only on its own thread. RMC also updates the shared info
 * box and the own position under the store's ship-list lock.
 */
#include "GnssLineTask.h"

#include "PageDiagGnss.h"
#include "uMR_NMEA_InfoBox.h"
#include "uMR_NMEA_Status.h"
#include "uMR_Receive.h"

#include <QMetaObject>
#include <QMutexLocker>

namespace {
// Queues `show(record)` onto the page's thread; dropped with the page.
template <class TRecord>
void Queue(TPageDiagGnss &page, void (TPageDiagGnss::*show)(const TRecord &), TRecord record)
{
    // With the page as context object, the lambda runs in the page's thread; the record is moved
    // into the lambda and lives until it runs.
    QMetaObject::invokeMethod(
        &page, [&page, show, record = std::move(record)] { (page.*show)(record); }, Qt::QueuedConnection);
}
} // namespace

void TGnssLineTask::RunGPSTask(const QString &line)
{
    if (line.isEmpty())
        return;
    QStringList fields;
    if (NMEA_Classify(line, fields) != TNMEA_Typ::nmRMC)
        return;
    TNMEA_RMC rmc;
    try {
        NMEA_DecodeRMC(fields, rmc);
        // The lock sits inside the try, so a decode exception leaves before locking and queues
        // nothing; the page gets the record only after the store is updated.
        QMutexLocker lock(&FStore.CriticalSect_ShipList());
        FInfoBox.SetRMC(rmc);
        FStore.SetOwnPosition(TGeoCoord{rmc.iLat, rmc.iLon, rmc.COG, rmc.SOG});
    } catch (...) {
        return;
    }
    Queue(FPage, &TPageDiagGnss::ShowGPSStep, std::move(rmc));
}

void TGnssLineTask::RunGnssStatus(const QString &line)
{
    QStringList fields;
    try {
        switch (NMEA_Classify(line, fields)) {
        case TNMEA_Typ::nmGGA: {
            TNMEA_GGA gga;
            NMEA_DecodeGGA(fields, gga.SatInUse);
            Queue(FPage, &TPageDiagGnss::ShowSatsInUse, std::move(gga));
            break;
        }
        case TNMEA_Typ::nmGSV: {
            TNMEA_GSV gsv;
            NMEA_DecodeGSV(fields, gsv);
            Queue(FPage, &TPageDiagGnss::ShowSatsInView, std::move(gsv));
            break;
        }
        case TNMEA_Typ::nmGSA: {
            TNMEA_GSA gsa;
            NMEA_DecodeGSA(fields, gsa);
            Queue(FPage, &TPageDiagGnss::ShowFixAndDOP, std::move(gsa));
            break;
        }
        case TNMEA_Typ::nmUBX_MON_HW: {
            TNMEA_UBX_MON_HW monhw;
            NMEA_DecodeMONHW(fields, monhw);
            Queue(FPage, &TPageDiagGnss::ShowReceiverMonitor, std::move(monhw));
            break;
        }
        default: break;
        }
    } catch (...) {
        // A line that does not decode shows nothing.
    }
}
