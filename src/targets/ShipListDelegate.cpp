/*
 * Draws each ship row in two layers: the standard item painting first (background, selection and
 * name), then the distance text right-aligned over the same row, 6 pixels in from either edge.
 */
#include "ShipListDelegate.h"

#include "ShipListModel.h"

#include <QPainter>

void TShipListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString distance = index.data(TShipListModel::DistanceRole).toString();
    constexpr int margin = 6;
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    // The pen follows the selection state, so the distance keeps its contrast on a highlighted
    // row.
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, distance);
    painter->restore();
}
