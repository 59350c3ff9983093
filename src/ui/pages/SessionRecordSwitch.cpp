/*
 * Wires a "Record session" checkbox to a TSessionRecorder and a status label. Checking it opens
 * the owner-only folder and starts a new file, and the tap's Tapped lines then go straight to the
 * recorder's Record slot. Unchecking stops the recorder. A recorder failure, or a start that
 * fails, unchecks the box through Stopped and shows the reason.
 */
#include "SessionRecordSwitch.h"

#include "LineTap.h"
#include "PrivateFile.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {

constexpr int MaxSwitchWidth = 160;

} // namespace

TSessionRecordSwitch::TSessionRecordSwitch(TLineTap &tap, QString folder, QWidget *parent)
    : QWidget(parent), FFolder(std::move(folder)),
      FSwitch(new QCheckBox(QStringLiteral("Record session"), this)), FState(new QLabel(this))
{
    FSwitch->setObjectName(QStringLiteral("CheckBox_Connection_Record"));
    FSwitch->setAccessibleName(QStringLiteral("Record session"));
    FSwitch->setMaximumWidth(MaxSwitchWidth);
    FState->setObjectName(QStringLiteral("Label_Connection_Record"));
    // The shown path or reason can be selected with the mouse and copied.
    FState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // One line beside the switch, whatever the path: the page keeps its height and the
    // window its width; the whole text is the tooltip.
    FState->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FSwitch);
    layout->addWidget(FState, 1);

    connect(FSwitch, &QCheckBox::toggled, this, &TSessionRecordSwitch::Toggle);
    connect(&FRecorder, &TSessionRecorder::Failed, this, &TSessionRecordSwitch::Stopped);
    connect(&tap, &TLineTap::Tapped, &FRecorder, &TSessionRecorder::Record);
}

void TSessionRecordSwitch::Toggle(bool on)
{
    if (!on) {
        FRecorder.Stop();
        ShowText(QStringLiteral("Recording ended."));
        return;
    }
    // UTC time down to the millisecond, so two starts within the same second still get different
    // file names.
    const QString name =
        QStringLiteral("session-%1.log")
            .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    // Recordings hold the device's settings: only an owner-only folder of this user takes them.
    QString error;
    const TFd folder = TPrivateFile::OpenFolder(FFolder, &error);
    if (folder.IsOpen() && FRecorder.Start(folder.Get(), FFolder, name, &error))
        ShowText(QStringLiteral("Recording to ") + FRecorder.Path());
    else
        Stopped(error);
}

void TSessionRecordSwitch::Stopped(const QString &reason)
{
    // Without the blocker, unchecking would run Toggle(false), which calls Stop again and replaces
    // the failure reason with "Recording ended."
    const QSignalBlocker blocker(FSwitch);
    FSwitch->setChecked(false);
    ShowText(reason);
}

void TSessionRecordSwitch::ShowText(const QString &text)
{
    FState->setText(text);
    FState->setToolTip(text);
}
