/*
 * Builds the map options from the tool's INI settings. TileSource::Choose decides the tile URL
 * from the network defaults and the stored template. The attribution and the cache folder are
 * filled in only when it yields one.
 */
#include "uMR_MapSettings.h"

#include "NetworkDefaults.h"
#include "uMR_TileSource.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
constexpr qsizetype MaxAttributionLength = 200;
} // namespace

TMapOptions MapOptionsFromSettings(const NetworkDefaults &net)
{
    TMapOptions options;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("SVOX"),
                       QStringLiteral("SVOX_ProgTool"));
    QString why;
    options.TileUrl = TileSource::Choose(net, settings.value(QStringLiteral("Map/TileUrl")).toString(), &why);
    // A reason from Choose is only logged; the map still opens, just without raster tiles.
    if (!why.isEmpty())
        qWarning("map: no raster tiles: %s", qPrintable(why));
    if (!options.TileUrl.isEmpty()) {
        options.TileAttribution =
            settings.value(QStringLiteral("Map/TileAttribution")).toString().left(MaxAttributionLength);
        options.TileCacheDir =
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tiles");
    }
    return options;
}
