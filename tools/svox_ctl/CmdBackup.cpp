// backup and restore: the device's configuration to a file and back, in the format and with
// the checks of the window's Backup.
#include "Commands.h"
#include "ConfigBackupFile.h"
#include "CtlOutput.h"
#include "CtlSession.h"
#include "uMR_ScanSequencer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// On connection, saves the device's configuration to FPath through ConfigBackup::SaveFile and ends
// the session with its message.
class TBackupCommand : public TCtlCommand {
public:
    explicit TBackupCommand(QString path) : FPath(std::move(path)) {}

    void Connected(TCtlSession &s) override
    {
        // A copy without an item the device left unanswered is kept, and not a clean end.
        const TConfigBackupSave saved = ConfigBackup::SaveFile(s.Device(), FPath);
        s.End(saved.Saved && saved.Complete ? CtlExit::Done : CtlExit::Refused, saved.Message);
    }

private:
    QString FPath;
};

// Check reads and validates the file before the session connects; Connected validates it again
// against the device's model, prints the differences and, unless this is a dry run, writes back
// only those.
class TRestoreCommand : public TCtlCommand {
public:
    TRestoreCommand(QString path, bool dryRun) : FPath(std::move(path)), FDryRun(dryRun) {}

    QString Check() override
    {
        const std::optional<QByteArray> bytes = ConfigBackup::ReadFile(FPath);
        if (!bytes)
            return QStringLiteral("%1: the file could not be read").arg(FPath);
        // Kept so that Connected checks the same bytes without reading the file again.
        FBytes = *bytes;
        // Checked as a copy of the model it names; the connected device's model is checked later.
        const QString model =
            QJsonDocument::fromJson(FBytes).object().value(QStringLiteral("deviceModel")).toString().left(64);
        // A file without deviceModel is checked as model "-"; left(64) caps how much of the file's
        // text becomes the model.
        const TConfigBackupRead read =
            ConfigBackup::Read(FBytes, model.isEmpty() ? QStringLiteral("-") : model);
        // An empty string means the file passed; otherwise it is the reason, prefixed with the
        // path.
        return read.Backup ? QString() : QStringLiteral("%1: %2").arg(FPath, read.Error);
    }

    void Connected(TCtlSession &s) override
    {
        const TConfigBackupRead read = ConfigBackup::Read(FBytes, s.Device().DeviceModel);
        if (!read.Backup) {
            s.End(CtlExit::Refused, read.Error);
            return;
        }
        const QList<TConfigDifference> differences = ConfigBackup::Differences(s.Device(), *read.Backup);
        // With no difference, nothing is written and the session ends as Done.
        if (differences.isEmpty()) {
            s.End(CtlExit::Done, QString::fromLatin1(ConfigBackup::SameText));
            return;
        }
        Print(s, differences);
        // A dry run ends as soon as the differences are printed.
        if (FDryRun) {
            s.End(CtlExit::Done);
            return;
        }
        // Only the differing items go into the job, and the MMSI is among them when it differs.
        QList<TScanReq> items;
        for (const TConfigDifference &d : differences)
            items << d.Item;
        const TReqSet job = ConfigBackup::RestoreJob(*read.Backup, items, s.Settings());
        // An empty job is the case where only the MMSI differed.
        if (job.IsEmpty()) {
            s.End(CtlExit::Done, QStringLiteral("Only the MMSI differs, which a restore never writes."));
            return;
        }
        // The callback reports the outcome of the save; `s` is captured by reference, and a
        // failure without detail is reported as an unanswered item.
        s.Save(job, [&s](bool saved, const QString &detail) {
            if (saved)
                s.End(CtlExit::Done, QStringLiteral("Device configuration restored."));
            else
                s.End(CtlExit::Refused,
                      QStringLiteral("the restore was not confirmed: ") +
                          (detail.isEmpty() ? QStringLiteral("an item was not answered") : detail));
        });
    }

private:
    static void Print(TCtlSession &s, const QList<TConfigDifference> &differences)
    {
        // The MMSI is shown, never written: only `set --mmsi` writes it.
        const auto written = [](TScanReq item) { return item != TScanReq::REQ_MMSI; };
        // JSON output is one compact array on a single line, with a written flag for each item.
        if (s.Out().Json()) {
            QJsonArray list;
            for (const TConfigDifference &d : differences)
                list.append(QJsonObject{{QStringLiteral("item"), ConfigBackup::ItemName(d.Item)},
                                        {QStringLiteral("label"), ConfigBackup::ItemLabel(d.Item)},
                                        {QStringLiteral("device"), d.DeviceValue},
                                        {QStringLiteral("file"), d.FileValue},
                                        {QStringLiteral("written"), written(d.Item)}});
            s.Out().DataBytes(QJsonDocument(list).toJson(QJsonDocument::Compact) + '\n');
            return;
        }
        QString text;
        // An empty device value is shown as "(not read)", and items that a restore skips are
        // marked "(never written)".
        for (const TConfigDifference &d : differences)
            text += QStringLiteral("%1 (%2): device %3 -> file %4%5\n")
                        .arg(ConfigBackup::ItemName(d.Item), ConfigBackup::ItemLabel(d.Item),
                             d.DeviceValue.isEmpty() ? QStringLiteral("(not read)") : d.DeviceValue,
                             d.FileValue, written(d.Item) ? QString() : QStringLiteral(" (never written)"));
        s.Out().Data(text);
    }

    QString FPath;
    bool FDryRun;
    // Holds the file's contents, which Check fills and Connected uses.
    QByteArray FBytes;
};

} // namespace

std::unique_ptr<TCtlCommand> MakeBackupCommand(const TCtlArgs &args)
{
    // QList::value gives an empty path when no word was given.
    return std::make_unique<TBackupCommand>(args.Words.value(0));
}

std::unique_ptr<TCtlCommand> MakeRestoreCommand(const TCtlArgs &args)
{
    return std::make_unique<TRestoreCommand>(args.Words.value(0), args.DryRun);
}
