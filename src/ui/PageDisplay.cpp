#include "PageDisplay.h"

#include "PageBaseInput.h"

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
