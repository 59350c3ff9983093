#pragma once
// A configuration copy written to its file and read back from it, the same for the window's
// Backup and for svox_ctl.
#include "ConfigBackup.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The outcome of saving a copy: whether the file was written, whether it holds every item of a
// copy, and what the operator is told.
struct TConfigBackupSave {
    bool Saved = false;
    bool Complete = false;
    QString Message;
};

namespace ConfigBackup {

// Saves the device's configuration as read so far to `path`, dated now. Nothing is written when
// nothing was read; a new file beside the old one is renamed over it, so a failed write leaves
// the old copy whole. A copy without an item the device left unanswered is saved and says so.
TConfigBackupSave SaveFile(const TConfigBackup &device, const QString &path);

// The bytes of the file at `path`, as far as a copy can reach (Read refuses what is longer);
// none when it is not a regular file (a FIFO would block) or cannot be opened.
std::optional<QByteArray> ReadFile(const QString &path);

} // namespace ConfigBackup
