/*
 * Builds the absolute path of a program that lies beside this one, and tests whether it can run.
 */
#include "ShippedProgram.h"

#include <QDir>
#include <QFileInfo>

QString ShippedProgram::PathIn(const QString &folder, const char *name)
{
    QString program = QDir(folder).absoluteFilePath(QString::fromLatin1(name));
#ifdef Q_OS_WIN
    program += QStringLiteral(".exe");
#endif
    return program;
}

bool ShippedProgram::IsRunnable(const QString &path)
{
    const QFileInfo info(path);
    // A folder, or a file without execute permission, fails.
    return info.isFile() && info.isExecutable();
}
