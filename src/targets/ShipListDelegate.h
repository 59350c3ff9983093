#pragma once
// Paints a ship list row: the name on the left, the distance on the right.
#include <QStyledItemDelegate>

class TShipListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
