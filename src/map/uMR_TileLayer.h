#pragma once
// Online raster tiles under the base map: fetched from an accepted z/x/y source (TileSource),
// kept in a disk cache between sessions (only bodies that decode as a tile) and a small memory
// cache for drawing. Redirects are
// never followed, so a loopback server cannot send the tool elsewhere.
#include <QCache>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>

class QPainter;
class QRectF;

class TTileLayer : public QObject {
    Q_OBJECT
public:
    // `urlTemplate` must have passed TileSource::Accept; `cacheDir` empty: no disk cache.
    TTileLayer(const QString &urlTemplate, const QString &attribution, const QString &cacheDir,
               QObject *parent = nullptr);

    const QString &Attribution() const { return FAttribution; }
    // Draws the tiles held for `sceneRect` at the zoom level nearest `zoom` and asks for the
    // missing ones; TileArrived follows each that comes.
    void Paint(QPainter &painter, const QRectF &sceneRect, double zoom);

signals:
    void TileArrived();

private:
    void Request(int z, int x, int y);

    QString FTemplate;
    QString FAttribution;
    QNetworkAccessManager FNetwork;
    QCache<quint64, QImage> FTiles;
    QSet<quint64> FPending;
    QSet<quint64> FFailed;
};
