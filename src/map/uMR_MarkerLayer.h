#pragma once
// The map's markers: titled pictures centred on their positions, drawn at their own pixel size
// whatever the zoom. One graphics item draws them all, which keeps thousands of markers cheap
// to add, replace and paint.
#include "uMR_MapProjection.h"

#include <QGraphicsItem>
#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

struct TMapMarkerDescriptor {
    TMapCoordinate Position;
    QString Title;
    QString Subtitle;
    QPixmap Picture; // centred on the position
    bool Visible = true;
};

// One marker; created and owned by the map (TMapWidget::AddMarker).
class TMapMarker {
public:
    explicit TMapMarker(const TMapMarkerDescriptor &descriptor);

    const TMapCoordinate &Position() const { return FDescriptor.Position; }
    const QString &Title() const { return FDescriptor.Title; }
    const QString &Subtitle() const { return FDescriptor.Subtitle; }
    const QPixmap &Picture() const { return FDescriptor.Picture; }
    bool Visible() const { return FDescriptor.Visible; }

private:
    friend class TMarkerLayer;
    TMapMarkerDescriptor FDescriptor;
    QPointF FScene;
    size_t FSlot = 0; // place in the layer's list
    bool FOnTop = false;
};

// Markers drawn so close together that their pictures hide each other.
struct TMarkerCrowd {
    QPointF At; // the centre of the crowd's first marker, viewport pixels
    int Count = 0;
    bool operator==(const TMarkerCrowd &) const = default;
};

class TMarkerLayer : public QGraphicsItem {
public:
    // Centres closer than this, in pixels, count as one place.
    static constexpr double CrowdReach = 12;

    TMarkerLayer();

    // The places where two or more of `centres` lie within `reach` of the first marker found
    // there, in the order of their first markers. Linear in the number of centres.
    static std::vector<TMarkerCrowd> Crowds(const std::vector<QPointF> &centres, double reach);

    TMapMarker *Add(const TMapMarkerDescriptor &descriptor, bool onTop);
    // Takes the marker off the map and frees it; unknown pointers are ignored.
    void Remove(TMapMarker *marker);
    void SetVisible(TMapMarker *marker, bool visible);
    size_t Count() const { return FMarkers.size(); }
    const std::vector<std::unique_ptr<TMapMarker>> &Markers() const { return FMarkers; }

    // The visible marker whose picture covers `viewPoint` (viewport pixels) under the view
    // transform `toView`; markers drawn on top win, then the nearest. nullptr for none.
    TMapMarker *MarkerAt(const QPointF &viewPoint, const QTransform &toView) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    bool Owns(const TMapMarker *marker) const;

    std::vector<std::unique_ptr<TMapMarker>> FMarkers;
};
