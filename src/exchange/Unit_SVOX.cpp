/*
 * Builds the settings model's fixed choice lists and its VHF channel table. Comma-separated source
 * texts become entry lists, and channel frequencies are computed in kHz and printed as MHz.
 * SVOX_ChannelTable lists ship stations, then coast stations, then the special channels; the
 * constructor moves that table into the model's channel and frequency lists.
 */
#include "Unit_SVOX.h"

namespace {

// Entry lists are kept as comma-separated source texts: entries are split at ",", leading
// blanks are removed and empty entries skipped.
QStringList splitEntries(const char *text)
{
    QStringList entries;
    // A trailing comma, as in kShipTypes, yields an empty part that SkipEmptyParts drops; " 3 nm"
    // keeps "3 nm".
    for (const QString &part : QString::fromLatin1(text).split(u',', Qt::SkipEmptyParts)) {
        qsizetype start = 0;
        while (start < part.size() && part[start] == u' ')
            ++start;
        if (start < part.size())
            entries.append(part.mid(start));
    }
    return entries;
}

const char kShipTypes[] = "30: Fishing Vessel,34:Diving operations,36: Sailing vessel,"
                          "37: Pleasure craft,50:Pilot vessel,51:Search and rescue vessels,"
                          "53:Port tenders,90: Other type of vessel,";
const char kTargetRanges[] = "no Filter, 3 nm, 6 nm, 9 nm, 12 nm, 15 nm, 99 nm";

// Frequency in kHz of the ship station on maritime VHF channel nn (01-28, 60-88).
int shipKHz(int nn)
{
    // Channel 16 gives 156000 + 800 = 156800; channel 60 starts the second band at 156025.
    return nn < 60 ? 156000 + 50 * nn : 156025 + 50 * (nn - 60);
}

// Simplex channels: ship and coast stations use the same frequency.
bool isSimplex(int nn)
{
    return nn == 6 || (nn >= 8 && nn <= 17) || (nn >= 67 && nn <= 77);
}

QString mhz(int kHz)
{
    // Three zero-padded digits keep the kHz part exact: 156050 prints as "156.050", not "156.50".
    return QString("%1.%2").arg(kHz / 1000).arg(kHz % 1000, 3, 10, QChar(u'0'));
}

} // namespace

TSVOX_ChannelTable SVOX_ChannelTable()
{
    TSVOX_ChannelTable table;
    for (int station : {1000, 2000}) {
        for (auto [first, last] : {std::pair{1, 28}, std::pair{60, 88}}) {
            for (int nn = first; nn <= last; ++nn) {
                // Coast stations on duplex channels transmit 4600 kHz above the ship: 2001 gives
                // 156050 + 4600, "160.650", while simplex 2016 stays "156.800".
                const bool coast = station == 2000 && !isSimplex(nn);
                table.Channels.append(QString::number(station + nn));
                table.Frequencies.append(mhz(shipKHz(nn) + (coast ? 4600 : 0)));
            }
        }
    }
    // Both lists grow in step, so index i pairs a channel with its frequency; 2 × (28 + 29) = 114
    // entries come first, so these six take indices 114 to 119.
    table.Channels << splitEntries("3000,3001,3002,3003,3006,3007");
    table.Frequencies << splitEntries("155.450,155.475,MR-CH1,MR-CH2,160.900,155.550");
    return table;
}

TSVOX_Setting::TSVOX_Setting()
    : FShipTypList(splitEntries(kShipTypes)), FTargetRange1(splitEntries(kTargetRanges)),
      FTargetRange2(splitEntries(kTargetRanges))
{
    TSVOX_ChannelTable table = SVOX_ChannelTable();
    FChannelList = std::move(table.Channels);
    FFrequencyList = std::move(table.Frequencies);
}

TSVOX_GPS_OUTPUT TSVOX_Setting::AllNorm()
{
    // All seven outputs default to the RMC+GLL+GGS set, as GPS_Output's initial value.
    constexpr auto norm = TSVOX_GPS_Sentences::gpsNorm;
    return {norm, norm, norm, norm, norm, norm, norm};
}
