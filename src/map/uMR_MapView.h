#pragma once
// TForm_Map, the map window: the targets of the store and the own ship as markers. The store
// posts marker records from its pool task; the window keeps them pending under
// CriticalSect_MarkerList and applies them to the map in one batch a second on the
// user-interface thread. It shows all or only moving targets, centres on the own ship, zooms to
// a target chosen in the ship list, switches the map type, and reports the clicked target.
// It also keeps the location sensor's last position, the own position when no RMC arrives.
#include "Timing.h"
#include "uMR_MapDataModul.h"
#include "uMR_MapLink.h"
#include "uMR_MapProjection.h"
#include "uMR_ShipListMap.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <atomic>

class QLabel;
class QPushButton;
class TMapMarker;
class TMapWidget;

struct TMapOptions {
    TTiming Timing;
    // The land resource; unreadable or refused: sea and graticule alone.
    QString BaseMapPath = QStringLiteral(":/map/land-50m.bin");
    // Raster tiles: an accepted template (TileSource::Choose), empty for none.
    QString TileUrl;
    QString TileAttribution;
    QString TileCacheDir;
};

class TForm_Map : public QWidget, public TMapLink, public IShipListMap {
    Q_OBJECT
public:
    static constexpr int32_t MarkerInterval = 1000;
    static constexpr double InitialZoom = 15;
    static constexpr double TargetZoom = 16;
    // Pending markers applied between two passes of the event loop.
    static constexpr int MarkersPerSlice = 8;

    explicit TForm_Map(TMapOptions options = {}, QWidget *parent = nullptr);
    ~TForm_Map() override;

    // TMapLink
    QRecursiveMutex &CriticalSect_MarkerList() override { return FCriticalSect_MarkerList; }
    void Add_New(const TMarkerItem &item) override;
    void Add_Del(int32_t mmsi) override;
    void Add_Own(const TMarkerItem &item) override;
    bool RefreshAll() const override { return FRefreshAll.load(); }
    void SetRefreshAll(bool value) override { FRefreshAll.store(value); }
    void SetDataLinkActive(bool active) override { FDataLinkActive = active; }
    TMarkerItem LocationSensorMark() const override { return FMarkerLocationSensor; }

    // IShipListMap. A target to zoom to when the window is shown next; ignored when not
    // available.
    void ShowTarget(int32_t lat, int32_t lon) override;
    int32_t ClickTarget() const override { return FClickTarget; }
    void SetClickTarget(int32_t mmsi) override { FClickTarget = mmsi; }
    bool ZoomToTarget() const { return FZoomToTarget; }
    void SetZoomToTarget(bool value) override { FZoomToTarget = value; }
    // Set while the ship list is held: pending markers wait.
    bool StopUpdate() const { return FStopUpdate; }
    void SetStopUpdate(bool value) override { FStopUpdate = value; }
    // Brings the window up in front of the ship list.
    void ShowMapWindow() override;
    bool DataLinkActive() const { return FDataLinkActive; }

    // The location sensor reports a move from `oldLocation` to `newLocation`.
    void LocationChanged(const TMapCoordinate &oldLocation, const TMapCoordinate &newLocation);

signals:
    // A marker was clicked: the target's MMSI, -1 for the own ship or none (ClickTarget).
    void TargetClicked(int32_t mmsi);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void BuildLayout();
    void MarkerTimerTick();
    void ApplyPending();
    void UpdateOwnMarker(const TMarkerItem &item);
    void FrameFleet();
    TMapMarker *CreateMarker(const TMarkerItem &item, bool own);
    void RockConnectionSymbol();
    void CenterClick();
    void MovingClick();
    void MapTypeClick();
    void RefreshClick();
    void MarkerClicked(TMapMarker *marker);

    TMapOptions FOptions;
    TDataModule1 FDataModule;
    TMapWidget *FMap = nullptr;
    QPushButton *FButtonMoving = nullptr;
    QLabel *FLinkSymbol = nullptr;
    QPixmap FLinkPictures[2]; // upright and rocked
    bool FLinkRocked = false;
    QTimer FMarkerTimer;

    // User-interface thread only.
    TMapMarker *FOwnShipMarker = nullptr;
    // MMSI -> marker; nullptr while a target's marker is off the map (moving filter).
    QHash<int32_t, TMapMarker *> FMarkerList;
    TMarkerItem FMarkerLocationSensor;
    // Read by Add_New on the store's pool task as well.
    std::atomic<bool> FShowMovingOnly{false};
    bool FCenterToGPS = false;
    bool FCenterFirstTime = false;
    // Until the operator moves the view or presses "Center", the view takes in the own ship and
    // every target shown, again whenever a target comes or goes.
    bool FFollowFleet = true;
    qsizetype FFramedMarkers = 0;
    TMapCoordinate FLastMapCoordinate;
    double FLastMapZoom = InitialZoom;
    TMapCoordinate FTargetPosition;
    bool FZoomToTarget = false;
    int32_t FClickTarget = -1;
    bool FStopUpdate = false;
    int32_t FTimerRefresh = 0;
    bool FDataLinkActive = false;
    // Set while a batch is applied: the events processed in between must not start another.
    bool FApplying = false;

    // CriticalSect_MarkerList
    QRecursiveMutex FCriticalSect_MarkerList;
    QList<TMarkerItem> FMarkerNew;
    QHash<int32_t, qsizetype> FMarkerNewIndex; // MMSI -> place in FMarkerNew
    QList<int32_t> FMarkerDel;
    QSet<int32_t> FMarkerDelSet;
    TMarkerItem FMarkerOwn;
    bool FMarkerOwnUpdate = false;
    std::atomic<bool> FRefreshAll{false};
};
