#pragma once
// The map control: the offline base map (land, graticule), optionally raster tiles under it,
// picture markers, range rings around the own ship and a scale bar. Pans by dragging and by the
// arrow keys, zooms by the wheel and the +/- keys, and reports camera changes and marker clicks.
#include "uMR_LandPainter.h"
#include "uMR_MarkerLayer.h"

#include <QGraphicsView>
#include <QList>
#include <memory>
#include <optional>

class TTileLayer;

enum class TMapType { Normal, Hybrid };

class TMapWidget : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr double MinZoom = 0;
    static constexpr double MaxZoom = 18;

    explicit TMapWidget(const TBaseMap &land, QWidget *parent = nullptr);
    ~TMapWidget() override;

    double Zoom() const { return FZoom; }
    void SetZoom(double zoom);
    TMapCoordinate Center() const;
    void SetCenter(const TMapCoordinate &centre);
    // Centres on `centre` at the largest zoom up to `maxZoom` that shows every one of `points`
    // with room for its picture.
    void FrameAround(const TMapCoordinate &centre, const QList<TMapCoordinate> &points, double maxZoom);

    // Normal: the base map alone; Hybrid: the base map's coastlines over raster tiles (when a
    // tile source is set, otherwise the base map alone).
    TMapType MapType() const { return FMapType; }
    void SetMapType(TMapType type);
    // Takes the tile source; nullptr for none.
    void SetTileLayer(std::unique_ptr<TTileLayer> tiles);

    TMapMarker *AddMarker(const TMapMarkerDescriptor &descriptor, bool onTop = false);
    void RemoveMarker(TMapMarker *marker);
    void SetMarkerVisible(TMapMarker *marker, bool visible);
    const TMarkerLayer &Markers() const { return *FMarkers; }

    // Range rings around this position; none when empty.
    void SetRangeRingCentre(const std::optional<TMapCoordinate> &centre);

signals:
    void CameraChanged();
    // The operator dragged, zoomed or panned the view (a subset of CameraChanged).
    void ViewMovedByOperator();
    // The marker under a click (not a drag), nullptr when the click hit none.
    void MarkerClicked(TMapMarker *marker);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Zooms keeping the scene point under `anchor` (viewport pixels) where it is.
    void ZoomAround(double zoom, const QPointF &anchor);
    void SetView(double zoom, const QPointF &centre);
    double PixelsPerUnit() const;
    void FitSceneRect();
    void CentreOnScene(const QPointF &centre);
    void DrawGraticuleLines(QPainter &painter, const QRectF &rect) const;
    void DrawGraticuleLabels(QPainter &painter) const;
    void DrawRangeRings(QPainter &painter) const;
    void DrawScaleBar(QPainter &painter) const;

    QGraphicsScene FScene;
    TLandPainter FLand;
    TMarkerLayer *FMarkers; // owned by FScene
    std::unique_ptr<TTileLayer> FTiles;
    TMapType FMapType = TMapType::Normal;
    double FZoom = 0;
    QPointF FCentre{MapProjection::WorldSize / 2, MapProjection::WorldSize / 2};
    bool FScrolling = false; // the view scrolls itself, not the operator
    std::optional<TMapCoordinate> FRangeRingCentre;
    QPoint FPressPos;
};
