#pragma once
// The diagnostics lines (lamps, readings, alarms, texts, GNSS status) decoded into one record
// per line: what the Diagnostics tabs show and what the installation check reads.
#include "uMR_NMEA_Status.h"

// One line's closure: the line's type and, for the eight types handled, its decoded record
// (only the one that matches NTyp is filled).
struct TDiagClosure {
    TNMEA_UBX_MON_HW _Diag_UBX_MON_HW;
    TNMEA_TXT _Diag_TXT;
    TNMEA_ALR _Diag_ALR;
    TNMEA_ADC _Diag_ADC;
    TNMEA_LED _Diag_LED;
    TNMEA_GSA _Diag_GSA;
    TNMEA_GSV _Diag_GSV;
    TNMEA_GGA _Diag_GGA;
    TNMEA_Typ NTyp = TNMEA_Typ::nmNONE_NMEA;
};

// Classifies the line (checksum included) and decodes it when it is one of the eight types;
// a decoding error makes NTyp nmNONE_NMEA. Never raises.
TDiagClosure DecodeDiagLine(const QString &line);
