#pragma once
// The device's sentence types and request items, one row each (uMR_NMEA_Items.cpp): member
// names, what identifies a line of the type on the wire, which request item a reply answers,
// the query that asks for an item and the decoder of a configuration reply. Classification,
// the sequencer, the line handlers and svox_decode read these rows; none keeps its own list.
// All functions are stateless and may run on any thread.
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Routing.h"
#include "uMR_NMEA_Status.h"

#include <optional>
#include <variant>

// The record of one decoded configuration reply; std::monostate when nothing was decoded.
using TReplyRecord =
    std::variant<std::monostate, TNMEA_SSD, TNMEA_VSD, TNMEA_MMSI, TNMEA_VER, TNMEA_PRODDATE, TNMEA_CPA,
                 TNMEA_ANCHOR, TNMEA_KEY, TNMEA_LED, TNMEA_GPS_OUTPUT, TNMEA_OUTPUT, TNMEA_DFILT,
                 TNMEA_ALRM_OUTPUT, TNMEA_SILENT, TNMEA_SAIS, TNMEA_SD_CARD, TNMEA_LOGGING>;

// A decoded reply with its type: the six routing items share TNMEA_OUTPUT, so the record
// alone does not tell which port it describes.
struct TReplyValue {
    TNMEA_Typ NTyp = TNMEA_Typ::nmNONE_NMEA;
    TReplyRecord Record;
};

// Member name of a sentence type ("nmRMC"), as used in logs and in svox_decode's output;
// empty for a value outside the enumeration.
QString NMEA_TypName(TNMEA_Typ typ);
// Member name of a request item ("REQ_MMSI"), for logs; empty outside the enumeration.
QString NMEA_ScanReqName(TScanReq item);
// Query body of an item ("PMRV,GET,MMSI", "AIAIQ,VER"); empty for the items without a query
// (START, REQ_FACTORY, REQ_SAVE, NONE).
QString NMEA_QueryBody(TScanReq item);

// Type of a line by its address field ("$GPRMC", "!AIVDM"); nmNONE_NMEA when unknown.
TNMEA_Typ NMEA_TypOfAddress(const QString &address);
// Type of a reply ($xxx,RES,<item>,...) by its item name; nmNONE_NMEA when unknown.
TNMEA_Typ NMEA_TypOfReplyItem(const QString &item);

// The request item that a reply of this type answers; nullopt when no item asks for it.
std::optional<TScanReq> NMEA_ReplyItem(TNMEA_Typ typ);

// The fewest fields (address field included) a reply of this type must have to be decoded; 0
// where the decoder reads what is there and gives defaults for the rest, and for the types
// without a reply decoder.
int NMEA_ReplyMinFields(TNMEA_Typ typ);

// Decodes a configuration reply into its record; std::monostate for the types that have no
// reply decoder (AIS, GNSS and status sentences, VSWR). Raises ENMEA_Error when the reply has
// fewer fields than its type's minimum, and where the item's decoder does.
TReplyRecord NMEA_DecodeReply(TNMEA_Typ typ, const QStringList &fields);

// NMEA_DecodeReply for a type whose record is `Record`.
template <typename Record>
Record NMEA_DecodeReplyAs(TNMEA_Typ typ, const QStringList &fields)
{
    return std::get<Record>(NMEA_DecodeReply(typ, fields));
}
