#include "PageDisplay.h"

#include "AdvancedPages.h"
#include "DiagLineTask.h"
#include "PageBaseInput.h"
#include "PageInterfaces.h"
#include "PageVersion.h"
#include "Unit_SVOX.h"
#include "uMR_NMEA_Items.h"
#include "uMR_SettingWire.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

void TPageDisplay::ShowReply(const TReplyValue &reply)
{
    const TReplyRecord &r = reply.Record;
    if (FAdvanced.ShowReply(reply))
        return;
    if (const auto *gps = std::get_if<TNMEA_GPS_OUTPUT>(&r)) {
        QMutexLocker lock(&FStatusLock);
        FSettings.SetGPS_Output(ToModel(*gps));
        FInterfaces.ShowGps(*gps);
    } else if (const auto *out = std::get_if<TNMEA_OUTPUT>(&r)) {
        FInterfaces.ShowOutput(reply.NTyp, *out);
    } else if (const auto *filter = std::get_if<TNMEA_DFILT>(&r)) {
        FInterfaces.ShowDistanceFilter(*filter);
    } else if (const auto *ssd = std::get_if<TNMEA_SSD>(&r)) {
        FBaseInput.ShowStaticData(*ssd);
    } else if (const auto *vsd = std::get_if<TNMEA_VSD>(&r)) {
        FBaseInput.ShowVesselType(*vsd);
    } else if (const auto *mmsi = std::get_if<TNMEA_MMSI>(&r)) {
        FBaseInput.ShowMMSI(*mmsi);
    } else if (const auto *led = std::get_if<TNMEA_LED>(&r)) {
        FLamps.ShowLED(*led);
    } else if (const auto *ver = std::get_if<TNMEA_VER>(&r)) {
        FVerInfo.ShowVersion(*ver);
    } else if (const auto *date = std::get_if<TNMEA_PRODDATE>(&r)) {
        FVerInfo.ShowProductionDate(*date);
    } else if (const auto *key = std::get_if<TNMEA_KEY>(&r)) {
        FVerInfo.ShowKey(*key);
    }
}
