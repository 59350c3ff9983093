#pragma once
// The main window's own pictures (resources/ui): window icon, connection sketch, antenna position.
#include <QIcon>

namespace UiPictures {
inline constexpr auto AppIcon = ":/ui/app_icon.svg";
inline constexpr auto ConnectionSketch = ":/ui/connection_sketch.svg";
inline constexpr auto AntennaPosition = ":/ui/antenna_position.svg";
// The licence notes of the data the program carries (flag pictures, base map).
inline constexpr auto FlagsReadme = ":/ui/licences/flags-README";
inline constexpr auto FlagsLicence = ":/ui/licences/flags-LICENSE";
inline constexpr auto MapReadme = ":/ui/licences/map-README";

// Registers the pictures: they live in a static library, whose resources register only on demand.
void Load();
// The window icon, drawn from the SVG at every size asked for.
QIcon WindowIcon();
} // namespace UiPictures
