#include "SessionRecorder.h"

#include "WriteAll.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString SystemError(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void CloseFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

TSessionRecorder::TSessionRecorder(qint64 limitBytes, QObject *parent) : QObject(parent), FLimit(limitBytes)
{
}

TSessionRecorder::~TSessionRecorder()
{
    Stop();
}

QByteArray TSessionRecorder::Format(const TTappedLine &line)
{
    QString text = line.Line;
    // A lone CR or LF can be part of a received line; written as it is, it would split the
    // record in two.
    for (QChar &c : text)
        if (c.unicode() < 0x20)
            c = u'?';
    return line.Time.toUTC().toString(Qt::ISODateWithMs).toUtf8() + ' ' +
           LineDirectionText(line.Direction).toLatin1() + ' ' + text.toUtf8() + '\n';
}

QString TSessionRecorder::Path() const
{
    return QDir(FFolderPath).filePath(FName);
}

bool TSessionRecorder::Start(int folder, const QString &folderPath, const QString &name, QString *error)
{
    Stop();
    FFolderPath = folderPath;
    FName = name;
    // A name, not a path: the file is made in the folder that was checked, nowhere else.
    if (name.isEmpty() || name.contains(u'/')) {
        *error = QStringLiteral("Cannot create %1: not a file name").arg(Path());
        return false;
    }
    FFolder = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (FFolder < 0) {
        *error = QStringLiteral("Cannot create %1: %2").arg(Path(), SystemError());
        return false;
    }
    return Open(error);
}

void TSessionRecorder::Stop()
{
    CloseFd(FFile);
    CloseFd(FFolder);
}

bool TSessionRecorder::Open(QString *error)
{
    // Always a new file: nothing found at the name (an older recording, a link, a FIFO) is
    // written into or through, and the file is owner-only from its first byte.
    FFile = ::openat(FFolder, QFile::encodeName(FName).constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (FFile < 0) {
        *error = QStringLiteral("Cannot create %1: %2").arg(Path(), SystemError());
        return false;
    }
    FSize = 0;
    return true;
}

bool TSessionRecorder::Rotate(QString *error)
{
    CloseFd(FFile);
    const QByteArray name = QFile::encodeName(FName);
    if (::renameat(FFolder, name.constData(), FFolder, (name + ".1").constData()) != 0) {
        *error = QStringLiteral("Cannot rename %1: %2").arg(Path(), SystemError());
        return false;
    }
    return Open(error);
}

void TSessionRecorder::Record(const TTappedLine &line)
{
    if (!IsRecording())
        return;
    const QByteArray record = Format(line);
    QString error;
    if (FSize > 0 && FSize + record.size() > FLimit && !Rotate(&error)) {
        Fail(error);
        return;
    }
    if (const int failure = WriteAll(FFile, record)) {
        // A record cut short would read back as a damaged line: the file ends with the last
        // whole one.
        QString reason = QStringLiteral("Cannot write %1: %2").arg(Path(), SystemError(failure));
        if (::ftruncate(FFile, FSize) != 0)
            reason += QStringLiteral(" (its last record is cut short)");
        Fail(reason);
        return;
    }
    FSize += record.size();
}

void TSessionRecorder::Fail(const QString &reason)
{
    Stop();
    emit Failed(QStringLiteral("Recording stopped. ") + reason);
}
