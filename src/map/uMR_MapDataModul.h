#pragma once
// The map's marker pictures: ship symbols in 36 directions (still and moving) and the two SART
// pictures, rendered from SVG once, and each style's picture at its shown size.
// User-interface thread only (it hands out pixmaps).
#include "uMR_MarkerStyle.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>

class TDataModule1 {
public:
    TDataModule1();

    // 36 symbols of 50 x 50, picture i pointing i x 10 degrees clockwise from north.
    const QList<QImage> &ImageList_Ship() const { return FImageList_Ship; }
    // The same 36 directions as the moving symbol, 75 x 75.
    const QList<QImage> &ImageList_ShipMove() const { return FImageList_ShipMove; }
    // 0 active SART, 1 SART in test, 56 x 56.
    const QList<QImage> &ImageList_SART() const { return FImageList_SART; }

    // The picture of a style at its shown size: a target's with a light outline, the own ship's
    // with every opaque pixel black.
    // Kept once made, so every marker of one style shares one pixmap.
    const QPixmap &Picture(const TMarkerStyle &style) const;

private:
    QImage Render(const TMarkerStyle &style) const;

    QList<QImage> FImageList_Ship;
    QList<QImage> FImageList_ShipMove;
    QList<QImage> FImageList_SART;
    mutable QHash<int, QPixmap> FPictures;
};
