/*
 * Decodes one own-vessel line: a length check, NMEA_Classify splitting and typing it, a
 * single-sentence test, then Decode on the payload field; each early return yields the default
 * record with MsgID 0.
 */
#include "uMR_AIS_OwnLine.h"

#include "uMR_NMEA_Codec.h"

#include <QStringList>

namespace {
constexpr qsizetype MinLineLength = 21;

// !AIVDO, fragment count, fragment number, sequence identifier, channel, payload, fill bits.
enum TVdoField { Count = 1, Number = 2, Channel = 4, Payload = 5, FieldCount = 7 };

// MsgID keeps whatever type code AIS_MsgType returns, but only 18, 27, 240 and 241 fill a record.
void Decode(const QString &payload, TSentDecode &d)
{
    d.MsgID = AIS_MsgType(payload);
    try {
        switch (d.MsgID) {
        case 18: d.Msg18 = AIS_DecodeMsg18(payload); break;
        case 27: d.Msg27 = AIS_DecodeMsg27(payload); break;
        case 240: d.Msg24A = AIS_DecodeMsg24A(payload); break;
        case 241: d.Msg24B = AIS_DecodeMsg24B(payload); break;
        default: break;
        }
    } catch (...) {
        // A decoder that throws leaves MsgID 0, so SentLine_Decode sets DataToUI false.
        d.MsgID = 0;
    }
}
} // namespace

TSentDecode SentLine_Decode(const QString &line)
{
    TSentDecode d;
    if (line.size() < MinLineLength)
        return d;
    QStringList fields;
    if (NMEA_Classify(line, fields) != TNMEA_Typ::nmVDO || fields.size() < FieldCount)
        return d;
    if (fields[Count] != u"1" || fields[Number] != u"1")
        return d;
    d.Chan = fields[Channel];
    Decode(fields[Payload], d);
    d.DataToUI = d.MsgID == 18 || d.MsgID == 27 || d.MsgID == 240 || d.MsgID == 241;
    return d;
}
