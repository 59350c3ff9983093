/*
 * Decodes RMC lines on a pool thread and stores the own-ship position under the store's lock. It
 * then queues the record to the GNSS tab on the page's thread.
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
    QMetaObject::invokeMethod(
        &page, [&page, show, record = std::move(record)] { (page.*show)(record); }, Qt::QueuedConnection);
}
} // namespace

void TGnssLineTask::RunGPSTask(const QString &line)
{
    if (line.isEmpty())
        return;
    QStringList fields;
    // Every sentence other than RMC is ignored here.
    if (NMEA_Classify(line, fields) != TNMEA_Typ::nmRMC)
        return;
    TNMEA_RMC rmc;
    try {
        NMEA_DecodeRMC(fields, rmc);
        // One lock covers both the info box and the position, so readers under that lock see them
        // change together.
        QMutexLocker lock(&FStore.CriticalSect_ShipList());
        FInfoBox.SetRMC(rmc);
        FStore.SetOwnPosition(TGeoCoord{rmc.iLat, rmc.iLon, rmc.COG, rmc.SOG});
    } catch (...) {
        return;
    }
    // The record is moved into the queued step after the lock has been released.
    Queue(FPage, &TPageDiagGnss::ShowGPSStep, std::move(rmc));
}
