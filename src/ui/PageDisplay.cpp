#include "PageDisplay.h"

#include "PageBaseInput.h"
#include "Unit_SVOX.h"
#include "uMR_NMEA_Routing.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

namespace {
TSVOX_GPS_Sentences ToModel(TNMEA_GPS_SENTENCE s)
{
    switch (s) {
    case TNMEA_GPS_SENTENCE::gpsOUT_RMC: return TSVOX_GPS_Sentences::gpsRMC;
    case TNMEA_GPS_SENTENCE::gpsOUT_RMC_GLL_GGS: return TSVOX_GPS_Sentences::gpsNorm;
    case TNMEA_GPS_SENTENCE::gpsOUT_ALL: return TSVOX_GPS_Sentences::gpsAll;
    default: return TSVOX_GPS_Sentences::gpsNone;
    }
}
} // namespace

TSVOX_GPS_OUTPUT GpsOutputToModel(const TNMEA_GPS_OUTPUT &gps)
{
    TSVOX_GPS_OUTPUT out;
    out.toNMEA_1 = ToModel(gps.toNMEA_1);
    out.toNMEA_2 = ToModel(gps.toNMEA_2);
    out.toNMEA_3 = ToModel(gps.toNMEA_3);
    out.toUSB = ToModel(gps.toUSB);
    out.toWiFi = ToModel(gps.toWIFI);
    out.toN2K = ToModel(gps.toN2K);
    out.toLAN = ToModel(gps.toLAN);
    return out;
}

void TPageDisplay::ShowGPSOutput(const TNMEA_GPS_OUTPUT &gps)
{
    QMutexLocker lock(&fStatusLock);
    fSettings.SetGPS_Output(GpsOutputToModel(gps));
}

void TPageDisplay::ShowStaticData(const TNMEA_SSD &ssd)
{
    fBaseInput.ShowStaticData(ssd);
}

void TPageDisplay::ShowVesselType(const TNMEA_VSD &vsd)
{
    fBaseInput.ShowVesselType(vsd);
}

void TPageDisplay::ShowMMSI(const TNMEA_MMSI &mmsi)
{
    fBaseInput.ShowMMSI(mmsi);
}
