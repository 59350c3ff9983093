#include "ConfigBackupFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ConfigBackup {

TConfigBackupSave SaveFile(const TConfigBackup &device, const QString &path)
{
    // A connection with AIS data alone reads no configuration: a copy of nothing would only be
    // refused when it is needed.
    if (device.DeviceModel.isEmpty() || device.Items.empty())
        return {false, false, QString::fromLatin1(NothingReadText)};
    TConfigBackup copy = device;
    copy.Date = QDateTime::currentDateTimeUtc();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Write(copy)) < 0 || !file.commit())
        return {false, false, QStringLiteral("The configuration could not be saved: ") + file.errorString()};
    // Restoring a copy without an item leaves that item as the device then holds it.
    const QString missing = NotReported(copy);
    if (missing.isEmpty())
        return {true, true, QString::fromLatin1(SavedText)};
    return {true, false, QString::fromLatin1(SavedExceptText) + missing};
}

std::optional<QByteArray> ReadFile(const QString &path)
{
    QFile in(path);
    if (!QFileInfo(path).isFile() || !in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return in.read(MaxFileBytes + 1);
}

} // namespace ConfigBackup
