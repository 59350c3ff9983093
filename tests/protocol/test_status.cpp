// Status reports, alarms, texts and GNSS sentences.
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Status.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Field list of a correctly framed line, as the line handlers get it.
QStringList fieldsOf(const QString &body)
{
    QStringList fields;
    const TNMEA_Typ typ = NMEA_Classify(NMEA_BuildSentence(body), fields);
    // Fails at the caller's body if the classifier refuses it, so a decoder test never runs
    // unnoticed on an empty list.
    EXPECT_NE(typ, TNMEA_Typ::nmNONE_NMEA) << body.toStdString();
    return fields;
}

// The eight lamp flags as a bit mask, to compare against the expected one.
int ledFlags(const TNMEA_LED &l)
{
    // Element i becomes bit i: Warning is bit 0, OK bit 1, Error 2, SRM 3, Silent 4, Rx 5, Tx 6
    // and CPA 7.
    const bool bits[] = {l.LED_Warning, l.LED_OK, l.LED_Error, l.LED_SRM,
                         l.LED_Silent,  l.LED_Rx, l.LED_Tx,    l.LED_CPA};
    int mask = 0;
    for (int i = 0; i < 8; ++i)
        mask |= bits[i] << i;
    return mask;
}

TEST(StatusReports, DebugSwitchBodies)
{
    // Compares framed sentences, so the checksum of the encoded body is checked as well.
    EXPECT_EQ(NMEA_BuildSentence(NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::LED, true)),
              NMEA_BuildSentence("PMRV,DEBUG,LED,1"));
    const std::pair<TNMEA_DEBUG_REPORT, const char *> off[] = {
        {TNMEA_DEBUG_REPORT::ADC, "PMRV,DEBUG,ADC,0"},
        {TNMEA_DEBUG_REPORT::LED, "PMRV,DEBUG,LED,0"},
        {TNMEA_DEBUG_REPORT::SD, "PMRV,DEBUG,SD,0"},
        {TNMEA_DEBUG_REPORT::SWITCH, "PMRV,DEBUG,SWITCH,0"}};
    for (const auto &[report, body] : off)
        EXPECT_EQ(NMEA_EncodeDEBUG(report, false), body);
}

TEST(StatusReports, LedMaskAndFlags)
{
    // The field is read as hexadecimal with lowercase accepted ("ff" is 255), and only the low
    // eight bits set lamp flags ("100" is 256 with no flag). "FFFFFFFF" is stored as -1 in the
    // 32-bit LED. A ninth hex digit or a sign makes the value 0, and sLED always keeps the raw
    // text.
    struct Case {
        const char *field;
        int32_t led;
        int flags;
    } cases[] = {
        {"5A", 90, 0b01011010}, // OK, SRM, Silent, Tx
        {"ZZ", 0, 0},           {"", 0, 0},
        {"ff", 255, 0xFF},      {"100", 256, 0}, // a bit beyond the eight lamps
        {"FFFFFFFF", -1, 0xFF},                  // full 32-bit mask
        {"100000000", 0, 0},                     // more than 32 bits is not a mask
        {"-1", 0, 0},
    };
    for (const Case &c : cases) {
        TNMEA_LED led;
        led.LED_Error = true; // every flag is recomputed
        NMEA_DecodeLED(fieldsOf(QString("PMRV,RES,LED,") + c.field), led);
        EXPECT_EQ(led.LED, c.led) << c.field;
        EXPECT_EQ(led.sLED, c.field);
        EXPECT_EQ(ledFlags(led), c.flags) << c.field;
    }
}

TEST(StatusReports, LedWithoutValueKeepsFlags)
{
    TNMEA_LED led;
    led.LED = 7;
    led.sLED = "7";
    led.LED_OK = led.LED_Tx = true;
    // With the value field missing, LED and sLED are cleared but the lamp flags are left as they
    // were.
    NMEA_DecodeLED({"$PMRV", "RES", "LED"}, led);
    EXPECT_EQ(led.LED, 0);
    EXPECT_TRUE(led.sLED.isEmpty());
    // 0b01000010 is OK (bit 1) and Tx (bit 6), exactly the flags set before the decode.
    EXPECT_EQ(ledFlags(led), 0b01000010);
}

TEST(StatusReports, AdcTable)
{
    // The rows show three groups. The first two values are hex forward and reverse power; if
    // either is bad or empty, both become 1. The next two are hex idle and transmit values; if
    // either is bad, both become 0. The last is a decimal temperature, negative allowed, which is
    // 20 when missing or not a number.
    struct Case {
        const char *body;
        int32_t fw, rev, idle, tx;
        const char *sIdle, *sTx;
        int32_t temp;
        const char *sTemp;
    } cases[] = {
        {"PMRV,RES,ADC,64,0A,4B,4E,0,0,0,0,0,0,0,25", 100, 10, 75, 78, "12 V", "12 V", 25, "25\u00B0C"},
        {"PMRV,RES,ADC,XX,0A,4B,4E,0,0,0,0,0,0,0,25", 1, 1, 75, 78, "12 V", "12 V", 25, "25\u00B0C"},
        {"PMRV,RES,ADC,64,,4B,4E,0,0,0,0,0,0,0,25", 1, 1, 75, 78, "12 V", "12 V", 25, "25\u00B0C"},
        {"PMRV,RES,ADC,64,0A,4B,4G,0,0,0,0,0,0,0,-5", 100, 10, 0, 0, "0 V", "0 V", -5, "-5\u00B0C"},
        {"PMRV,RES,ADC,64,0A,3,4", 100, 10, 3, 4, "0 V", "1 V", 20, "20\u00B0C"},
        {"PMRV,RES,ADC,64,0A,1B58,0,0,0,0,0,0,0,0,x", 100, 10, 7000, 0, "1120 V", "0 V", 20, "20\u00B0C"},
        {"PMRV,RES,ADC", 1, 1, 0, 0, "0 V", "0 V", 20, "20\u00B0C"},
    };
    for (const Case &c : cases) {
        TNMEA_ADC adc;
        adc.RSSI1 = 5;
        adc.sSysLock = "stale";
        NMEA_DecodeADC(fieldsOf(c.body), adc);
        SCOPED_TRACE(c.body);
        EXPECT_EQ(adc.PwrFw, c.fw);
        EXPECT_EQ(adc.PwrRev, c.rev);
        EXPECT_EQ(adc.sPwrFw, QString::number(c.fw));
        EXPECT_EQ(adc.sPwrRev, QString::number(c.rev));
        EXPECT_EQ(adc.IdleVolt, c.idle);
        EXPECT_EQ(adc.TxVolt, c.tx);
        // The texts fit the value times 0.16, rounded to the nearest volt: 78 gives 12.48 and so
        // "12 V", 4 gives 0.64 and "1 V", and 0x1B58 = 7000 gives 1120.
        EXPECT_EQ(adc.sIdleVolt, c.sIdle);
        EXPECT_EQ(adc.sTxVolt, c.sTx);
        EXPECT_EQ(adc.Temperature, c.temp);
        // The temperature text ends in a degree sign and "C", so the expectation is built from
        // UTF-8.
        EXPECT_EQ(adc.sTemperature, QString::fromUtf8(c.sTemp));
        // RSSI1 and sSysLock were set before the decode and are cleared on every row, even
        // "PMRV,RES,ADC" with no values.
        EXPECT_EQ(adc.RSSI1, 0);
        EXPECT_TRUE(adc.sSysLock.isEmpty());
    }
}

TEST(StatusReports, MonHwDecodes)
{
    TNMEA_UBX_MON_HW hw;
    // Noise and AGC are decimal, antenna status and power are small codes (2 and 1 here), the
    // flags field is hexadecimal, and the last value is the decimal CW jamming figure.
    NMEA_DecodeMONHW(fieldsOf("PMRV,RES,UBX_MON_HW,45,2500,2,1,1D,12"), hw);
    EXPECT_EQ(hw.Noise, 45);
    EXPECT_EQ(hw.sNoise, "45");
    EXPECT_EQ(hw.AGC, 2500);
    EXPECT_EQ(hw.sAGC, "2500");
    EXPECT_EQ(hw.AntennaStatus, TNMEA_UBX_ANT_STATUS::gpsAntOK);
    EXPECT_EQ(hw.AntennaPower, TNMEA_UBX_ANT_POWER::gpsAntPwrOn);
    // 0x1D: calibrated RTC, no safe boot, interference critical, RTC absent.
    EXPECT_TRUE(hw.RTC_IsCal);
    EXPECT_FALSE(hw.saveBootActive);
    EXPECT_EQ(hw.InterfMonitor, TNMEA_UBX_ITFM::gpsITFM_Critical);
    EXPECT_TRUE(hw.RTC_Absent);
    EXPECT_EQ(hw.CW_Jamming, 12);
    EXPECT_EQ(hw.sCW_Jamming, "12");

    // Without the status, power or flag field, or with flags that are not hexadecimal, the
    // line is unreadable and the record stays as it was.
    for (const char *body : {"PMRV,RES,UBX_MON_HW,45,2500,2,1", "PMRV,RES,UBX_MON_HW,45,2500,2,1,G1,12",
                             "PMRV,RES,UBX_MON_HW,45,2500,2,1,,12"}) {
        // Each bad line must raise ENMEA_Error and leave the copy equal to hw, so the decoder
        // checks these fields before writing any member.
        TNMEA_UBX_MON_HW kept = hw;
        EXPECT_THROW(NMEA_DecodeMONHW(fieldsOf(body), kept), ENMEA_Error) << body;
        EXPECT_EQ(kept, hw) << body;
    }
}

TEST(StatusReports, MonHwValueRules)
{
    // The rows fit these rules. Noise that is not a number is -1, and negative noise shows as "-".
    // Status 0 to 4 gives Init, Unknown, OK, Short and Open, but "02" gives Unknown, so the code
    // is matched as written. Power 0 is Off, 1 is On and anything else Unknown. In the flags, 0x2
    // sets saveBootActive, and bits 2 and 3 give InterfMonitor: 0 Unknown, 4 OK, 8 Warning, both
    // bits Critical. A missing or empty CW field is -1, shown as "-".
    struct Case {
        const char *body;
        int32_t noise;
        const char *sNoise;
        TNMEA_UBX_ANT_STATUS status;
        TNMEA_UBX_ANT_POWER power;
        TNMEA_UBX_ITFM itfm;
        bool saveBoot;
        int32_t cw;
        const char *sCW;
    } cases[] = {
        {"PMRV,RES,UBX_MON_HW,x,0,0,0,0,0", -1, "-", TNMEA_UBX_ANT_STATUS::gpsAntInit,
         TNMEA_UBX_ANT_POWER::gpsAntPwrOff, TNMEA_UBX_ITFM::gpsITFM_Unknown, false, 0, "0"},
        {"PMRV,RES,UBX_MON_HW,-3,0,1,2,2,", -3, "-", TNMEA_UBX_ANT_STATUS::gpsAntUnknown,
         TNMEA_UBX_ANT_POWER::gpsAntPwrUnknown, TNMEA_UBX_ITFM::gpsITFM_Unknown, true, -1, "-"},
        {"PMRV,RES,UBX_MON_HW,0,0,3,1,4", 0, "0", TNMEA_UBX_ANT_STATUS::gpsAntShort,
         TNMEA_UBX_ANT_POWER::gpsAntPwrOn, TNMEA_UBX_ITFM::gpsITFM_OK, false, -1, "-"},
        {"PMRV,RES,UBX_MON_HW,7,0,4,x,8,300", 7, "7", TNMEA_UBX_ANT_STATUS::gpsAntOpen,
         TNMEA_UBX_ANT_POWER::gpsAntPwrUnknown, TNMEA_UBX_ITFM::gpsITFM_Warning, false, 300, "300"},
        {"PMRV,RES,UBX_MON_HW,7,0,02,1,0,0", 7, "7", TNMEA_UBX_ANT_STATUS::gpsAntUnknown,
         TNMEA_UBX_ANT_POWER::gpsAntPwrOn, TNMEA_UBX_ITFM::gpsITFM_Unknown, false, 0, "0"},
    };
    for (const Case &c : cases) {
        TNMEA_UBX_MON_HW hw;
        NMEA_DecodeMONHW(fieldsOf(c.body), hw);
        SCOPED_TRACE(c.body);
        EXPECT_EQ(hw.Noise, c.noise);
        EXPECT_EQ(hw.sNoise, c.sNoise);
        EXPECT_EQ(hw.AntennaStatus, c.status);
        EXPECT_EQ(hw.AntennaPower, c.power);
        EXPECT_EQ(hw.InterfMonitor, c.itfm);
        EXPECT_EQ(hw.saveBootActive, c.saveBoot);
        EXPECT_EQ(hw.CW_Jamming, c.cw);
        EXPECT_EQ(hw.sCW_Jamming, c.sCW);
    }
}

TEST(StatusReports, AlarmsAndTexts)
{
    TNMEA_ALR alr;
    // ALR copies its five values unchanged as text.
    NMEA_DecodeALR(fieldsOf("AIALR,120000.00,006,A,V,AIS: Tx malfunction"), alr);
    EXPECT_EQ(alr, (TNMEA_ALR{"120000.00", "006", "A", "V", "AIS: Tx malfunction"}));
    NMEA_DecodeALR(fieldsOf("AIALR,120000.00,006,A,V"), alr);
    // A line with four values resets the whole record to its default rather than keeping the
    // earlier text.
    EXPECT_EQ(alr, TNMEA_ALR{});

    TNMEA_TXT txt;
    NMEA_DecodeTXT(fieldsOf("AITXT,01,01,025,021,Channel management"), txt);
    // TXT keeps the fourth and fifth values, "021" and the text; the "025" before them is dropped.
    EXPECT_EQ(txt, (TNMEA_TXT{"021", "Channel management"}));
    // The usual four data fields are one too few for the device's text layout.
    NMEA_DecodeTXT(fieldsOf("AITXT,01,01,21,hello"), txt);
    EXPECT_EQ(txt, TNMEA_TXT{});
}

TEST(GnssSentences, RmcFix)
{
    TNMEA_RMC rmc;
    NMEA_DecodeRMC(fieldsOf("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), rmc);
    EXPECT_TRUE(rmc.Valid);
    // Positions are in units of 1/10000 minute. 48°07.038' is 48.1173°, and times 600000 gives
    // 28870380; likewise 11°31.000' gives 6910000. The texts show degrees to five decimals.
    EXPECT_EQ(rmc.iLat, 28870380);
    EXPECT_EQ(rmc.sLat, "48.11730");
    EXPECT_EQ(rmc.iLon, 6910000);
    EXPECT_EQ(rmc.sLon, "11.51667");
    // Speed and course are stored in tenths: 22.4 as 224 and 84.4 as 844.
    EXPECT_EQ(rmc.SOG, 224);
    EXPECT_EQ(rmc.COG, 844);
    EXPECT_EQ(rmc.sCOG, "84.40000");
    EXPECT_EQ(rmc.sSog, "22.40000");
    EXPECT_EQ(rmc.DateTime.time(), QTime(12, 35, 19));
    EXPECT_EQ(rmc.DateTime.timeSpec(), Qt::UTC);
    EXPECT_EQ(rmc.DateTime.date(), QDate(94, 3, 23)); // two-digit year taken as it is
    // This decoder does not set the double Lat and Lon members.
    EXPECT_EQ(rmc.Lat, 0.0);
    EXPECT_EQ(rmc.Lon, 0.0);
}

TEST(GnssSentences, RmcValueTable)
{
    // Fields 3 to 8 of a valid line; date and time fixed.
    struct Case {
        // S and W negate: 33°52.128' is 33.8688°, which is 20321280 units, stored negative. Empty
        // or non-numeric fields give the AIS not-available values with text "n.a.". 0°30' gives
        // 300000. "1e3" is read as 1000, i.e. 10000 tenths, while "inf" is not available.
        const char *lat, *ns, *lon, *ew, *sog, *cog;
        int32_t iLat;
        const char *sLat;
        int32_t iLon;
        const char *sLon;
        int32_t sogV;
        const char *sSog;
        int32_t cogV;
        const char *sCog;
    } cases[] = {
        {"3352.128", "S", "15112.558", "W", "0", "", -20321280, "-33.86880", -90725580, "-151.20930", 0,
         "0.00000", AIS_COG_NA, "n.a."},
        {"", "N", "abc", "E", "x", "359.94", AIS_LAT_NA, "n.a.", AIS_LON_NA, "n.a.", AIS_SOG_NA, "n.a.", 3599,
         "359.94000"},
        // Hemisphere letters other than exactly S or W do not negate.
        {"0030.000", "s", "00030.000", "w", "0.25", "0.75", 300000, "0.50000", 300000, "0.50000", 2,
         "0.25000", 8, "0.75000"}, // speed and course round half to even
        // Degrees without minutes are not a position.
        {"4x07.0", "N", "011", "E", "1e3", "inf", AIS_LAT_NA, "n.a.", AIS_LON_NA, "n.a.", 10000, "1000.00000",
         AIS_COG_NA, "n.a."},
        // Values too large for the 32-bit units are not available rather than wrapped.
        {"9999999999999.0", "N", "00000", "E", "1e300", "-1e12", AIS_LAT_NA, "n.a.", 0, "0.00000", AIS_SOG_NA,
         "n.a.", AIS_COG_NA, "n.a."},
    };
    for (const Case &c : cases) {
        const QString body =
            QString("GPRMC,000102,A,%1,%2,%3,%4,%5,%6,010101").arg(c.lat, c.ns, c.lon, c.ew, c.sog, c.cog);
        SCOPED_TRACE(body.toStdString());
        TNMEA_RMC rmc;
        NMEA_DecodeRMC(fieldsOf(body), rmc);
        EXPECT_TRUE(rmc.Valid);
        EXPECT_EQ(rmc.iLat, c.iLat);
        EXPECT_EQ(rmc.sLat, c.sLat);
        EXPECT_EQ(rmc.iLon, c.iLon);
        EXPECT_EQ(rmc.sLon, c.sLon);
        EXPECT_EQ(rmc.SOG, c.sogV);
        EXPECT_EQ(rmc.sSog, c.sSog);
        EXPECT_EQ(rmc.COG, c.cogV);
        EXPECT_EQ(rmc.sCOG, c.sCog);
        // The date "010101" becomes year 1, again with no century added.
        EXPECT_EQ(rmc.DateTime, QDateTime(QDate(1, 1, 1), QTime(0, 1, 2), Qt::UTC));
    }
}

TEST(GnssSentences, RmcWithoutFix)
{
    // Only an exact "A" status on a long enough line counts as a fix. "V", lowercase "a", empty
    // fields and the six-field line all give no fix.
    for (const char *body :
         {"GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394",
          "GPRMC,123519,a,4807.038,N,01131.000,E,022.4,084.4,230394", "GPRMC,123519,,,,,,,,",
          "GPRMC,123519,A,4807.038,N,01131.000"}) { // six fields only
        TNMEA_RMC rmc;
        rmc.Valid = true;
        rmc.DateTime = QDateTime::currentDateTimeUtc();
        NMEA_DecodeRMC(fieldsOf(body), rmc);
        SCOPED_TRACE(body);
        EXPECT_FALSE(rmc.Valid);
        // Without a fix, the time is cleared, the values are the not-available codes and the texts
        // are "-". This differs from the "n.a." given for a single bad field in a valid line.
        EXPECT_TRUE(rmc.DateTime.isNull());
        EXPECT_EQ(rmc.iLat, AIS_LAT_NA);
        EXPECT_EQ(rmc.iLon, AIS_LON_NA);
        EXPECT_EQ(rmc.COG, AIS_COG_NA);
        EXPECT_EQ(rmc.SOG, AIS_SOG_NA);
        for (const QString &text : {rmc.sLat, rmc.sLon, rmc.sCOG, rmc.sSog})
            EXPECT_EQ(text, "-");
    }
}

TEST(GnssSentences, RmcBadTimeOrDateRaisesAndLeavesRecord)
{
    // With status A and the speed and course fields present, the time must be six digits forming a
    // valid time, and hour 24 is not one. The date must be a valid ddmmyy: 31 April is not, and
    // year 00 gives QDate year 0, which Qt treats as invalid. A missing or empty date raises too.
    for (const char *body : {"GPRMC,12a519,A,4807.038,N,01131.000,E,022.4,084.4,230394",
                             "GPRMC,1235,A,4807.038,N,01131.000,E,022.4,084.4,230394",
                             "GPRMC,246000,A,4807.038,N,01131.000,E,022.4,084.4,230394",
                             "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,310494",
                             "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230300",
                             "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,",
                             "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4"}) {
        TNMEA_RMC rmc;
        rmc.sLat = "before";
        EXPECT_THROW(NMEA_DecodeRMC(fieldsOf(body), rmc), ENMEA_Error) << body;
        // sLat still holding "before" shows the decoder raises before writing anything.
        EXPECT_EQ(rmc.sLat, "before") << body;
    }
}

TEST(GnssSentences, GgaSatellitesInUse)
{
    QString used = "stale";
    // The satellites-in-use field is copied as text, leading zero kept.
    NMEA_DecodeGGA(fieldsOf("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), used);
    EXPECT_EQ(used, "08");
    NMEA_DecodeGGA(fieldsOf("GPGGA,123519,4807.038,N,01131.000,E,0,,,,,,,,"), used);
    // An empty count is written as "0".
    EXPECT_EQ(used, "0");
    used = "stale";
    // A line that ends before that field raises and leaves the string as it was.
    EXPECT_THROW(NMEA_DecodeGGA(fieldsOf("GPGGA,123519,4807.038,N,01131.000,E,1"), used), ENMEA_Error);
    EXPECT_EQ(used, "stale");
}

TEST(GnssSentences, GsaNeedsEighteenFields)
{
    TNMEA_GSA gsa;
    // Fix "3" gives 3D. The twelve satellite slots are copied as text with empty slots kept empty,
    // and the last three fields are PDOP, HDOP and VDOP.
    NMEA_DecodeGSA(fieldsOf("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"), gsa);
    EXPECT_EQ(gsa.GPS_Fix, TNMEA_GPS_FIX::GPS_FIX_3D);
    const std::array<QString, 12> sats = {"04", "05", "", "09", "12", "", "", "24", "", "", "", ""};
    EXPECT_EQ(gsa.Active_Sats, sats);
    EXPECT_EQ(gsa.PDOP, "2.5");
    EXPECT_EQ(gsa.HDOP, "1.3");
    EXPECT_EQ(gsa.VDOP, "2.1");

    const TNMEA_GSA before = gsa;
    // With 17 fields the decode raises nothing and keeps the earlier values.
    NMEA_DecodeGSA(fieldsOf("GPGSA,A,2,04,05,,09,12,,,24,,,,,2.5,1.3"), gsa); // 17 fields
    EXPECT_EQ(gsa, before);

    for (const auto &[fix, expected] : {std::pair{"2", TNMEA_GPS_FIX::GPS_FIX_2D},
                                        {"1", TNMEA_GPS_FIX::GPS_FIX_NO},
                                        {"", TNMEA_GPS_FIX::GPS_FIX_NO}}) {
        // This body has exactly 18 fields. Only "2" and "3" are fix types; "1" and an empty field
        // give GPS_FIX_NO.
        NMEA_DecodeGSA(fieldsOf(QString("GPGSA,A,%1,,,,,,,,,,,,,,,").arg(fix)), gsa);
        EXPECT_EQ(gsa.GPS_Fix, expected) << fix;
    }
}

TEST(GnssSentences, GsvSatelliteBlocks)
{
    TNMEA_GSV gsv;
    // Each four-value satellite block contributes its first and last values, here "03" and "00";
    // the two in between are not kept. The count "11" is copied, and the first member is true on
    // this line, message 1 of 3.
    NMEA_DecodeGSV(fieldsOf("GPGSV,3,1,11,03,03,111,00,04,15,270,41,06,01,010,12,13,06,292,"), gsv);
    EXPECT_EQ(gsv, (TNMEA_GSV{true, "11", "03", "00", "04", "41", "06", "12", "13", ""}));

    // Two satellites: blocks 3 and 4 are emptied, not kept from the line before.
    NMEA_DecodeGSV(fieldsOf("GPGSV,3,3,,22,42,067,42,24,14,311,43"), gsv);
    // An empty count becomes "0", and the first member is false on message 3.
    EXPECT_EQ(gsv, (TNMEA_GSV{false, "0", "22", "42", "24", "43", "", "", "", ""}));

    // Too short to hold one block: only the satellite texts are emptied.
    gsv.SatID1 = "99";
    // Besides the satellite texts, the expected record has the first member false and the count
    // "0".
    NMEA_DecodeGSV(fieldsOf("GPGSV,3,1,11,03,03,111"), gsv);
    EXPECT_EQ(gsv, (TNMEA_GSV{false, "0", "", "", "", "", "", "", "", ""}));
}

// Every decoder, fed with every prefix of a realistic line, either decodes or raises
// ENMEA_Error: a missing field can never be read past the end of the list.
TEST(StatusRobustness, TruncatedFieldListsNeverReadPastTheEnd)
{
    using Decoder = std::function<void(const QStringList &)>;
    // Each decoder runs on a fresh record inside its lambda, so a partial write on one prefix
    // cannot affect the next.
    const std::pair<const char *, Decoder> lines[] = {
        {"PMRV,RES,LED,5A",
         [](const QStringList &f) {
             TNMEA_LED r;
             NMEA_DecodeLED(f, r);
         }},
        {"PMRV,RES,ADC,64,0A,4B,4E,0,0,0,0,0,0,0,25",
         [](const QStringList &f) {
             TNMEA_ADC r;
             NMEA_DecodeADC(f, r);
         }},
        {"PMRV,RES,UBX_MON_HW,45,2500,2,1,1D,12",
         [](const QStringList &f) {
             TNMEA_UBX_MON_HW r;
             NMEA_DecodeMONHW(f, r);
         }},
        {"AIALR,120000.00,006,A,V,text",
         [](const QStringList &f) {
             TNMEA_ALR r;
             NMEA_DecodeALR(f, r);
         }},
        {"AITXT,01,01,025,021,text",
         [](const QStringList &f) {
             TNMEA_TXT r;
             NMEA_DecodeTXT(f, r);
         }},
        {"GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
         [](const QStringList &f) {
             TNMEA_RMC r;
             NMEA_DecodeRMC(f, r);
         }},
        {"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
         [](const QStringList &f) {
             QString r;
             NMEA_DecodeGGA(f, r);
         }},
        {"GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1",
         [](const QStringList &f) {
             TNMEA_GSA r;
             NMEA_DecodeGSA(f, r);
         }},
        {"GPGSV,3,1,11,03,03,111,00,04,15,270,41,06,01,010,12,13,06,292,",
         [](const QStringList &f) {
             TNMEA_GSV r;
             NMEA_DecodeGSV(f, r);
         }},
    };
    for (const auto &[body, decode] : lines) {
        const QStringList full = fieldsOf(body);
        // n runs from 0 to the full size, so both the empty list and the complete list are fed;
        // full.first(n) takes the first n fields.
        for (qsizetype n = 0; n <= full.size(); ++n) {
            const QStringList prefix = full.first(n);
            try {
                // Only ENMEA_Error is caught, so any other exception fails the test. There are no
                // value checks, because only the absence of out-of-range reads matters here.
                decode(prefix);
            } catch (const ENMEA_Error &) {
            }
        }
    }
}

} // namespace
