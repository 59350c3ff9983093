/*
 * Turns the field lists of the device's status reports and GNSS sentences into display records,
 * most values as both a number and a text. Helpers in the anonymous namespace clip fixed-width
 * fields, parse reals in the NMEA number format, scale them to integer units within 32-bit range
 * and build the RMC timestamp; the public decoders combine them. The decoders that can throw build
 * a local record and move it into the output only at the end, so an exception leaves the caller's
 * record as it was.
 */
#include "uMR_NMEA_Status.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Characters [from, from + n) of `s`, clipped to its end (the device's fixed-width fields may
// arrive short).
QStringView chars(QStringView s, qsizetype from, qsizetype n = std::numeric_limits<qsizetype>::max())
{
    // A start at or past the end gives an empty view, and the count is clipped to what remains;
    // e.g. "4916.45" from 2 with the default count gives "16.45".
    if (from >= s.size())
        return {};
    return s.sliced(from, std::min(n, s.size() - from));
}

// A number with "." as decimal separator; infinities and NaN are not numbers.
std::optional<double> parseReal(QStringView text)
{
    bool ok = false;
    const double value = NMEA_NumberFormat().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// `value` x `scale` rounded to the nearest integer (ties to even), if it fits 32 bits.
std::optional<int32_t> scaled(double value, double scale)
{
    const double r = std::nearbyint(value * scale);
    // The negated test also rejects NaN, and an infinite product fails both bounds.
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<int32_t> fieldDec(const QStringList &fields, int index)
{
    // An index past the end gives nullopt, the same result as a field that does not parse.
    return index < fields.size() ? NMEA_ParseInt(fields[index]) : std::nullopt;
}

std::optional<int32_t> fieldHex(const QStringList &fields, int index)
{
    return index < fields.size() ? NMEA_ParseHex(fields[index]) : std::nullopt;
}

// Number and text of a measurement that the device reports as negative when unknown.
void measurement(const QStringList &fields, int index, int32_t &value, QString &text)
{
    // A missing or unreadable field also gives -1, shown as "-".
    value = fieldDec(fields, index).value_or(-1);
    text = value < 0 ? QStringLiteral("-") : QString::number(value);
}

// Raw supply count (0.16 V steps) as whole volts, e.g. 75 -> "12 V". Integer arithmetic: the
// product never lies exactly on .5, so rounding half away from zero is unambiguous.
QString volts(int32_t raw)
{
    // Worked example: 75 x 16 = 1200 hundredths, (1200 + 50) / 100 = 12; 80 gives 1280, then 1330
    // / 100 = 13.
    const int64_t hundredths = int64_t(raw) * 16;
    const int64_t whole = hundredths >= 0 ? (hundredths + 50) / 100 : (hundredths - 50) / 100;
    return QString::number(whole) + QStringLiteral(" V");
}

// ddmm.mmmm / dddmm.mmmm with hemisphere into 1/10000 minute and a degree text.
void decodeAngle(const QString &value, const QString &hemisphere, qsizetype degreeChars,
                 QStringView negativeHemisphere, int32_t notAvailable, int32_t &iValue, QString &sValue)
{
    // Worked example: "4807.0380" with "N" and two degree characters gives 48 + 7.038 / 60 =
    // 48.1173, stored as 28870380 and shown as "48.11730".
    const auto degrees = NMEA_ParseInt(chars(value, 0, degreeChars));
    const auto minutes = parseReal(chars(value, degreeChars));
    if (degrees && minutes) {
        double angle = *degrees + *minutes / 60.0;
        // Only an exact match negates: any other hemisphere text, empty included, leaves the angle
        // positive.
        if (hemisphere == negativeHemisphere)
            angle = -angle;
        if (const auto units = scaled(angle, 600000.0)) {
            iValue = *units;
            sValue = QString::number(angle, 'f', 5);
            return;
        }
    }
    // Reached when the degrees or minutes do not parse or the scaled angle does not fit 32 bits.
    iValue = notAvailable;
    sValue = QStringLiteral("n.a.");
}

void decodeTenths(const QString &text, int32_t notAvailable, int32_t &value, QString &sValue)
{
    // E.g. "12.34" gives nearbyint(123.4) = 123 and the text "12.34000"; text that does not parse
    // gives the not-available value.
    if (const auto number = parseReal(text)) {
        if (const auto tenths = scaled(*number, 10.0)) {
            value = *tenths;
            sValue = QString::number(*number, 'f', 5);
            return;
        }
    }
    value = notAvailable;
    sValue = QStringLiteral("n.a.");
}

// Two-digit part `index` (0, 1, 2) of a hhmmss or ddmmyy field.
int32_t twoDigitPart(const QString &field, int index, const char *what)
{
    // Part 2 reads characters 4 and 5; a short field is clipped by chars rather than read past its
    // end.
    const auto part = NMEA_ParseInt(chars(field, index * 2, 2));
    if (!part)
        throw ENMEA_Error(std::string("RMC: unreadable ") + what);
    return *part;
}

QDateTime rmcDateTime(const QString &time, const QString &date)
{
    const int32_t day = twoDigitPart(date, 0, "date");
    const int32_t month = twoDigitPart(date, 1, "date");
    const int32_t year = twoDigitPart(date, 2, "date"); // the year number itself, 0 to 99
    const int32_t hour = twoDigitPart(time, 0, "time");
    const int32_t minute = twoDigitPart(time, 1, "time");
    const int32_t second = twoDigitPart(time, 2, "time");
    // Checked before QDate and QTime are built, so an impossible value throws instead of producing
    // an invalid timestamp.
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        throw ENMEA_Error("RMC: impossible date or time");
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

} // namespace

QString NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT report, bool on)
{
    // Indexed by the enum value, so this order must match TNMEA_DEBUG_REPORT.
    static const char *const names[] = {"ADC", "LED", "SD", "SWITCH"};
    return QStringLiteral("PMRV,DEBUG,") + QLatin1String(names[static_cast<int>(report)]) +
           (on ? QStringLiteral(",1") : QStringLiteral(",0"));
}

void NMEA_DecodeLED(const QStringList &fields, TNMEA_LED &led)
{
    if (fields.size() < 4) {
        led.LED = 0;
        led.sLED.clear();
        return;
    }
    led.sLED = fields[3];
    // A mask that is not hexadecimal becomes 0, so every flag turns false while sLED keeps the raw
    // text.
    led.LED = NMEA_ParseHex(fields[3]).value_or(0);
    // Shift binds tighter than &, so this tests bit n of the mask.
    const auto bit = [&](int n) { return (led.LED >> n & 1) != 0; };
    led.LED_Warning = bit(0);
    led.LED_OK = bit(1);
    led.LED_Error = bit(2);
    led.LED_SRM = bit(3);
    led.LED_Silent = bit(4);
    led.LED_Rx = bit(5);
    led.LED_Tx = bit(6);
    led.LED_CPA = bit(7);
}

void NMEA_DecodeADC(const QStringList &fields, TNMEA_ADC &adc)
{
    const auto fw = fieldHex(fields, 3);
    const auto rev = fieldHex(fields, 4);
    // Both power fields must parse; if either fails, both fall back to 1.
    adc.PwrFw = fw && rev ? *fw : 1;
    adc.PwrRev = fw && rev ? *rev : 1;
    adc.sPwrFw = QString::number(adc.PwrFw);
    adc.sPwrRev = QString::number(adc.PwrRev);

    const auto idle = fieldHex(fields, 5);
    const auto tx = fieldHex(fields, 6);
    // The voltages follow the same pairwise rule, falling back to 0.
    adc.IdleVolt = idle && tx ? *idle : 0;
    adc.TxVolt = idle && tx ? *tx : 0;
    adc.sIdleVolt = volts(adc.IdleVolt);
    adc.sTxVolt = volts(adc.TxVolt);

    // Fields 7 to 13 carry receiver internals the tool does not show.
    for (auto [value, text] : {std::pair{&adc.RSSI1, &adc.sRSSI1},
                               {&adc.RSSI2, &adc.sRSSI2},
                               {&adc.SysLock, &adc.sSysLock},
                               {&adc.Sys3Lock, &adc.sSys3Lock},
                               {&adc.BB3_Threshold, &adc.sBB3_Threshold}}) {
        *value = 0;
        // These are cleared on every call, whatever the reply holds.
        text->clear();
    }

    // A missing or unreadable temperature shows as 20.
    adc.Temperature = fieldDec(fields, 14).value_or(20);
    adc.sTemperature = QString::number(adc.Temperature) + QStringLiteral("\u00B0C");
}

void NMEA_DecodeMONHW(const QStringList &fields, TNMEA_UBX_MON_HW &monhw)
{
    const QString &status = NMEA_Field(fields, 5);
    const QString &power = NMEA_Field(fields, 6);
    const auto flags = NMEA_ParseHex(NMEA_Field(fields, 7));
    // Checked before the record is built, so a bad flag field leaves monhw unchanged.
    if (!flags)
        throw ENMEA_Error("UBX_MON_HW: flag field is not hexadecimal");

    TNMEA_UBX_MON_HW r;
    measurement(fields, 3, r.Noise, r.sNoise);
    measurement(fields, 4, r.AGC, r.sAGC);

    // "1" and any unlisted code map to gpsAntUnknown.
    if (status == u"0")
        r.AntennaStatus = TNMEA_UBX_ANT_STATUS::gpsAntInit;
    else if (status == u"2")
        r.AntennaStatus = TNMEA_UBX_ANT_STATUS::gpsAntOK;
    else if (status == u"3")
        r.AntennaStatus = TNMEA_UBX_ANT_STATUS::gpsAntShort;
    else if (status == u"4")
        r.AntennaStatus = TNMEA_UBX_ANT_STATUS::gpsAntOpen;
    else
        r.AntennaStatus = TNMEA_UBX_ANT_STATUS::gpsAntUnknown;

    if (power == u"0")
        r.AntennaPower = TNMEA_UBX_ANT_POWER::gpsAntPwrOff;
    else if (power == u"1")
        r.AntennaPower = TNMEA_UBX_ANT_POWER::gpsAntPwrOn;
    else
        r.AntennaPower = TNMEA_UBX_ANT_POWER::gpsAntPwrUnknown;

    r.RTC_IsCal = (*flags & 0x01) != 0;
    r.saveBootActive = (*flags & 0x02) != 0;
    // Bits 2 and 3 index TNMEA_UBX_ITFM; e.g. flags 0x09 sets RTC_IsCal, and (9 >> 2) & 3 = 2
    // gives gpsITFM_Warning.
    r.InterfMonitor = static_cast<TNMEA_UBX_ITFM>((*flags >> 2) & 0x03);
    r.RTC_Absent = (*flags & 0x10) != 0;

    measurement(fields, 8, r.CW_Jamming, r.sCW_Jamming);
    monhw = std::move(r);
}

void NMEA_DecodeALR(const QStringList &fields, TNMEA_ALR &alr)
{
    // Needs at least six fields; fields 1 to 5 fill the members in declaration order.
    if (fields.size() > 5)
        alr = {fields[1], fields[2], fields[3], fields[4], fields[5]};
    else
        alr = {};
}

void NMEA_DecodeTXT(const QStringList &fields, TNMEA_TXT &txt)
{
    // Needs at least six fields; field 4 is the ID and field 5 the text.
    if (fields.size() > 5)
        txt = {fields[4], fields[5]};
    else
        txt = {};
}

void NMEA_DecodeRMC(const QStringList &fields, TNMEA_RMC &rmc)
{
    TNMEA_RMC r;
    // A void status or a short line gives a default record: Valid false, a null DateTime and "-"
    // texts.
    if (fields.size() < 7 || fields[2] != u"A") {
        r.sLat = r.sLon = r.sSog = r.sCOG = QStringLiteral("-");
        rmc = std::move(r);
        return;
    }
    r.Valid = true;
    NMEA_DecodeLat(fields[3], fields[4], r.iLat, r.sLat);
    NMEA_DecodeLon(fields[5], fields[6], r.iLon, r.sLon);
    NMEA_DecodeCOG(NMEA_Field(fields, 8), r.COG, r.sCOG);
    NMEA_DecodeSOG(NMEA_Field(fields, 7), r.SOG, r.sSog);
    // The timestamp is decoded last because it can throw, and rmc is assigned only after it
    // succeeds.
    r.DateTime = rmcDateTime(fields[1], NMEA_Field(fields, 9));
    rmc = std::move(r);
}

void NMEA_DecodeGGA(const QStringList &fields, QString &SatInUse)
{
    const QString &used = NMEA_Field(fields, 7);
    // An empty count shows as "0".
    SatInUse = used.isEmpty() ? QStringLiteral("0") : used;
}

void NMEA_DecodeGSA(const QStringList &fields, TNMEA_GSA &gsa)
{
    if (fields.size() < 18)
        return;
    if (fields[2] == u"2")
        gsa.GPS_Fix = TNMEA_GPS_FIX::GPS_FIX_2D;
    else if (fields[2] == u"3")
        gsa.GPS_Fix = TNMEA_GPS_FIX::GPS_FIX_3D;
    else
        gsa.GPS_Fix = TNMEA_GPS_FIX::GPS_FIX_NO;
    // Fields 3 to 14 are the twelve satellite slots and fields 15 to 17 the DOP values.
    for (int i = 0; i < 12; ++i)
        gsa.Active_Sats[i] = fields[3 + i];
    gsa.PDOP = fields[15];
    gsa.HDOP = fields[16];
    gsa.VDOP = fields[17];
}

void NMEA_DecodeGSV(const QStringList &fields, TNMEA_GSV &gsv)
{
    // Each satellite block is number, elevation, azimuth, SNR; only number and SNR are read.
    const std::array<std::pair<QString *, QString *>, 4> sats = {std::pair{&gsv.SatID1, &gsv.SatSNR1},
                                                                 {&gsv.SatID2, &gsv.SatSNR2},
                                                                 {&gsv.SatID3, &gsv.SatSNR3},
                                                                 {&gsv.SatID4, &gsv.SatSNR4}};
    // The slots are cleared before the size check, so a short sentence empties them but leaves
    // SatInView and FirstMultiSentence as they were.
    for (auto [id, snr] : sats) {
        id->clear();
        snr->clear();
    }
    if (fields.size() < 8)
        return;
    gsv.SatInView = fields[3].isEmpty() ? QStringLiteral("0") : fields[3];
    gsv.FirstMultiSentence = fields[2] == u"1";
    // Block n needs its SNR at field 7 + 4n; e.g. 13 fields fill two blocks and 16 fields fill
    // three.
    for (int n = 0; n < 4 && fields.size() >= 8 + 4 * n; ++n) {
        *sats[n].first = fields[4 + 4 * n];
        *sats[n].second = fields[7 + 4 * n];
    }
}

void NMEA_DecodeLat(const QString &value, const QString &hemisphere, int32_t &iLat, QString &sLat)
{
    // Latitude has two degree characters, longitude three.
    decodeAngle(value, hemisphere, 2, u"S", AIS_LAT_NA, iLat, sLat);
}

void NMEA_DecodeLon(const QString &value, const QString &hemisphere, int32_t &iLon, QString &sLon)
{
    decodeAngle(value, hemisphere, 3, u"W", AIS_LON_NA, iLon, sLon);
}

void NMEA_DecodeCOG(const QString &text, int32_t &COG, QString &sCOG)
{
    decodeTenths(text, AIS_COG_NA, COG, sCOG);
}

void NMEA_DecodeSOG(const QString &text, int32_t &SOG, QString &sSog)
{
    decodeTenths(text, AIS_SOG_NA, SOG, sSog);
}
