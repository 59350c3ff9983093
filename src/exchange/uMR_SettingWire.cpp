/*
 * Converts the settings model's GNSS output, sentence output and distance-filter records to the
 * wire records the codec frames, and the first two back. Each port's GNSS sentence choice goes
 * through a private switch, the baud rate crosses by its number, and the port flags are copied one
 * by one.
 */
#include "uMR_SettingWire.h"

namespace {

TNMEA_GPS_SENTENCE ToWire(TSVOX_GPS_Sentences s)
{
    switch (s) {
    case TSVOX_GPS_Sentences::gpsAll: return TNMEA_GPS_SENTENCE::gpsOUT_ALL;
    case TSVOX_GPS_Sentences::gpsRMC: return TNMEA_GPS_SENTENCE::gpsOUT_RMC;
    case TSVOX_GPS_Sentences::gpsNorm: return TNMEA_GPS_SENTENCE::gpsOUT_RMC_GLL_GGS;
    // gpsNone falls out of the switch to gpsOUT_NONE.
    case TSVOX_GPS_Sentences::gpsNone: break;
    }
    return TNMEA_GPS_SENTENCE::gpsOUT_NONE;
}

TSVOX_GPS_Sentences ToModel(TNMEA_GPS_SENTENCE s)
{
    switch (s) {
    case TNMEA_GPS_SENTENCE::gpsOUT_RMC: return TSVOX_GPS_Sentences::gpsRMC;
    case TNMEA_GPS_SENTENCE::gpsOUT_RMC_GLL_GGS: return TSVOX_GPS_Sentences::gpsNorm;
    case TNMEA_GPS_SENTENCE::gpsOUT_ALL: return TSVOX_GPS_Sentences::gpsAll;
    // Every wire code but these three, gpsOUT_NONE among them, reads back as gpsNone.
    default: return TSVOX_GPS_Sentences::gpsNone;
    }
}

} // namespace

TNMEA_GPS_OUTPUT ToWire(const TSVOX_GPS_OUTPUT &m)
{
    TNMEA_GPS_OUTPUT g;
    g.GPS_Source = 0; // the device always gets the internal receiver as source
    g.toNMEA_1 = ToWire(m.toNMEA_1);
    g.toNMEA_2 = ToWire(m.toNMEA_2);
    g.toNMEA_3 = ToWire(m.toNMEA_3);
    g.toUSB = ToWire(m.toUSB);
    g.toWIFI = ToWire(m.toWiFi);
    g.toLAN = ToWire(m.toLAN);
    g.toN2K = ToWire(m.toN2K);
    return g;
}

TNMEA_OUTPUT ToWire(const TSVOX_OUTPUT &m)
{
    TNMEA_OUTPUT o;
    // Model baud value n becomes wire value n, whatever rate each enum gives n.
    o.baudRate = static_cast<TNMEA_BAUDRATE>(static_cast<uint8_t>(m.baudRate));
    o.toNMEA_1 = m.toNMEA_1;
    o.toNMEA_2 = m.toNMEA_2;
    o.toNMEA_3 = m.toNMEA_3;
    o.toUSB = m.toUSB;
    o.toWIFI = m.toWiFi;
    o.toN2K = m.toN2K;
    o.toLAN = m.toLAN;
    return o;
}

TNMEA_DFILT ToWire(const TSVOX_DFILT &m)
{
    // Filled in member order, so the wire record's declaration order decides where each value
    // lands.
    return TNMEA_DFILT{m.DistFlt1_Limit, m.DistFlt2_Limit, m.DistFltOut1_en, m.DistFltOut2_en};
}

TSVOX_GPS_OUTPUT ToModel(const TNMEA_GPS_OUTPUT &gps)
{
    // GPS_Source is not read back; ToWire sets it to 0 again.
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

TSVOX_OUTPUT ToModel(const TNMEA_OUTPUT &out)
{
    TSVOX_OUTPUT m;
    m.baudRate = static_cast<TSVOX_BAUDRATE>(static_cast<uint8_t>(out.baudRate));
    m.toNMEA_1 = out.toNMEA_1;
    m.toNMEA_2 = out.toNMEA_2;
    m.toNMEA_3 = out.toNMEA_3;
    m.toUSB = out.toUSB;
    m.toWiFi = out.toWIFI;
    m.toN2K = out.toN2K;
    m.toLAN = out.toLAN;
    return m;
}
