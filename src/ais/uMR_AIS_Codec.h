#pragma once
// AIS messages: the armoured six-bit payload, the decoders of the messages the tool shows, and
// the value and position texts shared by the decoders, the ship list, the map and the GNSS page.
// Every function here is pure and reentrant.
#include "uMR_AIS_Terms.h"
#include "uMR_Types.h"

#include <QChar>
#include <QString>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Payload armouring

// The payload of a one-sentence line: its sixth field ("!AIVDM,1,1,,A,<payload>,0*hh").
// Empty when the line has no such field. Only meaningful for lines with a valid checksum.
QString AIS_PayloadOf(const QString &line);
// Armoured character to six-bit value 0..63; every character yields a value ('0'..'W' give
// 0..39, '`'..'w' give 40..63, others follow the same two offsets).
inline int32_t AIS_6BitValue(QChar c)
{
    const int32_t code = c.unicode();
    return (code - 56 < 40 ? code - 48 : code - 56) & 63;
}
// Six-bit value to text character: 0..31 give '@'..'_', 32..63 give ' '..'?'.
QChar AIS_6BitChar(int32_t value);
// Message type code: the first character's six-bit value, 24 split into 240 (part A) and 241
// (part B); 0 for payloads of 7 characters or fewer.
int32_t AIS_MsgType(const QString &payload);

// ---------------------------------------------------------------------------------------------
// Per-type records. A decoder starts from an empty record (numbers 0, texts empty).

// Messages 1, 2 and 3: class A position report.
struct TAIS_Msg1 {
    int32_t iMMSI = 0;
    int32_t iNavStatus = 0;
    QString sNavStatus;
    QString sROT;
    int32_t iSOG = 0;
    QString sPA;
    QString sLon;
    int32_t iLon = 0;
    QString sLat;
    int32_t iLat = 0;
    int32_t iCOG = 0;
    int32_t iTH = 0;
    int32_t iTimeStamp = 0;
    int32_t iSpMan = 0;
    int32_t iSpare = 0;
    QString sRAIM;
    int32_t iSyncState = 0;
    int32_t iSlotTO = 0;
    int32_t iRxStat = 0;
    int32_t iSlotNo = 0;
    QString sUTC_h_min;
    int32_t iSlotIncr = 0;
    bool operator==(const TAIS_Msg1 &) const = default;
};

// Message 5: class A static and voyage data.
struct TAIS_Msg5 {
    int32_t iMMSI = 0;
    QString sIMO;
    QString sCallSign;
    QString sShipName;
    int32_t iShipsType = 0;
    QString sShipsType;
    TAIS_Dimension Dimension;
    TAIS_GPS_Pos GPS_AntPos;
    int32_t iGNSS = 0;
    QString sGNSS;
    QString sETA;
    int32_t iDraught = 0;
    QString sDestination;
    bool operator==(const TAIS_Msg5 &) const = default;
};

// Message 14: safety-related broadcast text (first 16 characters).
struct TAIS_Msg14 {
    int32_t iMMSI = 0;
    QString sSRM_Text;
    bool operator==(const TAIS_Msg14 &) const = default;
};

// Message 18: class B position report.
struct TAIS_Msg18 {
    int32_t iMMSI = 0;
    int32_t iSp1 = 0;
    int32_t iSOG = 0;
    QString sSOG;
    QString sPA;
    QString sLon;
    int32_t iLon = 0;
    QString sLat;
    int32_t iLat = 0;
    int32_t iCOG = 0;
    QString sCOG;
    int32_t iTH = 0;
    int32_t iTimeStamp = 0;
    int32_t iSp2 = 0;
    QString sCB_Unit;
    QString sCB_Disp;
    QString sCB_DSC;
    QString sCB_Band;
    QString sCB_M22;
    QString sMode;
    QString sRAIM;
    QString sComm_Flag;
    QString sComm_State;
    bool operator==(const TAIS_Msg18 &) const = default;
};

// Message 24 part A: name.
struct TAIS_Msg24A {
    int32_t iMMSI = 0;
    QString sName;
    bool operator==(const TAIS_Msg24A &) const = default;
};

// Message 24 part B: type, vendor, call sign, dimensions.
struct TAIS_Msg24B {
    int32_t iMMSI = 0;
    int32_t iShipType = 0;
    QString sShipType;
    QString sVendorID;
    QString sCallSign;
    TAIS_Dimension Dimension;
    TAIS_GPS_Pos GPS_AntPos;
    int32_t iSp = 0;
    bool operator==(const TAIS_Msg24B &) const = default;
};

// Message 27: long-range position report.
struct TAIS_Msg27 {
    int32_t iMMSI = 0;
    QString sMMSI;
    int32_t iNavStatus = 0;
    QString sNavStatus;
    int32_t iSOG = 0;
    QString sSOG;
    QString sPA;
    QString sLon;
    int32_t iLon = 0;
    QString sLat;
    int32_t iLat = 0;
    int32_t iCOG = 0;
    QString sCOG;
    QString sCurrPos;
    QString sRAIM;
    bool operator==(const TAIS_Msg27 &) const = default;
};

// The condensed record handed to the target store.
struct TAIS_ShipMsg {
    uint8_t iMsgID = 0; // message type code; 1 for messages 1, 2 and 3; 0 when nothing decoded
    int32_t iMMSI = 0;
    int32_t iNavStatus = 0;
    int32_t iSOG = 0;
    int32_t iLon = 0;
    int32_t iLat = 0;
    int32_t iCOG = 0;
    int32_t iTH = 0;
    QString sIMO;
    QString sCallSign;
    QString sShipName;
    int32_t iShipsType = 0;
    TAIS_Dimension Dimension;
    int32_t iGNSS = 0;
    QString sETA;
    int32_t iDraught = 0;
    QString sDestination;
    QString sSRM_Text;
    bool operator==(const TAIS_ShipMsg &) const = default;
};

// ---------------------------------------------------------------------------------------------
// Decoders. A payload shorter than its message reads as if padded with six-bit zeros
// (characters '0'); nothing is read past the end of the text.

TAIS_Msg1 AIS_DecodeMsg1(const QString &payload);
TAIS_Msg5 AIS_DecodeMsg5(const QString &payload);
TAIS_Msg14 AIS_DecodeMsg14(const QString &payload);
TAIS_Msg18 AIS_DecodeMsg18(const QString &payload);
TAIS_Msg24A AIS_DecodeMsg24A(const QString &payload);
TAIS_Msg24B AIS_DecodeMsg24B(const QString &payload);
TAIS_Msg27 AIS_DecodeMsg27(const QString &payload);

// Decodes by type code and writes iMsgID plus the fields that type carries into `msg`; every
// other field of `msg` keeps its value. Types without a decoder set iMsgID to 0 only.
void AIS_Decode(const QString &payload, TAIS_ShipMsg &msg);

// ---------------------------------------------------------------------------------------------
// Value and position texts (always "." as decimal separator).

// a div 10, ".", a mod 10 (13 gives "1.3").
QString AIS_TenthsStr(int32_t tenths);
// An age or a stopwatch: minutes without padding, ":" and seconds to two digits (65 gives
// "1:05", 3600 gives "60:00").
QString Seconds2MinSec(int32_t seconds);
// Decimal degrees as text to "49° 25.9306' N"; "n.a." when the text is not a decimal number.
QString AIS_LatDegStrToDM(const QString &degrees);
// Decimal degrees as text to "011° 00.6013' E"; "n.a." when the text is not a decimal number.
QString AIS_LonDegStrToDM(const QString &degrees);
// Position in 1/10000 minute; "n.a." outside +-90 (latitude) or +-180 degrees (longitude).
QString AIS_LatStr(int32_t lat);
QString AIS_LonStr(int32_t lon);
// Course in 1/10 degree: "359.9°"; "-" from 3600 on.
QString AIS_COGStr(int32_t cog);
// Speed in 1/10 knot: "102.2 knots"; "-" from 1023 on.
QString AIS_SOGStr(int32_t sog);
// Heading in degrees: "45°"; "-" from 511 on.
QString AIS_THStr(int32_t th);
// Draught in 1/10 metre: "7.5 m"; "-" for 0.
QString AIS_DraughtStr(int32_t draught);
