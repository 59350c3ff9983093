/*
 * Passes decoded replies on: GPS output goes, converted, into the settings model under the shared
 * status lock, while static data, vessel type and MMSI go straight to the basic setup page.
 */
#include "PageDisplay.h"

#include "PageBaseInput.h"
#include "Unit_SVOX.h"
#include "uMR_NMEA_Routing.h"
#include "uMR_SettingWire.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

void TPageDisplay::ShowGPSOutput(const TNMEA_GPS_OUTPUT &gps)
{
    QMutexLocker lock(&fStatusLock);
    fSettings.SetGPS_Output(ToModel(gps));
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
