#pragma once
// The map's options from the tool's settings file (group "Map"): the raster tile source
// ("TileUrl", a "{z}/{x}/{y}" template, none by default) and its attribution line
// ("TileAttribution"). Tiles are cached in the user's cache folder.
#include "uMR_MapView.h"

class NetworkDefaults;

TMapOptions MapOptionsFromSettings(const NetworkDefaults &net);
