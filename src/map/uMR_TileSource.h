#pragma once
// Where online raster tiles may come from: a "{z}/{x}/{y}" URL template from the settings,
// none by default. In loopback mode only a loopback server is ever asked (SVOX_TILE_URL, or a
// setting that names one), so no packet leaves 127.0.0.1.
#include <QString>

class NetworkDefaults;

namespace TileSource {
// The template to use, empty for none: in loopback mode SVOX_TILE_URL when it names a loopback
// server, else the setting; otherwise the setting. Whatever Accept refuses gives none.
QString Choose(const NetworkDefaults &net, const QString &setting, QString *why = nullptr);
// An http(s) URL with a host and the three placeholders; in loopback mode its host must be
// loopback.
bool Accept(const QString &urlTemplate, bool loopbackMode, QString *why = nullptr);
// The template with one tile's numbers filled in.
QString TileUrl(const QString &urlTemplate, int z, int x, int y);
} // namespace TileSource
