/*
 * Turns one received text line into a TDiagClosure: NMEA_Classify splits it into fields and names
 * its type, and that type's decoder fills only its own member.
 */
#include "uMR_NMEA_DiagLine.h"

#include "uMR_NMEA_Codec.h"

TDiagClosure DecodeDiagLine(const QString &line)
{
    TDiagClosure c;
    QStringList fields;
    // fields is filled here by the classifier, and every decoder below reads from it.
    c.NTyp = NMEA_Classify(line, fields);
    try {
        switch (c.NTyp) {
        // Only SatInUse is handed to the GGA decoder, so the other GGA members keep their
        // defaults.
        case TNMEA_Typ::nmGGA: NMEA_DecodeGGA(fields, c._Diag_GGA.SatInUse); break;
        case TNMEA_Typ::nmGSV: NMEA_DecodeGSV(fields, c._Diag_GSV); break;
        case TNMEA_Typ::nmALR: NMEA_DecodeALR(fields, c._Diag_ALR); break;
        case TNMEA_Typ::nmTXT: NMEA_DecodeTXT(fields, c._Diag_TXT); break;
        case TNMEA_Typ::nmGSA: NMEA_DecodeGSA(fields, c._Diag_GSA); break;
        case TNMEA_Typ::nmADC: NMEA_DecodeADC(fields, c._Diag_ADC); break;
        case TNMEA_Typ::nmLED: NMEA_DecodeLED(fields, c._Diag_LED); break;
        case TNMEA_Typ::nmUBX_MON_HW: NMEA_DecodeMONHW(fields, c._Diag_UBX_MON_HW); break;
        default: break; // shown nowhere
        }
    } catch (...) {
        // Nothing partial is shown.
        c.NTyp = TNMEA_Typ::nmNONE_NMEA;
    }
    return c;
}
