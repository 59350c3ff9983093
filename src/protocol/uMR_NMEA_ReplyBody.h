#pragma once
// The reply decoders that refuse a short reply, without bounds checks of their own: the item's
// row (uMR_NMEA_Items.cpp) holds the minimum field count, and NMEA_DecodeReply checks it once
// before calling them. Everything else reaches them through NMEA_DecodeReply or the public
// NMEA_Decode... functions, which go through it. Private to the protocol library.
#include "uMR_NMEA_Routing.h"

namespace ReplyBody {

TNMEA_SSD SSD(const QStringList &f);
TNMEA_MMSI MMSI(const QStringList &f);
TNMEA_VER VER(const QStringList &f);
TNMEA_PRODDATE PRODDATE(const QStringList &f); // raises ENMEA_Error on a date that is not ISO 8601
TNMEA_CPA CPA(const QStringList &f);
TNMEA_ANCHOR ANCHOR(const QStringList &f);
TNMEA_KEY KEY(const QStringList &f);
TNMEA_ALRM_OUTPUT ALM(const QStringList &f);
TNMEA_SILENT SM(const QStringList &f);
TNMEA_SAIS SAIS(const QStringList &f);
TNMEA_SD_CARD SD(const QStringList &f);
TNMEA_LOGGING LOG(const QStringList &f);

} // namespace ReplyBody
