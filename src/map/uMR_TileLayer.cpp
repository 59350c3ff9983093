/*
 * Draws raster tiles under a scene rectangle and fetches the ones it lacks. Paint picks the zoom
 * level, walks the tile indices that cover the rectangle, draws those held in the memory cache
 * FTiles and hands the rest to Request. Request keeps FPending and FFailed keyed by Key(z, x, y).
 * When a reply finishes, its body must decode as a small image before it enters FTiles and
 * TileArrived is emitted; any other body marks the tile failed and is dropped from the disk cache.
 */
#include "uMR_TileLayer.h"

#include "uMR_MapProjection.h"
#include "uMR_TileSource.h"

#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <cmath>

namespace {
// Capping the level keeps n = 1 << 19 tiles per axis, so x and y stay below 2^24 and fit their
// fields in Key.
constexpr int MaxTileZoom = 19;
// QCache counts each inserted tile at cost 1, so this is the number of tiles held in memory.
constexpr int MemoryTiles = 256;
// A tile turned away at this cap is not recorded, so a later Paint asks for it again.
constexpr int MaxPending = 16;
constexpr qint64 MaxTileBytes = 1024 * 1024;
constexpr qint64 DiskCacheBytes = 200LL * 1024 * 1024;
constexpr int MaxTilePixels = 1024;

// Packs z into bits 48 and up, x into bits 24 to 47 and y into the low 24 bits. Example: z 1, x 1,
// y 0 gives 2^48 + 2^24.
quint64 Key(int z, int x, int y)
{
    return (quint64(z) << 48) | (quint64(x) << 24) | quint64(y);
}
} // namespace

TTileLayer::TTileLayer(const QString &urlTemplate, const QString &attribution, const QString &cacheDir,
                       QObject *parent)
    : QObject(parent), FTemplate(urlTemplate), FAttribution(attribution), FTiles(MemoryTiles)
{
    // A redirect answer is not followed; it finishes as this reply, and its body must still decode
    // as a tile.
    FNetwork.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // With no directory, FNetwork.cache() stays null and the removal step in Request is skipped.
    if (!cacheDir.isEmpty()) {
        auto *cache = new QNetworkDiskCache(&FNetwork);
        cache->setCacheDirectory(cacheDir);
        cache->setMaximumCacheSize(DiskCacheBytes);
        FNetwork.setCache(cache);
    }
}

void TTileLayer::Paint(QPainter &painter, const QRectF &sceneRect, double zoom)
{
    // Example: zoom 3.6 rounds to level 4, so n = 16 and each tile covers WorldSize / 16 scene
    // units.
    const int z = std::clamp(int(std::lround(zoom)), 0, MaxTileZoom);
    const int n = 1 << z;
    const double size = MapProjection::WorldSize / n;
    // The clamps keep a rectangle reaching past the world's edges inside indices 0 to n - 1.
    const int x0 = std::clamp(int(std::floor(sceneRect.left() / size)), 0, n - 1);
    const int x1 = std::clamp(int(std::floor(sceneRect.right() / size)), 0, n - 1);
    const int y0 = std::clamp(int(std::floor(sceneRect.top() / size)), 0, n - 1);
    const int y1 = std::clamp(int(std::floor(sceneRect.bottom() / size)), 0, n - 1);
    // The save and restore keep the smoothing hint from leaking into the caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (const QImage *tile = FTiles.object(Key(z, x, y)))
                painter.drawImage(QRectF(x * size, y * size, size, size), *tile);
            else
                Request(z, x, y);
        }
    }
    painter.restore();
}

void TTileLayer::Request(int z, int x, int y)
{
    const quint64 key = Key(z, x, y);
    // Skips tiles already asked for and tiles that failed before.
    if (FPending.contains(key) || FFailed.contains(key) || FPending.size() >= MaxPending)
        return;
    FPending.insert(key);
    QNetworkRequest request{QUrl(TileSource::TileUrl(FTemplate, z, x, y))};
    // A tile found in the disk cache is served from there without going to the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("SVOX_ProgTool"));
    QNetworkReply *reply = FNetwork.get(request);
    // Aborting ends the reply with an error, so the finished handler takes the failure path.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MaxTileBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        // deleteLater frees the reply only after this handler returns, so it can still be read
        // below.
        reply->deleteLater();
        FPending.remove(key);
        // A tile that failed once is not asked for again this session.
        QImage image;
        // Reading one byte past the limit is what lets the size test below notice an oversize
        // body.
        const QByteArray data =
            reply->error() == QNetworkReply::NoError ? reply->read(MaxTileBytes + 1) : QByteArray();
        if (data.isEmpty() || data.size() > MaxTileBytes || !image.loadFromData(data) ||
            image.width() > MaxTilePixels || image.height() > MaxTilePixels) {
            FFailed.insert(key);
            // The disk cache took the body as it came (before this reply finished); only a tile
            // may stay there, or the next session would take the same refusal from the disk.
            if (QAbstractNetworkCache *cache = FNetwork.cache())
                cache->remove(reply->request().url());
            return;
        }
        // The cache takes ownership of the image and may evict older tiles to make room.
        FTiles.insert(key, new QImage(std::move(image)));
        // The receiver repaints; the next Paint then finds the tile in FTiles.
        emit TileArrived();
    });
}
