/*
 * Holds a copy of the store's sort list and serves it to a Qt list view. ShipListSnapshot takes
 * the copy under the sort lock. SetRows swaps it in with the row signals a view needs. data
 * answers the display, screen-reader, distance and MMSI roles from the copy alone.
 */
#include "ShipListModel.h"

#include "ShipDetails.h"
#include "uMR_AIS_Codec.h"

#include <QMutexLocker>
#include <algorithm>

std::vector<TShipListRow> ShipListSnapshot(const TRxLists &store)
{
    QMutexLocker lock(&store.CriticalSect_ShipList_Sort());
    const auto &sorted = store.ShipList_Sort();
    std::vector<TShipListRow> rows;
    rows.reserve(sorted.size());
    for (const TShipSortListItem *item : sorted)
        rows.push_back({item->MMSI, item->Name, item->Distance, item->Bearing});
    return rows;
}

namespace {

// A negative distance or bearing reads as unknown. For example, distance 13 and bearing 45 give
// the trimmed name, then AIS_TenthsStr(13) with " nautical miles", then "bearing 45 degrees".
QString SpokenRow(const TShipListRow &row)
{
    const QString distance = row.Distance < 0
                                 ? QStringLiteral("distance unknown")
                                 : AIS_TenthsStr(row.Distance) + QStringLiteral(" nautical miles");
    const QString bearing = row.Bearing < 0 ? QStringLiteral("bearing unknown")
                                            : QStringLiteral("bearing %1 degrees").arg(row.Bearing);
    return QStringLiteral("%1, %2, %3").arg(row.Name.trimmed(), distance, bearing);
}

} // namespace

int TShipListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: any valid parent has no children.
    return parent.isValid() ? 0 : int(FRows.size());
}

QVariant TShipListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(FRows.size()))
        return {};
    const TShipListRow &row = FRows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return row.Name;
    case Qt::AccessibleTextRole: return SpokenRow(row);
    case DistanceRole: return ShipListDistanceText(row.Distance);
    case MMSIRole: return row.MMSI;
    default: return {};
    }
}

// Row counts are announced around the size change. Going from 5 rows to 3 removes rows 3 and 4,
// then marks rows 0 to 2 changed. Going from 3 to 5 inserts rows 3 and 4 around the swap and marks
// rows 0 to 2. Equal counts only mark rows changed, and an empty result emits no dataChanged.
void TShipListModel::SetRows(std::vector<TShipListRow> rows)
{
    const int before = int(FRows.size());
    const int after = int(rows.size());
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        FRows.resize(size_t(after));
        endRemoveRows();
    }
    const int kept = std::min(before, after);
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        FRows = std::move(rows);
        endInsertRows();
    } else {
        FRows = std::move(rows);
    }
    if (kept > 0)
        emit dataChanged(index(0), index(kept - 1));
}
