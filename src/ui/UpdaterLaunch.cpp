/*
 * Looks for the updater program in the given folder and starts it as a detached process. It
 * returns an empty string on success, or a message for the user that names the path with native
 * separators.
 */
#include "UpdaterLaunch.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString UpdaterLaunch::Start(const QString &folder)
{
    QString program = QDir(folder).absoluteFilePath(QString::fromLatin1(ProgramName));
#ifdef Q_OS_WIN
    // On Windows the file check below needs the executable suffix.
    program += QStringLiteral(".exe");
#endif
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return QStringLiteral("The firmware updater was not found:\r\n") + QDir::toNativeSeparators(program);
    if (!QProcess::startDetached(program, {}))
        return QStringLiteral("The firmware updater could not be started:\r\n") +
               QDir::toNativeSeparators(program);
    return {};
}
