/*
 * Turns each decoded reply into a call on the page or panel that shows its record. ShowReply
 * visits reply.Record with one lambda per record type, and the lambdas reach the pages through the
 * references held by TPageDisplay. The GPS output case is the only one that writes the shared
 * settings model, and it does so under the status lock.
 */
#include "PageDisplay.h"

#include "AdvancedPages.h"
#include "DiagLineTask.h"
#include "PageAnchor.h"
#include "PageBaseInput.h"
#include "PageCPA.h"
#include "PageFlash.h"
#include "PageInterfaces.h"
#include "PageTransmitter.h"
#include "PageVersion.h"
#include "Unit_SVOX.h"
#include "uMR_NMEA_Items.h"
#include "uMR_SettingWire.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <variant>

namespace {

// The overload set of a visit: one call operator per record type.
template <typename... Shows>
struct TShowEach : Shows... {
    using Shows::operator()...;
};

} // namespace

// The lambdas capture by reference, so reply and its NTyp are read during the visit itself; an
// empty record (monostate) is ignored.
void TPageDisplay::ShowReply(const TReplyValue &reply)
{
    // One display per record type of a reply: a type without one does not compile.
    std::visit(TShowEach{
                   [](std::monostate) {}, // nothing decoded
                   [&](const TNMEA_SSD &ssd) { FBaseInput.ShowStaticData(ssd); },
                   [&](const TNMEA_VSD &vsd) { FBaseInput.ShowVesselType(vsd); },
                   [&](const TNMEA_MMSI &mmsi) { FBaseInput.ShowMMSI(mmsi); },
                   [&](const TNMEA_VER &ver) { FVerInfo.ShowVersion(ver); },
                   [&](const TNMEA_PRODDATE &date) { FVerInfo.ShowProductionDate(date); },
                   [&](const TNMEA_KEY &key) { FVerInfo.ShowKey(key); },
                   [&](const TNMEA_CPA &cpa) { FAdvanced.CPA().ShowCPA(cpa); },
                   [&](const TNMEA_ANCHOR &anchor) { FAdvanced.Anchor().ShowAnchor(anchor); },
                   [&](const TNMEA_LED &led) { FLamps.ShowLED(led); },
                   [&](const TNMEA_GPS_OUTPUT &gps) {
                       // The recursive mutex guards FSettings, which the pages also write under
                       // the same lock. It is held through the page update too and released when
                       // the lambda returns.
                       QMutexLocker lock(&FStatusLock);
                       FSettings.SetGPS_Output(ToModel(gps));
                       FInterfaces.ShowGps(gps);
                   },
                   // The six routing items share the record: the type tells the port.
                   [&](const TNMEA_OUTPUT &out) { FInterfaces.ShowOutput(reply.NTyp, out); },
                   [&](const TNMEA_DFILT &filter) { FInterfaces.ShowDistanceFilter(filter); },
                   [&](const TNMEA_ALRM_OUTPUT &alarm) { FAdvanced.Transmitter().ShowAlarmOutput(alarm); },
                   [&](const TNMEA_SILENT &silent) { FAdvanced.Transmitter().ShowSilent(silent); },
                   [&](const TNMEA_SAIS &sais) { FAdvanced.Transmitter().ShowSAIS(sais); },
                   [&](const TNMEA_SD_CARD &sd) { FAdvanced.Flash().ShowStorage(sd); },
                   [&](const TNMEA_LOGGING &logging) { FAdvanced.Flash().ShowLogging(logging); },
               },
               reply.Record);
}
