/*
 * Carries out the private-file rules. OpenFolder creates or checks the owner-only folder and
 * returns it open. Read takes a regular file's bytes up to a bound. Replace writes a temporary
 * file through that open folder and renames it over the target. TFd closes its descriptor when it
 * leaves scope, so each early return releases what was opened.
 */
#include "PrivateFile.h"

// By its path: the state file's fuzz target compiles this file with the ui folder only.
#include "WriteAll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool TFd::Close()
{
    // An unopened descriptor counts as closed, and FFd is reset either way, so a second Close or
    // the destructor never closes the same number again.
    const bool ok = FFd < 0 || ::close(FFd) == 0;
    FFd = -1;
    return ok;
}

TFd TPrivateFile::OpenFolder(const QString &folder, QString *reason)
{
    const auto refuse = [&](const char *what, const QString &why) {
        if (reason)
            *reason = QStringLiteral("Cannot %1 the folder %2: %3").arg(QLatin1String(what), folder, why);
        return TFd();
    };
    const auto systemError = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return refuse("create", QStringLiteral("cannot create ") + parent);
    const QByteArray name = QFile::encodeName(folder);
    // An existing entry is let through; the open and fstat below decide whether it is usable.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return refuse("create", systemError(errno));
    TFd dir(::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!dir.IsOpen()) {
        const int error = errno;
        // O_NOFOLLOW makes the open fail on a link, so lstat tells a link apart from other
        // failures only to word the reason.
        if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return refuse("use", QStringLiteral("it is a link"));
        if (error == ENOTDIR)
            return refuse("use", QStringLiteral("it is not a folder"));
        return refuse("use", systemError(error));
    }
    if (::fstat(dir.Get(), &st) != 0)
        return refuse("use", systemError(errno));
    // Checked on the open descriptor, not the path, so the folder inspected is the one handed
    // back.
    if (st.st_uid != ::geteuid())
        return refuse("use", QStringLiteral("it belongs to another user"));
    // A folder at 0755 has bits 055 within 077, so it is narrowed to 0700; a folder already at
    // 0700 needs no call.
    if ((st.st_mode & 077) != 0 && ::fchmod(dir.Get(), 0700) != 0)
        return refuse("use", systemError(errno));
    return dir;
}

std::optional<QByteArray> TPrivateFile::Read(const QString &path, qsizetype maxBytes)
{
    // O_NONBLOCK keeps open from waiting on a FIFO at the path; fstat then refuses it as not a
    // regular file.
    const TFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes)
        return std::nullopt;
    // One byte more than allowed tells a file that grew since fstat.
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    // With maxBytes 256 the buffer holds 257; filling all 257 means the file grew past the bound
    // after fstat.
    if (got > maxBytes)
        return std::nullopt;
    bytes.truncate(got);
    return bytes;
}

bool TPrivateFile::Replace(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const TFd dir = OpenFolder(info.absolutePath(), nullptr);
    if (!dir.IsOpen())
        return false;
    const QByteArray name = QFile::encodeName(info.fileName());
    // An unguessable name beside the file; O_EXCL refuses whatever is already there, a link too.
    QByteArray temp;
    TFd file;
    // Up to eight random names: a clash (EEXIST) tries another, and any other failure gives up at
    // once.
    for (int attempt = 0; attempt < 8 && !file.IsOpen(); ++attempt) {
        // For "x.port" the name is ".x.port." followed by a random 64-bit number in base 36.
        temp = '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        file = TFd(::openat(dir.Get(), temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0600));
        if (!file.IsOpen() && errno != EEXIST)
            return false;
    }
    if (!file.IsOpen())
        return false;
    // fsync first: a rename that reaches the disk before the data leaves a zero-filled file.
    const bool replaced = WriteAll(file.Get(), bytes) == 0 && ::fsync(file.Get()) == 0 && file.Close() &&
                          ::renameat(dir.Get(), temp.constData(), dir.Get(), name.constData()) == 0;
    if (!replaced)
        ::unlinkat(dir.Get(), temp.constData(), 0);
    return replaced;
}
