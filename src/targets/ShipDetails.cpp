/*
 * Reads one target for the details pane. The sort-list item at an index and the ship record behind
 * its MMSI are copied into a TShipDetails of ready-made strings while both store locks are held,
 * so the window keeps no store pointers once the locks drop. ShipListDistanceText is shared with
 * the list model, so the list and the details pane write distances the same way.
 */
#include "ShipDetails.h"

#include "uMR_AIS_Codec.h"
#include "uMR_AIS_Terms.h"
#include "uMR_AppDataModul.h"

#include <QMutexLocker>

QString ShipListDistanceText(int32_t distance)
{
    // A negative distance means unknown and gives "-". Any other value, zero included, goes
    // through AIS_TenthsStr and gets " nm" added.
    return distance < 0 ? QStringLiteral("-") : AIS_TenthsStr(distance) + QLatin1String(" nm");
}

std::optional<TShipDetails> ReadShipDetails(const TRxLists &store, qsizetype index,
                                            const QStringList &countries)
{
    // Both locks are held until return, so the sort item and the ship record it names stay in
    // place while their fields are copied.
    QMutexLocker shipLock(&store.CriticalSect_ShipList());
    QMutexLocker sortLock(&store.CriticalSect_ShipList_Sort());
    const auto &sorted = store.ShipList_Sort();
    if (index < 0 || index >= qsizetype(sorted.size()))
        return std::nullopt;
    const TShipSortListItem &s = *sorted[size_t(index)];
    const TAIS2_ShipInfo *t = store.ShipInfo(s.MMSI);
    // A sort item whose MMSI has no ship record gives nothing, the same as an index past the end.
    if (!t)
        return std::nullopt;

    TShipDetails d;
    d.MMSI = t->MMSI();
    d.Lat = t->Lat();
    d.Lon = t->Lon();
    d.Name = t->ShipName();
    d.FlagIndex = TDataModule2::GetFlagIdxFromMMSI(QString::number(t->MMSI()));
    d.ShipIndex = TDataModule2::GetShipIdxFromType(t->ShipsType());
    // The MMSI line is zero-padded to nine digits, so 2112345 reads "MMSI: 002112345".
    d.Lines = QStringList{
        QStringLiteral("MMSI: %1").arg(t->MMSI(), 9, 10, QLatin1Char('0')),
        QStringLiteral("Call-Sign: ") + t->CallSign(),
        QStringLiteral("Destination: ") + t->Destination(),
        QStringLiteral("ETA: ") + t->ETA(),
        QStringLiteral("Type: ") + AIS_ShipTypeText(t->ShipsType()),
        QStringLiteral("Size: ") + t->Dimension().Laenge + QLatin1String(" x ") + t->Dimension().Breite +
            QLatin1String(" m"),
        QStringLiteral("Draught: ") + AIS_DraughtStr(t->Draught()),
        QStringLiteral("Status: ") + AIS_NavStatusText(t->NavStatus()),
    };
    // A FlagIndex of -1, or one past the country names, adds no flag line and leaves eight lines.
    if (d.FlagIndex >= 0 && d.FlagIndex < countries.size())
        d.Lines << QStringLiteral("Ship flag: ") + countries[d.FlagIndex];

    d.Latitude = AIS_LatStr(t->Lat());
    d.Longitude = AIS_LonStr(t->Lon());
    d.SOG = AIS_SOGStr(t->SOG());
    d.COG = AIS_COGStr(t->COG());
    d.TH = AIS_THStr(t->TH());
    d.Distance = ShipListDistanceText(s.Distance);
    d.Bearing = s.Bearing < 0 ? QStringLiteral("-") : QString::number(s.Bearing) + QChar(0x00B0);
    d.LastReport = Seconds2MinSec(s.TimeFromLastReport);
    return d;
}
