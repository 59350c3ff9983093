/*
 * Maps AIS code numbers to display texts for navigational status, position-fixing device and ship
 * type, each by indexing a fixed table; numbers outside a table's range fall back to a set row
 * instead of failing.
 */
#include "uMR_AIS_Terms.h"

#include <array>

namespace {

// Indexed directly by status; row 15 is also the text for any status outside 0..14.
const std::array<QString, 16> kNavStatus = {
    QStringLiteral("under way using engine"),
    QStringLiteral("at anchor"),
    QStringLiteral("not under command"),
    QStringLiteral("restricted manoeuvrability"),
    QStringLiteral("constrained by her draught"),
    QStringLiteral("moored"),
    QStringLiteral("aground"),
    QStringLiteral("engaged in fishing"),
    QStringLiteral("under way sailing"),
    QStringLiteral("not specified"),
    QStringLiteral("not specified"),
    QStringLiteral("not specified"),
    QStringLiteral("not specified"),
    QStringLiteral("not specified"),
    QStringLiteral("SART ACTIVE"),
    QStringLiteral("unknown"),
};

// Row 0 serves both device code 0 and any code outside 0..8.
const std::array<QString, 9> kEPFD = {
    QStringLiteral("n.a."),
    QStringLiteral("GPS"),
    QStringLiteral("GLONASS"),
    QStringLiteral("GPS/GLONASS"),
    QStringLiteral("Loran-C"),
    QStringLiteral("Chayka"),
    QStringLiteral("Integr. Nav. System"),
    QStringLiteral("Supervised"),
    QStringLiteral("Galileo"),
};

// Reached only through shipTypeRow; row 0 covers numbers below 20 or above 255, and row 26 covers
// 90..255 except 200.
const std::array<QString, 29> kShipType = {
    QStringLiteral("Vessel"),
    QStringLiteral("WIG"),
    QStringLiteral("Vessel Fishing"),
    QStringLiteral("Vessel Towing"),
    QStringLiteral("Vessel Towing > 200m"),
    QStringLiteral("Vessel in Underwater Operations"),
    QStringLiteral("Vessel in Diving Operations"),
    QStringLiteral("Vessel in Military Operation"),
    QStringLiteral("Sailing Vessel"),
    QStringLiteral("Pleasure Craft"),
    QStringLiteral("Vessel"),
    QStringLiteral("High Speed Craft"),
    QStringLiteral("Pilot Vessel"),
    QStringLiteral("SAR Vessel"),
    QStringLiteral("Tug"),
    QStringLiteral("Port Tender"),
    QStringLiteral("Vessel with anti-pollution fac."),
    QStringLiteral("Law enforcement Vessel"),
    QStringLiteral("Local Vessel"),
    QStringLiteral("Medical Transport"),
    QStringLiteral("Ships according RR Resol. No. 18"),
    QStringLiteral("Passenger Ship"),
    QStringLiteral("Cargo Ship"),
    QStringLiteral("Cargo Ship with dangerous goods"),
    QStringLiteral("Tanker"),
    QStringLiteral("Tanker with dangerous goods"),
    QStringLiteral("Unknown Vessel"),
    QStringLiteral("DGLL Vessel"),
    QStringLiteral("SAR Aircraft"),
};

// Row of kShipType for the type numbers 30..89, whose groups are irregular.
constexpr std::array<uint8_t, 60> kShipRow30to89 = {
    2,  3,  4,  5,  6,  7,  8,  9,  10, 10, // 30..39
    11, 11, 11, 11, 11, 11, 11, 11, 11, 11, // 40..49 high speed craft
    12, 13, 14, 15, 16, 17, 18, 18, 19, 20, // 50..59
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, // 60..69 passenger
    22, 23, 23, 23, 23, 22, 22, 22, 22, 22, // 70..79 cargo
    24, 25, 25, 25, 25, 24, 24, 24, 24, 24, // 80..89 tanker
};

// Maps a ship type number to a row of kShipType: for example, 75 gives index 45 of kShipRow30to89
// and so row 22 (Cargo Ship), while 71 gives row 23.
int shipTypeRow(int32_t type)
{
    if (type < 20 || type > 255)
        return 0;
    if (type <= 28)
        return 1;
    if (type == 29)
        return 28;
    // Type is 30..89 here, so the index stays within 0..59.
    if (type <= 89)
        return kShipRow30to89[type - 30];
    return type == 200 ? 27 : 26;
}

} // namespace

QString AIS_NavStatusText(int32_t status)
{
    // Negative statuses and statuses of 15 and above all yield row 15.
    return status >= 0 && status <= 14 ? kNavStatus[status] : kNavStatus[15];
}

QString AIS_EPFDText(int32_t epfd)
{
    return epfd >= 0 && epfd <= 8 ? kEPFD[epfd] : kEPFD[0];
}

QString AIS_ShipTypeText(int32_t shipType)
{
    // shipTypeRow returns only values in 0..28, so the lookup stays within the table.
    return kShipType[shipTypeRow(shipType)];
}
