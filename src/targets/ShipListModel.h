#pragma once
// The rows of the ship list: a copy of the store's sort list taken under its lock once a
// second, so the view never reads the store and a refresh is one batch, not a row at a time.
#include "uMR_Receive.h"

#include <QAbstractListModel>
#include <vector>

struct TShipListRow {
    int32_t MMSI = 0;
    QString Name;
    int32_t Distance = -1; // 1/10 nautical mile, -1 when unknown
    int32_t Bearing = -1;  // degrees, -1 when unknown
};

// The sort list in its order; takes CriticalSect_ShipList_Sort.
std::vector<TShipListRow> ShipListSnapshot(const TRxLists &store);

class TShipListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Qt::DisplayRole is the name; a row's tag is its row number, the index in the sort list.
    // Qt::AccessibleTextRole is the row for a screen reader: name, distance and bearing in words
    // (the view draws the distance beside the name, which the reader would not say).
    enum Role { DistanceRole = Qt::UserRole + 1, MMSIRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Replaces the rows. Rows that stay are changed in place, so the view keeps its current
    // row and scroll position across refreshes.
    void SetRows(std::vector<TShipListRow> rows);

private:
    std::vector<TShipListRow> FRows;
};
