/*
 * Runs the Backup button's two commands: saving FDevice to a file, or reading a file, comparing it
 * with FDevice and, once the difference table is accepted, starting a restore save. TakeReply
 * fills FDevice from the device's replies and resets it at the start of each read-out, so a copy
 * or comparison uses only replies since then. Each step re-checks Available(), which needs a
 * connection and no busy window, because the link can change while a dialog is open. BusyChanged
 * re-enables the button and clears the restore flag when the save ends.
 */
#include "ConfigBackupFlow.h"

#include "BackupDiffDialog.h"
#include "ConfigBackupFile.h"
#include "uMR_ExchangeWindow.h"
#include "uMR_ScanSequencer.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString kFilter = QStringLiteral("Configuration copies (*.json)");

// A window-modal dialog that starts in Documents and deletes itself when closed. Save mode accepts
// any name, open mode only an existing file, and a name without an extension gets ".json".
QFileDialog *FileDialog(QWidget &parent, const QString &title, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(
        &parent, title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), kFilter);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(QStringLiteral("json"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

} // namespace

// Parented to the window. The button stays disabled until ConnectionChanged or BusyChanged enables
// it.
TConfigBackupFlow::TConfigBackupFlow(TWiring wiring, QWidget *buttonParent)
    : QObject(&wiring.Window), FWiring(std::move(wiring)),
      FButton(new QPushButton(QStringLiteral("Backup"), buttonParent))
{
    setObjectName(QStringLiteral("ConfigBackupFlow"));
    // One button beside the page buttons keeps the two rarely used commands out of the way, yet
    // reachable from every page: the copy spans the settings of all of them.
    FButton->setObjectName(QStringLiteral("Button_ConfigBackup"));
    FButton->setAccessibleName(QString::fromLatin1(ChoiceTitle));
    FButton->setEnabled(false);
    connect(FButton, &QPushButton::clicked, this, &TConfigBackupFlow::ChooseClick);
}

bool TConfigBackupFlow::Available() const
{
    return FWiring.Exchange.PRVX_Connected() && !FWiring.Busy();
}

void TConfigBackupFlow::TakeReply(const TReplyValue &reply)
{
    // A new read-out may be of another device: nothing of the last one may end up in its copy.
    const bool readOut = !FWiring.Exchange.PRVX_Connected();
    if (readOut && !FInReadOut)
        FDevice = TConfigBackup();
    FInReadOut = readOut;
    ConfigBackup::TakeReply(FDevice, reply);
}

void TConfigBackupFlow::ConnectionChanged()
{
    FButton->setEnabled(Available());
}

void TConfigBackupFlow::BusyChanged(bool busy)
{
    FButton->setEnabled(!busy && FWiring.Exchange.PRVX_Connected());
    // The end of any busy period clears the restore flag, so the flag set in Write lasts only
    // until that save ends.
    if (!busy)
        FWiring.Exchange.SetRestoreActive(false);
}

bool TConfigBackupFlow::Restoring() const
{
    return FWiring.Exchange.RestoreActive();
}

void TConfigBackupFlow::ChooseClick()
{
    if (!Available())
        return;
    auto *dialog = new QDialog(&FWiring.Window);
    dialog->setObjectName(QStringLiteral("Dialog_ConfigBackup"));
    dialog->setWindowTitle(QString::fromLatin1(ChoiceTitle));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *text = new QLabel(QStringLiteral("Save the device's configuration to a file, or restore one "
                                           "saved before: a table shows what would change."),
                            dialog);
    text->setWordWrap(true);
    // A minimum of about 48 'x' widths makes the text wrap at a readable width.
    text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Vertical, dialog);
    QPushButton *save =
        buttons->addButton(QStringLiteral("Save device configuration..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("Button_ConfigBackup_Save"));
    QPushButton *restore = buttons->addButton(QStringLiteral("Restore..."), QDialogButtonBox::ActionRole);
    restore->setObjectName(QStringLiteral("Button_ConfigBackup_Restore"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Button_ConfigBackup_Cancel"));
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // The file dialog opens once this one has gone.
    connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
    connect(save, &QPushButton::clicked, this, &TConfigBackupFlow::SaveClick);
    connect(restore, &QPushButton::clicked, dialog, &QDialog::accept);
    connect(restore, &QPushButton::clicked, this, &TConfigBackupFlow::RestoreClick);
    // Cancel, or closing the dialog, only rejects it; no file dialog follows.
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    dialog->open();
}

void TConfigBackupFlow::SaveClick()
{
    if (!Available())
        return;
    // The suggested name joins the model, the serial number and the UTC time to the minute with
    // underscores.
    const QString name = QStringLiteral("%1_%2_%3.json")
                             .arg(FDevice.DeviceModel, FDevice.SerialNumber,
                                  QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmm")));
    QFileDialog *dialog =
        FileDialog(FWiring.Window, QStringLiteral("Save device configuration"), QFileDialog::AcceptSave);
    dialog->selectFile(name);
    connect(dialog, &QFileDialog::fileSelected, this, &TConfigBackupFlow::SaveTo);
    dialog->open();
}

void TConfigBackupFlow::SaveTo(const QString &path)
{
    // SaveFile's message is shown whether the save succeeded or failed.
    FWiring.ShowInformation(ConfigBackup::SaveFile(FDevice, path).Message);
}

void TConfigBackupFlow::RestoreClick()
{
    if (!Available())
        return;
    QFileDialog *dialog =
        FileDialog(FWiring.Window, QStringLiteral("Restore device configuration"), QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this, &TConfigBackupFlow::RestoreFrom);
    dialog->open();
}

void TConfigBackupFlow::RestoreFrom(const QString &path)
{
    // Each of the three early exits shows its own message: the file is unreadable, Read rejects it
    // against the device's model, or nothing differs.
    const std::optional<QByteArray> bytes = ConfigBackup::ReadFile(path);
    if (!bytes) {
        FWiring.ShowInformation(QStringLiteral("The file could not be read."));
        return;
    }
    const TConfigBackupRead read = ConfigBackup::Read(*bytes, FDevice.DeviceModel);
    if (!read.Backup) {
        FWiring.ShowInformation(read.Error);
        return;
    }
    const QList<TConfigDifference> differences = ConfigBackup::Differences(FDevice, *read.Backup);
    if (differences.isEmpty()) {
        FWiring.ShowInformation(QString::fromLatin1(SameText));
        return;
    }
    auto *dialog = new TBackupDiffDialog(*read.Backup, differences, &FWiring.Window);
    // Captured by value, because read is local and ends when this method returns, while the dialog
    // answers later.
    const TConfigBackup file = *read.Backup;
    connect(dialog, &TBackupDiffDialog::WriteRequested, this,
            [this, file](const QList<TScanReq> &items) { Write(file, items); });
    dialog->open();
}

void TConfigBackupFlow::Write(const TConfigBackup &file, const QList<TScanReq> &items)
{
    // The window may have lost the device while the table was open.
    if (!Available())
        return;
    TReqSet job;
    {
        // RestoreJob reads the shared settings under the status lock.
        QMutexLocker lock(&FWiring.StatusLock);
        job = ConfigBackup::RestoreJob(file, items, FWiring.Settings);
    }
    // An empty job starts nothing and leaves the restore flag unset.
    if (job.IsEmpty())
        return;
    // Set before StartSave so that Restoring() is true for the whole save. BusyChanged(false)
    // clears it.
    FWiring.Exchange.SetRestoreActive(true);
    FWiring.StartSave(job, ConfigBackup::FirstSaveInterval(job));
    // Without a link the save fails at once and the window never becomes busy.
    if (!FWiring.Busy())
        BusyChanged(false);
}
