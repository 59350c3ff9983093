#pragma once
// The serial port the operator used last, kept for the next start in a file of its own beside
// the state file. Not a fourth field of the state file: a reader of its three fields takes any
// further byte for a damaged file, so an older tool would lose the key, host and port.
#include <QString>

namespace PortMemory {
// A port name or device path is short; anything longer was not written by this tool.
inline constexpr qsizetype MaxBytes = 256;

// "...fds" becomes "...port" in the same folder.
QString PathBeside(const QString &statePath);
// The remembered port; empty when there is none or the file is not one this tool wrote (a
// link, not a regular file, longer than MaxBytes, control characters).
QString Read(const QString &path);
// Replaces the file as the state file is replaced (owner-only folder, atomic rename).
bool Write(const QString &path, const QString &port);
} // namespace PortMemory
