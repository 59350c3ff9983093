#pragma once
// The programs that ship next to this one (the firmware updater, the router setup) are looked
// up in that folder only and started by their absolute path: no search path, no shell.
#include <QString>

namespace ShippedProgram {
// The absolute path of the program `name` in `folder`, with the platform's file extension.
QString PathIn(const QString &folder, const char *name);
// True when `path` is an executable file.
bool IsRunnable(const QString &path);
} // namespace ShippedProgram
