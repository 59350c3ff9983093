#pragma once
// Writes a whole buffer to a file descriptor, again after an interruption. Header-only: the
// private files of the window use it too, and the state file's fuzz target compiles those
// without this library.
#include <QByteArray>

#include <cerrno>
#include <unistd.h>

// 0 when all of `bytes` went out, else the error that stopped it (a part may have gone out).
inline int WriteAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        data += n;
        left -= size_t(n);
    }
    return 0;
}
