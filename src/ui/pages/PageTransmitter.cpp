/*
 * Three switches mirror the device's silent, long-range AIS and alarm-output replies, and each
 * reply is also kept so ShowDeviceValues can put it back. Each switch's toggled signal writes its
 * setting into the shared settings model under the status lock and starts a save job for that one
 * request. Because setChecked from a reply also emits toggled, a reply that changes a switch
 * starts a save too, except during the host's initial scan. ShowDeviceValues blocks those signals,
 * so restoring the replies after a failed save writes nothing.
 */
#include "PageTransmitter.h"

#include "PageContext.h"
#include "uMR_ExchangeItems.h"

#include "SetupText.h"
#include "Unit_SVOX.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Intervals handed to StartSave for each switch's save job; long-range AIS gets the longest.
constexpr int32_t kSilentInterval = 500;
constexpr int32_t kSAISInterval = 2000;
constexpr int32_t kAlarmInterval = 500;

QCheckBox *MakeSwitch(const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel *MakeStateLabel(const char *name, QWidget *parent)
{
    // Each label shows this text until the first reply sets it.
    auto *label = new QLabel(QStringLiteral("activate"), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A titled group: its text, then a row with the controls.
QGroupBox *Group(const char *title, const char *text, std::initializer_list<QWidget *> row, QWidget *parent)
{
    auto *group = new QGroupBox(QString::fromLatin1(title), parent);
    auto *description = new QLabel(QString::fromLatin1(text), group);
    description->setWordWrap(true);
    auto *controls = new QHBoxLayout;
    for (QWidget *w : row) {
        // Reparenting hands the group ownership of controls created without a parent, such as the
        // OFF and ON labels.
        w->setParent(group);
        controls->addWidget(w);
    }
    controls->addStretch();
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(description);
    layout->addLayout(controls);
    return group;
}

} // namespace

TPageTransmitter::TPageTransmitter(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                                   QWidget *parent)
    : QWidget(parent), FHost(host), FSettings(settings), FStatusLock(statusLock)
{
    setObjectName(QStringLiteral("Page_SetupTransmitter"));
    FSilentSwitch = MakeSwitch("Switch_SetupTransmitter_Silent", this);
    FSAISSwitch = MakeSwitch("Switch_SetupTransmitter_SAIS", this);
    FSAISLabel = MakeStateLabel("Label_SetupTransmitter_SAIS", this);
    FAlarmSwitch = MakeSwitch("Switch_SetupTransmitter_ALM", this);
    FAlarmLabel = MakeStateLabel("Label_SetupTransmitter_ALM", this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        Group("AIS Transmitter",
              "Turns the AIS Transmitter OFF or ON! When AIS transmitter is turned off, Marivo is "
              "still receiving AIS messages!",
              {new QLabel(QStringLiteral("OFF")), FSilentSwitch, new QLabel(QStringLiteral("ON"))}, this));
    layout->addWidget(
        Group("Long-range AIS",
              "Long-range or satellite AIS sends your AIS Data to a satellite in view to enable "
              "long-range transmissions.",
              {FSAISSwitch, FSAISLabel}, this));
    layout->addWidget(Group("Alarm on Plotter", "Marivo will report active alarms only",
                            {FAlarmSwitch, FAlarmLabel}, this));
    layout->addStretch();

    connect(FSilentSwitch, &QCheckBox::toggled, this, &TPageTransmitter::SilentChanged);
    connect(FSAISSwitch, &QCheckBox::toggled, this, &TPageTransmitter::SAISChanged);
    connect(FAlarmSwitch, &QCheckBox::toggled, this, &TPageTransmitter::AlarmChanged);
}

void TPageTransmitter::ShowSilent(const TNMEA_SILENT &silent)
{
    // The transmitter is on only when neither the setting nor the hardware switch silences it.
    FSilentSwitch->setChecked(!(silent.HWenabled || silent.SWenabled));
    // Stored after the switch changes, so a save started by toggled runs before this record is
    // updated.
    FDeviceSilent = silent;
}

void TPageTransmitter::ShowSAIS(const TNMEA_SAIS &sais)
{
    FSAISSwitch->setChecked(sais.enabled);
    // The label follows replies only; after an operator toggle it shows the device's state until
    // the next reply.
    FSAISLabel->setText(sais.enabled ? QStringLiteral("active") : QStringLiteral("not active"));
    FDeviceSAIS = sais;
}

void TPageTransmitter::ShowAlarmOutput(const TNMEA_ALRM_OUTPUT &alarm)
{
    FAlarmSwitch->setChecked(alarm.enabled);
    FAlarmLabel->setText(alarm.enabled ? QStringLiteral("yes") : QStringLiteral("none"));
    FDeviceAlarm = alarm;
}

void TPageTransmitter::ShowDeviceValues()
{
    // Signals are blocked for the whole method, while the labels are still set directly by the
    // Show methods.
    const QSignalBlocker silent(FSilentSwitch);
    const QSignalBlocker sais(FSAISSwitch);
    const QSignalBlocker alarm(FAlarmSwitch);
    // A reply never received leaves its switch as it is.
    if (FDeviceSilent)
        ShowSilent(*FDeviceSilent);
    if (FDeviceSAIS)
        ShowSAIS(*FDeviceSAIS);
    if (FDeviceAlarm)
        ShowAlarmOutput(*FDeviceAlarm);
}

void TPageTransmitter::SilentChanged(bool on)
{
    // During the initial scan a switch set by a reply only updates the view and saves nothing.
    if (FHost.InitialScan())
        return;
    {
        QMutexLocker lock(&FStatusLock);
        FSettings.SetRxOnly_SW(!on); // silenced by setting when the switch is off
    }
    // The save job covers only the silent request, so no other setting is sent.
    FHost.StartSave(TReqSet{TScanReq::REQ_SIL}, kSilentInterval);
}

void TPageTransmitter::SAISChanged(bool on)
{
    if (FHost.InitialScan())
        return;
    {
        QMutexLocker lock(&FStatusLock);
        FSettings.SetSAIS_en(on);
    }
    // Only the long-range AIS request is saved.
    FHost.StartSave(TReqSet{TScanReq::REQ_SAIS}, kSAISInterval);
}

void TPageTransmitter::AlarmChanged(bool on)
{
    if (FHost.InitialScan())
        return;
    {
        QMutexLocker lock(&FStatusLock);
        // The model keeps the opposite sense of the switch; the set sentence turns it back, so
        // the device receives the switch state.
        FSettings.SetALR_Sentence_en(!on);
    }
    // Only the alarm request is saved.
    FHost.StartSave(TReqSet{TScanReq::REQ_ALM}, kAlarmInterval);
}
