#pragma once
// Small files that only their owner reads and writes, in a folder that only the owner can enter.
// Someone else may have planted anything at the path: a link is never followed (reading through
// it would take another file for ours, writing through it would overwrite that file), and
// nothing but a regular file is opened for its content (a FIFO would block the reader).
#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

// A file descriptor, closed on every way out.
class TFd {
public:
    explicit TFd(int fd = -1) : FFd(fd) {}
    TFd(TFd &&other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    TFd &operator=(TFd &&other) noexcept
    {
        if (this != &other) {
            Close();
            FFd = std::exchange(other.FFd, -1);
        }
        return *this;
    }
    ~TFd() { Close(); }
    int Get() const { return FFd; }
    bool IsOpen() const { return FFd >= 0; }
    // False when the data written could not be flushed.
    bool Close();

private:
    int FFd;
};

class TPrivateFile {
public:
    // The folder rule of every private file: the folder is created owner-only when missing and
    // opened without following a link; a link, anything but a folder and a folder of another
    // user are refused, with the reason in `reason` (when given); a folder of this user that
    // others may enter is made owner-only. The folder comes back open, so that files are made
    // in the folder that was checked (openat), whatever happens to its path afterwards.
    static TFd OpenFolder(const QString &folder, QString *reason);

    // The content; none when the path is missing, a link or not a regular file, or when the
    // file is unreadable or longer than maxBytes.
    static std::optional<QByteArray> Read(const QString &path, qsizetype maxBytes);

    // Writes a new file beside the path and renames it over the path, which replaces whatever
    // was there (a link, not its target) and leaves the old content or the new one after a
    // crash, never a part. The folder follows the rule of OpenFolder.
    static bool Replace(const QString &path, const QByteArray &bytes);
};
