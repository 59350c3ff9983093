#pragma once
// Small files that only their owner reads and writes, in a folder that only the owner can enter.
// Someone else may have planted anything at the path: a link is never followed (reading through
// it would take another file for ours, writing through it would overwrite that file), and
// nothing but a regular file is opened for its content (a FIFO would block the reader).
#include <QByteArray>
#include <QString>

#include <optional>

class TPrivateFile {
public:
    // The content; none when the path is missing, a link or not a regular file, or when the
    // file is unreadable or longer than maxBytes.
    static std::optional<QByteArray> Read(const QString &path, qsizetype maxBytes);

    // Writes a new file beside the path and renames it over the path, which replaces whatever
    // was there (a link, not its target) and leaves the old content or the new one after a
    // crash, never a part. The folder is created if missing and made owner-only; a folder that
    // belongs to someone else is not written into.
    static bool Replace(const QString &path, const QByteArray &bytes);
};
