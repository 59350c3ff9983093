/*
 * Holds one station's decoded AIS fields as plain getter and setter pairs. Numeric fields that
 * have not been reported yet start at the not-available values from the shared types. The message
 * set is the one field that is not simply assigned: writes add to it until Clear_MsgID empties it,
 * and HasMsg looks it up by type code.
 */
#pragma once
// One received vessel (or other AIS station) as the target store keeps it.
#include "uMR_Types.h"

#include <QString>
#include <bitset>
#include <cstdint>

// A set of AIS message type codes 0..255 (24A and 24B are 240 and 241).
using TAIS_MsgSet = std::bitset<256>;

class TAIS2_ShipInfo {
public:
    const QString &SRM_Text() const { return FSRM_Text; }
    void SetSRM_Text(const QString &v) { FSRM_Text = v; }
    // 100 and 101 mark an active and a test SART; -1 a target the store created untyped.
    int32_t ShipsType() const { return FShipsType; }
    void SetShipsType(int32_t v) { FShipsType = v; }
    const QString &Destination() const { return FDestination; }
    void SetDestination(const QString &v) { FDestination = v; }
    const QString &CallSign() const { return FCallSign; }
    void SetCallSign(const QString &v) { FCallSign = v; }
    int32_t MMSI() const { return FMMSI; }
    void SetMMSI(int32_t v) { FMMSI = v; }
    const TAIS_Dimension &Dimension() const { return FDimension; }
    void SetDimension(const TAIS_Dimension &v) { FDimension = v; }
    int32_t SOG() const { return FSOG; }
    void SetSOG(int32_t v) { FSOG = v; }
    const QString &IMO() const { return FIMO; }
    void SetIMO(const QString &v) { FIMO = v; }
    int32_t Lat() const { return FLat; }
    void SetLat(int32_t v) { FLat = v; }
    int32_t Lon() const { return FLon; }
    void SetLon(int32_t v) { FLon = v; }
    const TAIS_GPS_Pos &GPS_AntPos() const { return FGPS_AntPos; }
    void SetGPS_AntPos(const TAIS_GPS_Pos &v) { FGPS_AntPos = v; }
    const QString &ETA() const { return FETA; }
    void SetETA(const QString &v) { FETA = v; }
    const QString &ShipName() const { return FShipName; }
    void SetShipName(const QString &v) { FShipName = v; }
    int32_t Draught() const { return FDraught; }
    void SetDraught(int32_t v) { FDraught = v; }
    int32_t COG() const { return FCOG; }
    void SetCOG(int32_t v) { FCOG = v; }
    const QString &ROT() const { return FROT; }
    void SetROT(const QString &v) { FROT = v; }
    int32_t NavStatus() const { return FNavStatus; }
    void SetNavStatus(int32_t v) { FNavStatus = v; }
    int32_t TH() const { return FTH; }
    void SetTH(int32_t v) { FTH = v; }
    const QString &VendorID() const { return FVendorID; }
    void SetVendorID(const QString &v) { FVendorID = v; }
    int32_t TimeStamp() const { return FTimeStamp; }
    void SetTimeStamp(int32_t v) { FTimeStamp = v; }
    // Writing adds the given types to the stored ones; it never removes any.
    const TAIS_MsgSet &MsgID() const { return FMsgID; }
    // Because of the |=, setting an empty set changes nothing; Clear_MsgID is the only member that
    // removes types.
    void SetMsgID(const TAIS_MsgSet &v) { FMsgID |= v; }
    void Clear_MsgID() { FMsgID.reset(); }
    // Codes outside 0..255 give false instead of reaching bitset::test, which would throw
    // std::out_of_range.
    bool HasMsg(int code) const { return code >= 0 && code < 256 && FMsgID.test(code); }

private:
    QString FSRM_Text;
    // Zero until a type is set. GetShipIdxFromType places 0 in its 0..19 range, so an untyped
    // record gets picture 7, the cargo picture.
    int32_t FShipsType = 0;
    QString FDestination;
    QString FCallSign;
    int32_t FMMSI = 0;
    TAIS_Dimension FDimension;
    int32_t FSOG = AIS_SOG_NA;
    QString FIMO;
    // A target with no position report keeps AIS_LAT_NA and AIS_LON_NA, the same defaults
    // TShipDetails uses.
    int32_t FLat = AIS_LAT_NA;
    int32_t FLon = AIS_LON_NA;
    TAIS_GPS_Pos FGPS_AntPos;
    QString FETA;
    QString FShipName;
    int32_t FDraught = 0;
    int32_t FCOG = AIS_COG_NA;
    QString FROT;
    int32_t FNavStatus = 15;
    int32_t FTH = AIS_TH_NA;
    QString FVendorID;
    int32_t FTimeStamp = 0;
    // Empty for a new record; it fills only through SetMsgID.
    TAIS_MsgSet FMsgID;
};
