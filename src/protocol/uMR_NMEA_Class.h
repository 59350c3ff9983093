#pragma once
// The quick classifier: decides from a few fixed character positions whether a line must go
// to a type-specific handler whatever page is shown. It does not verify the checksum.
#include "uMR_NMEA_Codec.h"

// Position tests (1-based character positions as in the device documentation). A line too
// short to hold a tested character does not match.
bool NMEA_IsVDO(const QString &line, bool &hasChannel);
bool NMEA_IsVDM(const QString &line, bool &isMulti);
bool NMEA_IsRMC(const QString &line);
bool NMEA_IsKEY(const QString &line);
// False with `typ` untouched when the line is shorter than 14 characters or starts with "!";
// false with nmNONE_NMEA when no status marker matches.
bool NMEA_IsStatusLine(const QString &line, TNMEA_Typ &typ);

class TNMEA2_QuickEval {
public:
    TNMEA2_QuickEval() = default;

    // On return Typ() holds the type; see the position tests for the rules.
    bool Check(const QString &InputStr);

    TNMEA_Typ Typ() const { return fTyp; }
    bool IsMultiSentence() const { return fisMultiSentence; }

private:
    TNMEA_Typ fTyp = TNMEA_Typ::nmNONE_NMEA;
    bool fisMultiSentence = false; // never set: the multi-sentence case travels in the type
};
