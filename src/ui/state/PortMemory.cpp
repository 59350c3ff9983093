/*
 * Keeps the last serial port in a small file of its own. It reads and writes through TPrivateFile
 * with the same link, size and folder rules as the state file, and refuses any text holding a
 * control character in either direction.
 */
#include "PortMemory.h"

#include "PrivateFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool Plain(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}
} // namespace

QString PortMemory::PathBeside(const QString &statePath)
{
    const QFileInfo state(statePath);
    // completeBaseName drops only the last suffix, so "a.b.fds" gives "a.b.port" in the same
    // folder.
    return state.dir().filePath(state.completeBaseName() + QStringLiteral(".port"));
}

QString PortMemory::Read(const QString &path)
{
    const std::optional<QByteArray> bytes = TPrivateFile::Read(path, MaxBytes);
    if (!bytes)
        return {};
    const QString port = QString::fromUtf8(*bytes);
    return Plain(port) ? port : QString();
}

bool PortMemory::Write(const QString &path, const QString &port)
{
    const QByteArray bytes = port.toUtf8();
    if (bytes.size() > MaxBytes || !Plain(port))
        return false;
    return TPrivateFile::Replace(path, bytes);
}
