// Payload armouring, type codes and the message decoders.
#include "uMR_AIS_Codec.h"
#include "uMR_AIS_Bits.h"
#include "uMR_AIS_Position.h"

namespace {

const QString kNA = QStringLiteral("n.a.");

QString bitText(const TAIS_BitReader &r, int bit)
{
    return r.Bits(bit, 1) ? QStringLiteral("1") : QStringLiteral("0");
}

QString decimal(uint32_t value)
{
    return QString::number(value);
}

// Millionths of a degree for a position in 1/10000 minute, rounded to nearest (value x 10/6; a
// tie cannot occur because the divisor keeps a factor 3).
int64_t microDegrees(int64_t tenThousandthsOfMinute)
{
    const int64_t scaled = tenThousandthsOfMinute * 5;
    const int64_t magnitude = ((scaled < 0 ? -scaled : scaled) + 1) / 3;
    return scaled < 0 ? -magnitude : magnitude;
}

struct Position {
    QString text;
    int32_t value;
};

// A position field of `width` bits in units of 1/(10000 / scale) minute: 1/10000 minute
// (scale 1) for messages 1 and 18, 1/10 minute (scale 1000) for message 27. The raw field is
// made signed by a range test (values above the limit wrap to negatives) rather than by its
// top bit; what then lies beyond the limit is not available. The value is returned in
// 1/10000 minute.
Position position(uint32_t raw, int width, int32_t scale, int32_t limitDegrees, int32_t notAvailable,
                  bool isLon)
{
    const int64_t limit = int64_t{limitDegrees} * 600000 / scale;
    int64_t value = raw;
    if (value > limit)
        value -= int64_t{1} << width;
    if (value < -limit)
        return {kNA, notAvailable};
    value *= scale;
    return {AIS_MicroDegToDM(microDegrees(value), isLon), static_cast<int32_t>(value)};
}

// Longitude of `lonWidth` bits at `first`, latitude of one bit less right after it, both in
// units of 1/(10000 / scale) minute, into the record's sLon, iLon, sLat and iLat.
template <typename Record>
void readPosition(const TAIS_BitReader &r, int first, int lonWidth, int32_t scale, Record &m)
{
    const int latWidth = lonWidth - 1;
    const Position lon = position(r.Bits(first, lonWidth), lonWidth, scale, 180, AIS_LON_NA, true);
    const Position lat = position(r.Bits(first + lonWidth, latWidth), latWidth, scale, 90, AIS_LAT_NA, false);
    m.sLon = lon.text;
    m.iLon = lon.value;
    m.sLat = lat.text;
    m.iLat = lat.value;
}

// Speed over ground in 1/10 knot (10 bits); 1023 is not available.
int32_t sogTenths(uint32_t raw)
{
    return raw > 1022 ? AIS_SOG_NA : static_cast<int32_t>(raw);
}

// Course over ground in 1/10 degree (12 bits); 3600 and above are not available.
int32_t cogTenths(uint32_t raw)
{
    return raw >= 3600 ? AIS_COG_NA : static_cast<int32_t>(raw);
}

// True heading in degrees; from `firstNA` on not available.
int32_t heading(uint32_t raw, uint32_t firstNA)
{
    return raw >= firstNA ? AIS_TH_NA : static_cast<int32_t>(raw);
}

// Call signs, vendor identifier, 24A name: the first character stays as converted; every
// further '@' becomes a space (and '&' an underscore where asked). '@' followed by nothing but
// spaces means not available.
QString keepFirst(QString text, bool ampersand)
{
    bool onlyBlanks = true;
    for (qsizetype i = 1; i < text.size(); ++i) {
        QChar &c = text[i];
        if (c == u'@')
            c = u' ';
        else if (ampersand && c == u'&')
            c = u'_';
        onlyBlanks = onlyBlanks && c == u' ';
    }
    return !text.isEmpty() && text[0] == u'@' && onlyBlanks ? kNA : text;
}

// Ship name, destination, safety text: '@', '<' and '>' become spaces, '&' an underscore.
// Trailing spaces stay.
QString replaceAll(QString text)
{
    for (QChar &c : text) {
        if (c == u'@' || c == u'<' || c == u'>')
            c = u' ';
        else if (c == u'&')
            c = u'_';
    }
    return text;
}

QString nameText(const TAIS_BitReader &r, int offset, int count)
{
    const QString raw = r.Text(offset, count);
    return raw.count(u'@') == raw.size() ? kNA : replaceAll(raw);
}

QString etaText(uint32_t month, uint32_t day, uint32_t hour, uint32_t minute)
{
    static const char *const kMonths[] = {"Jan. ", "Feb. ", "Mar. ", "Apr. ", "May  ", "Jun. ",
                                          "Jul. ", "Aug. ", "Sep. ", "Oct. ", "Nov. ", "Dec. "};
    QString eta;
    eta += day >= 1 && day <= 31 ? decimal(day) + QStringLiteral(". ") : QStringLiteral("-. ");
    eta += month >= 1 && month <= 12 ? QLatin1String(kMonths[month - 1]) : QLatin1String("- ");
    eta += hour <= 23 ? decimal(hour) + u':' : QStringLiteral("-:");
    if (minute <= 59)
        eta += (minute < 10 ? QStringLiteral("0") : QString()) + decimal(minute) + QStringLiteral(" UTC");
    else
        eta += QStringLiteral("- UTC");
    return eta;
}

void antennaAndSize(const TAIS_BitReader &r, int first, TAIS_GPS_Pos &pos, TAIS_Dimension &dim, bool zeroIsNA)
{
    const uint32_t a = r.Bits(first, 9), b = r.Bits(first + 9, 9);
    const uint32_t c = r.Bits(first + 18, 6), d = r.Bits(first + 24, 6);
    pos = {decimal(a), decimal(b), decimal(c), decimal(d)};
    dim.Laenge = zeroIsNA && a + b == 0 ? kNA : decimal(a + b);
    dim.Breite = zeroIsNA && c + d == 0 ? kNA : decimal(c + d);
}

// The position report fields of messages 1, 18 and 27 into the condensed record; the
// navigational status and heading where the message carries them.
template <typename Record>
void takePositionReport(uint8_t id, const Record &m, TAIS_ShipMsg &msg)
{
    msg.iMsgID = id;
    msg.iMMSI = m.iMMSI;
    if constexpr (requires { m.iNavStatus; })
        msg.iNavStatus = m.iNavStatus;
    msg.iSOG = m.iSOG;
    msg.iLon = m.iLon;
    msg.iLat = m.iLat;
    msg.iCOG = m.iCOG;
    if constexpr (requires { m.iTH; })
        msg.iTH = m.iTH;
}

} // namespace

QString AIS_PayloadOf(const QString &line)
{
    // The payload is the sixth field. On the usual layout "!AIVDM,1,1,,A,<payload>,0*hh" that is
    // the line without its first 14 and last 5 characters, but real receivers also send a
    // sequence identifier, an empty or a two-character channel: cutting at fixed places would
    // turn those lines into made-up vessels, so the cut goes by the commas.
    qsizetype start = 0;
    for (int comma = 0; comma < 5; ++comma) {
        start = line.indexOf(u',', start);
        if (start < 0)
            return QString();
        ++start;
    }
    const qsizetype end = line.indexOf(u',', start);
    return end < 0 ? QString() : line.mid(start, end - start);
}

QChar AIS_6BitChar(int32_t value)
{
    value &= 63;
    return QChar(static_cast<char16_t>(value < 32 ? value + 64 : value));
}

int32_t AIS_MsgType(const QString &payload)
{
    if (payload.size() <= 7)
        return 0;
    const int32_t type = AIS_6BitValue(payload[0]);
    if (type == 24)
        return AIS_6BitValue(payload[6]) & 4 ? 241 : 240;
    return type;
}

TAIS_Msg1 AIS_DecodeMsg1(const QString &payload)
{
    const TAIS_BitReader r(payload);
    TAIS_Msg1 m;
    m.iMMSI = r.Bits(8, 30);
    m.iNavStatus = r.Bits(38, 4);
    m.sNavStatus = AIS_NavStatusText(m.iNavStatus);
    m.sROT = decimal(r.Bits(42, 8));
    m.iSOG = sogTenths(r.Bits(50, 10));
    m.sPA = bitText(r, 60);
    readPosition(r, 61, 28, 1, m);
    m.iCOG = cogTenths(r.Bits(116, 12));
    m.iTH = heading(r.Bits(128, 9), 511);
    m.iTimeStamp = r.Bits(137, 6);
    m.iSpMan = r.Bits(143, 2);
    m.iSpare = r.Bits(145, 3);
    m.sRAIM = bitText(r, 148);
    m.iSyncState = r.Bits(149, 2);
    m.iSlotTO = r.Bits(151, 3);
    switch (m.iSlotTO) {
    case 0: m.iSlotIncr = r.Bits(154, 14); break;
    case 1: m.sUTC_h_min = decimal(r.Bits(154, 5)) + u':' + decimal(r.Bits(159, 7)); break;
    case 2:
    case 4:
    case 6: m.iSlotNo = r.Bits(154, 14); break;
    default: // 3, 5, 7
        m.iRxStat = r.Bits(154, 14);
        break;
    }
    return m;
}

TAIS_Msg5 AIS_DecodeMsg5(const QString &payload)
{
    const TAIS_BitReader r(payload);
    TAIS_Msg5 m;
    m.iMMSI = r.Bits(8, 30);
    m.sIMO = decimal(r.Bits(40, 30));
    m.sCallSign = keepFirst(r.Text(70, 7), false);
    m.sShipName = nameText(r, 112, 20);
    m.iShipsType = r.Bits(232, 8);
    m.sShipsType = AIS_ShipTypeText(m.iShipsType);
    antennaAndSize(r, 240, m.GPS_AntPos, m.Dimension, true);
    m.iGNSS = r.Bits(270, 4);
    m.sGNSS = AIS_EPFDText(m.iGNSS);
    m.sETA = etaText(r.Bits(274, 4), r.Bits(278, 5), r.Bits(283, 5), r.Bits(288, 6));
    m.iDraught = r.Bits(294, 8);
    m.sDestination = nameText(r, 302, 20);
    return m;
}

TAIS_Msg14 AIS_DecodeMsg14(const QString &payload)
{
    const TAIS_BitReader r(payload);
    TAIS_Msg14 m;
    m.iMMSI = r.Bits(8, 30);
    m.sSRM_Text = replaceAll(r.Text(40, 16));
    return m;
}

TAIS_Msg18 AIS_DecodeMsg18(const QString &payload)
{
    const TAIS_BitReader r(payload);
    TAIS_Msg18 m;
    m.iMMSI = r.Bits(8, 30);
    m.iSp1 = r.Bits(38, 8);
    m.iSOG = sogTenths(r.Bits(46, 10));
    m.sSOG = m.iSOG == AIS_SOG_NA ? kNA : AIS_TenthsStr(m.iSOG);
    m.sPA = r.Bits(56, 1) ? QStringLiteral("corrected") : QStringLiteral("standard");
    readPosition(r, 57, 28, 1, m);
    m.iCOG = cogTenths(r.Bits(112, 12));
    // Whole degrees, halves rounded up.
    m.sCOG = m.iCOG == AIS_COG_NA ? kNA : decimal((m.iCOG + 5) / 10);
    m.iTH = heading(r.Bits(124, 9), 360);
    m.iTimeStamp = r.Bits(133, 6);
    m.iSp2 = r.Bits(139, 2);
    m.sCB_Unit = bitText(r, 141);
    m.sCB_Disp = bitText(r, 142);
    m.sCB_DSC = bitText(r, 143);
    m.sCB_Band = bitText(r, 144);
    m.sCB_M22 = bitText(r, 145);
    m.sMode = r.Bits(146, 1) ? QStringLiteral("assigned") : QStringLiteral("autonomous");
    m.sRAIM = bitText(r, 147);
    m.sComm_Flag = bitText(r, 148);
    m.sComm_State = decimal(r.Bits(149, 19));
    return m;
}

TAIS_Msg24A AIS_DecodeMsg24A(const QString &payload)
{
    const TAIS_BitReader r(payload);
    TAIS_Msg24A m;
    m.iMMSI = r.Bits(8, 30);
    m.sName = keepFirst(r.Text(40, 20), true);
    return m;
}

TAIS_Msg24B AIS_DecodeMsg24B(const QString &payload)
{
    const TAIS_BitReader r(payload);
    TAIS_Msg24B m;
    m.iMMSI = r.Bits(8, 30);
    m.iShipType = r.Bits(40, 8);
    m.sShipType = AIS_ShipTypeText(m.iShipType);
    m.sVendorID = keepFirst(r.Text(48, 7), true);
    m.sCallSign = keepFirst(r.Text(90, 7), true);
    antennaAndSize(r, 132, m.GPS_AntPos, m.Dimension, false);
    m.iSp = r.Bits(162, 6);
    return m;
}

TAIS_Msg27 AIS_DecodeMsg27(const QString &payload)
{
    const TAIS_BitReader r(payload);
    TAIS_Msg27 m;
    m.iMMSI = r.Bits(8, 30);
    m.sMMSI = m.iMMSI == 0 ? kNA : decimal(m.iMMSI);
    m.sPA = bitText(r, 38);
    m.sRAIM = bitText(r, 39);
    m.iNavStatus = r.Bits(40, 4);
    m.sNavStatus = decimal(m.iNavStatus);
    readPosition(r, 44, 18, 1000, m);
    const int32_t sog = r.Bits(79, 6);
    m.iSOG = sog > 62 ? AIS_SOG_NA : sog * 10;
    m.sSOG = sog > 62 ? kNA : decimal(sog);
    const int32_t cog = r.Bits(85, 9);
    m.iCOG = cog >= 360 ? AIS_COG_NA : cog * 10;
    m.sCOG = cog >= 360 ? kNA : decimal(cog);
    m.sCurrPos = r.Bits(94, 1) ? QStringLiteral("Pos. > 5sec") : QStringLiteral("Current Pos.");
    return m;
}

void AIS_Decode(const QString &payload, TAIS_ShipMsg &msg)
{
    switch (AIS_MsgType(payload)) {
    case 1:
    case 2:
    case 3: takePositionReport(1, AIS_DecodeMsg1(payload), msg); break;
    case 5: {
        TAIS_Msg5 m = AIS_DecodeMsg5(payload);
        msg.iMsgID = 5;
        msg.iMMSI = m.iMMSI;
        msg.sIMO = std::move(m.sIMO);
        msg.sCallSign = std::move(m.sCallSign);
        msg.sShipName = std::move(m.sShipName);
        msg.iShipsType = m.iShipsType;
        msg.Dimension = std::move(m.Dimension);
        msg.iGNSS = m.iGNSS;
        msg.sETA = std::move(m.sETA);
        msg.iDraught = m.iDraught;
        msg.sDestination = std::move(m.sDestination);
        break;
    }
    case 14: {
        TAIS_Msg14 m = AIS_DecodeMsg14(payload);
        msg.iMsgID = 14;
        msg.iMMSI = m.iMMSI;
        msg.sSRM_Text = std::move(m.sSRM_Text);
        break;
    }
    case 18: takePositionReport(18, AIS_DecodeMsg18(payload), msg); break;
    case 27: takePositionReport(27, AIS_DecodeMsg27(payload), msg); break;
    case 240: {
        TAIS_Msg24A m = AIS_DecodeMsg24A(payload);
        msg.iMsgID = 240;
        msg.iMMSI = m.iMMSI;
        msg.sShipName = std::move(m.sName);
        break;
    }
    case 241: {
        TAIS_Msg24B m = AIS_DecodeMsg24B(payload);
        msg.iMsgID = 241;
        msg.iMMSI = m.iMMSI;
        msg.sCallSign = std::move(m.sCallSign);
        msg.iShipsType = m.iShipType;
        msg.Dimension = std::move(m.Dimension);
        break;
    }
    default: msg.iMsgID = 0; break;
    }
}
