/*
 * Starts the updater detached, so it runs on independently of this program once started.
 */
#include "UpdaterLaunch.h"

#include "ShippedProgram.h"

#include <QDir>
#include <QProcess>

QString UpdaterLaunch::Start(const QString &folder)
{
    const QString program = ShippedProgram::PathIn(folder, ProgramName);
    // Both failure texts name the full path in the platform's separators, for the operator to
    // check.
    if (!ShippedProgram::IsRunnable(program))
        return QStringLiteral("The firmware updater was not found:\r\n") + QDir::toNativeSeparators(program);
    if (!QProcess::startDetached(program, {}))
        return QStringLiteral("The firmware updater could not be started:\r\n") +
               QDir::toNativeSeparators(program);
    return {};
}
