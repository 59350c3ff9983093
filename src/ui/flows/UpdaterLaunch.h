#pragma once
// Starts the firmware updater, which ships next to this program.
#include <QString>

namespace UpdaterLaunch {
inline constexpr auto ProgramName = "SVOX_Update";

// Starts the updater found in `folder` by its absolute path, detached, without arguments,
// shell or search path. Gives an empty text on success, otherwise what to tell the operator.
QString Start(const QString &folder);
} // namespace UpdaterLaunch
