/*
 * Sorts a line into a sentence type by looking at fixed character positions only. Check tries VDO,
 * VDM, RMC and KEY in that order and then the status markers; the first match decides.
 */
#include "uMR_NMEA_Class.h"

namespace {

// Characters `from` to `from + text.size() - 1` (1-based) equal `text`.
bool hasAt(const QString &line, qsizetype from, QLatin1StringView text)
{
    // The length test keeps mid from reading past the end. Example: hasAt(line, 11, "KEY")
    // compares indexes 10 to 12 and needs at least 13 characters.
    return line.size() >= from - 1 + text.size() && QStringView(line).mid(from - 1, text.size()) == text;
}

bool startsAs(const QString &line, QLatin1StringView address)
{
    // Seven characters: the six of the address plus at least one more.
    return line.size() >= 7 && hasAt(line, 1, address);
}

} // namespace

bool NMEA_IsVDO(const QString &line, bool &hasChannel)
{
    if (!startsAs(line, QLatin1StringView("!AIVDO")) || line.size() < 13)
        return false;
    // Index 12 is the 13th character; anything but "," there counts as a channel.
    hasChannel = line[12] != u',';
    return true;
}

bool NMEA_IsVDM(const QString &line, bool &isMulti)
{
    if (!startsAs(line, QLatin1StringView("!AIVDM")) || line.size() < 8)
        return false;
    // Index 7 is the 8th character; anything but "1" there counts as multi-sentence.
    isMulti = line[7] != u'1';
    return true;
}

bool NMEA_IsRMC(const QString &line)
{
    return line.size() >= 17 && hasAt(line, 1, QLatin1StringView("$GPRMC"));
}

bool NMEA_IsKEY(const QString &line)
{
    // No start character is tested, so any line with "KEY" at characters 11 to 13 matches.
    return hasAt(line, 11, QLatin1StringView("KEY"));
}

bool NMEA_IsStatusLine(const QString &line, TNMEA_Typ &typ)
{
    // AIS lines, which start with "!", are never status lines.
    if (line.size() < 14 || line[0] == u'!')
        return false;
    // LED at character 11 is tested before TXT and ALR at character 4, so it wins when both match.
    if (hasAt(line, 11, QLatin1StringView("LED")))
        typ = TNMEA_Typ::nmLED;
    else if (hasAt(line, 4, QLatin1StringView("TXT")))
        typ = TNMEA_Typ::nmTXT;
    else if (hasAt(line, 4, QLatin1StringView("ALR")))
        typ = TNMEA_Typ::nmALR;
    else {
        typ = TNMEA_Typ::nmNONE_NMEA;
        return false;
    }
    return true;
}

bool TNMEA2_QuickEval::Check(const QString &InputStr)
{
    bool flag = false;
    if (NMEA_IsVDO(InputStr, flag)) {
        // A VDO line without a channel ends the check here, and the later tests are not tried.
        fTyp = flag ? TNMEA_Typ::nmVDO : TNMEA_Typ::nmNONE_NMEA;
        return flag;
    }
    if (NMEA_IsVDM(InputStr, flag)) {
        fTyp = flag ? TNMEA_Typ::nmVDM_M : TNMEA_Typ::nmVDM_S;
        return true;
    }
    if (NMEA_IsRMC(InputStr)) {
        fTyp = TNMEA_Typ::nmRMC;
        return true;
    }
    if (NMEA_IsKEY(InputStr)) {
        fTyp = TNMEA_Typ::nmKEY;
        return true;
    }
    return NMEA_IsStatusLine(InputStr, fTyp);
}
