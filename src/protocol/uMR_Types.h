#pragma once
// Units and records shared by the sentence codec, the AIS decoders, the target store and the
// settings model.
#include <QString>
#include <cstdint>

// Positions are in 1/10000 minute of arc (degrees x 600000), course in 1/10 degree, speed in
// 1/10 knot, true heading in whole degrees. These values mean "not available".
inline constexpr int32_t AIS_LON_NA = 108600000; // 181 degrees
inline constexpr int32_t AIS_LAT_NA = 54600000;  // 91 degrees
inline constexpr int32_t AIS_COG_NA = 3600;
inline constexpr int32_t AIS_SOG_NA = 1023;
inline constexpr int32_t AIS_TH_NA = 511;

// Distances of the position reference from bow, stern, port and starboard, in metres, as text.
struct TAIS_GPS_Pos {
    QString A;
    QString B;
    QString C;
    QString D;
    bool operator==(const TAIS_GPS_Pos &) const = default;
};

// Length and beam, as text.
struct TAIS_Dimension {
    QString Laenge;
    QString Breite;
    bool operator==(const TAIS_Dimension &) const = default;
};

// Display colours (ARGB).
inline constexpr uint32_t ColorGood = 0xFF008000;
inline constexpr uint32_t ColorWarning = 0xFFEC691D;
inline constexpr uint32_t ColorError = 0xFFE30513;
inline constexpr uint32_t ColorOff = 0xFF000000;
