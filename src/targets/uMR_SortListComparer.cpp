/*
 * Orders ship list items by name or by distance in either direction, using the sort parameter
 * guarded by the store's CriticalSect_ShipList_Sort. Compare takes that lock itself, while
 * CompareLocked relies on the caller holding it for the whole sort.
 */
#include "uMR_SortListComparer.h"

#include <QMutexLocker>

namespace {
// Ordinal comparison by UTF-16 code units, case-sensitive; a prefix sorts first.
int CompareNames(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

int CompareDistance(int32_t lower, int32_t higher, const TShipSortListItem &left,
                    const TShipSortListItem &right)
{
    // Equal distances fall back to ascending name in both directions. An unknown distance of -1
    // sorts before every known distance when ascending.
    if (lower < higher)
        return -1;
    if (lower == higher)
        return CompareNames(left.Name, right.Name);
    return 1;
}
} // namespace

TSortParam TSortListComparer::SortParameter() const
{
    QMutexLocker lock(&FSortLock);
    return FSortParameter;
}

void TSortListComparer::SetSortParameter(TSortParam value)
{
    QMutexLocker lock(&FSortLock);
    FSortParameter = value;
}

int TSortListComparer::Compare(const TShipSortListItem &left, const TShipSortListItem &right) const
{
    QMutexLocker lock(&FSortLock);
    return CompareLocked(left, right);
}

int TSortListComparer::CompareLocked(const TShipSortListItem &left, const TShipSortListItem &right) const
{
    switch (FSortParameter) {
    case TSortParam::spNameUp: return CompareNames(left.Name, right.Name);
    case TSortParam::spDistanceUp: return CompareDistance(left.Distance, right.Distance, left, right);
    case TSortParam::spDistanceDown:
        // Larger distances first; equal distances still by ascending name.
        return CompareDistance(right.Distance, left.Distance, left, right);
    case TSortParam::spNameDown:
    // spNameDown and any unlisted value both sort by descending name.
    default: return CompareNames(right.Name, left.Name);
    }
}
