/*
 * Shows the device's anchor-watch reply (radius and switch state), lets the operator edit the
 * radius and toggle the switch, and writes both into the shared settings model before asking the
 * host to start a save. ShowAnchor keeps the last reply in FDeviceAnchor. HasUnsavedEdits compares
 * the field against that reply, and ShowDeviceValues and DiscardEdits restore from it. A switch
 * change saves at once, while a typed radius only reveals Save. Both paths refuse non-digit text
 * through CheckRadius, and the model is written only while the shared status lock is held.
 */
#include "PageAnchor.h"

#include "PageContext.h"
#include "uMR_ExchangeItems.h"

#include "AlarmSwitch.h"
#include "AlarmUnits.h"
#include "DeviceStatusBar.h"
#include "SetupText.h"
#include "TextColours.h"
#include "Unit_SVOX.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Handed to the host's StartSave together with the anchor request set.
constexpr int32_t kSaveInterval = 100;
} // namespace

TPageAnchor::TPageAnchor(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                         TDeviceStatusBar &statusBar, QWidget *parent)
    : QWidget(parent), FHost(host), FSettings(settings), FStatusLock(statusLock), FStatusBar(statusBar)
{
    setObjectName(QStringLiteral("Page_SetupAnchor"));
    FRadius = new QLineEdit(this);
    FRadius->setObjectName(QStringLiteral("Edit_SetupAnchor_Meter"));
    // At most four characters; whether they are digits is checked only when saving.
    FRadius->setMaxLength(4);
    FFeet = new QLabel(this);
    FFeet->setObjectName(QStringLiteral("Label_SetupAnchor_Feet"));
    FSwitch = new TAlarmSwitch(QStringLiteral("SetupAnchor"), this);
    FSave = new QPushButton(QStringLiteral("Save"), this);
    FSave->setObjectName(QStringLiteral("Button_SetupAnchor_Save"));
    // Save starts hidden and disabled; ShowSaveForEdits reveals it once the radius differs from
    // the device's reply.
    HideSaveButton();

    auto *grid = new QGridLayout;
    auto *radiusLabel = new QLabel(QStringLiteral("Radius (Swing)"), this);
    radiusLabel->setBuddy(FRadius);
    grid->addWidget(radiusLabel, 0, 0);
    grid->addWidget(FRadius, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("meter"), this), 0, 2);
    grid->addWidget(FFeet, 0, 3);
    grid->addWidget(FSwitch, 1, 0, 1, 4);
    // A wide window widens the empty column behind the form, not the gap behind the label.
    grid->setColumnStretch(4, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(FSave, 0, Qt::AlignRight);

    // textEdited fires for operator typing only, not for setText, so a device reply filling the
    // field does not count as an edit.
    connect(FRadius, &QLineEdit::textEdited, this, &TPageAnchor::RadiusTyped);
    connect(FSwitch, &TAlarmSwitch::PanelClicked, this, &TPageAnchor::PanelClicked);
    // Changed follows a change of the switch state, and SwitchChanged turns it into an immediate
    // save.
    connect(FSwitch, &TAlarmSwitch::Changed, this, &TPageAnchor::SwitchChanged);
    connect(FSave, &QPushButton::clicked, this, &TPageAnchor::SaveEdits);
}

void TPageAnchor::HideSaveButton()
{
    FSave->setEnabled(false);
    FSave->hide();
}

void TPageAnchor::ShowAnchor(const TNMEA_ANCHOR &anchor)
{
    FDeviceAnchor = anchor;
    FSwitch->ShowDeviceState(anchor.SWenabled, anchor.HWenabled);
    // The status-bar symbol and the switch show on when either the software or the hardware switch
    // is enabled.
    const bool on = anchor.SWenabled || anchor.HWenabled;
    FStatusBar.SetAnchorSymbol(on);
    // The radius before the switch: a switch that changes writes the radius field to the
    // device, which must then hold the device's own radius, not the one of an earlier reply.
    FRadius->setText(QString::number(anchor.Radius));
    // A device value counts as valid, so any red left by a refused entry is cleared.
    ShowRadiusValid(true);
    RefreshFeet();
    // Compared against the reply just stored, so Save normally hides again here.
    ShowSaveForEdits();
    FSwitch->SetOn(on);
}

void TPageAnchor::ShowDeviceValues()
{
    if (!FDeviceAnchor)
        return;
    // Blocking the switch's signals keeps SetOn from raising Changed, so restoring the reply never
    // reaches SwitchChanged and never starts a save.
    const QSignalBlocker quiet(FSwitch);
    ShowAnchor(*FDeviceAnchor);
}

void TPageAnchor::RadiusTyped()
{
    ShowSaveForEdits();
    // Typing clears the red mark of an earlier refusal; the new text is checked only on save.
    ShowRadiusValid(true);
    RefreshFeet();
}

void TPageAnchor::ShowSaveForEdits()
{
    EditedPage::ShowSave(*FSave, HasUnsavedEdits(),
                         [this](bool edited) { FHost.SetSettingsEditByUser(edited); });
}

bool TPageAnchor::HasUnsavedEdits() const
{
    const QString radius = FRadius->text();
    // Before any reply, any text at all counts as an edit.
    if (!FDeviceAnchor)
        return !radius.isEmpty();
    // Non-digit text always counts as an edit, so Save stays visible and CheckRadius can refuse
    // it; otherwise the numbers are compared, so "050" against a device radius of 50 is no edit.
    return !AlarmUnits::RadiusDigitsOnly(radius) || radius.toInt() != FDeviceAnchor->Radius;
}

void TPageAnchor::SaveEdits()
{
    // The flag is set from the comparison first, because SaveClick writes only while it is set.
    FHost.SetSettingsEditByUser(HasUnsavedEdits());
    SaveClick();
}

void TPageAnchor::DiscardEdits()
{
    if (FDeviceAnchor) {
        ShowDeviceValues();
        return;
    }
    FRadius->clear();
    ShowRadiusValid(true);
    ShowSaveForEdits();
}

void TPageAnchor::RefreshFeet()
{
    // A radius that is not a number leaves the feet text as it was.
    if (const std::optional<QString> feet = AlarmUnits::FeetText(FRadius->text()))
        FFeet->setText(*feet);
}

void TPageAnchor::ShowRadiusValid(bool valid)
{
    TextColours::SetTextColour(*FRadius, valid ? QColor() : QColor(Qt::red));
}

bool TPageAnchor::CheckRadius()
{
    if (AlarmUnits::RadiusDigitsOnly(FRadius->text()))
        return true;
    // The edit flag is dropped before the message, so the refused value is not written.
    FHost.SetSettingsEditByUser(false);
    FHost.ShowInformation(QString::fromLatin1(AnchorText::NotDigits));
    // No number means no feet value, so the old one is removed rather than left standing.
    FFeet->clear();
    ShowRadiusValid(false);
    return false;
}

void TPageAnchor::PanelClicked()
{
    // A switch held by hardware cannot be toggled here; the operator gets the refusal message
    // instead.
    if (!FSwitch->HeldByHardware()) {
        FSwitch->Toggle();
        return;
    }
    FHost.SetSettingsEditByUser(false);
    FHost.ShowInformation(QString::fromLatin1(SetupText::HardwareRefused));
}

void TPageAnchor::SwitchChanged()
{
    // A reply of the first read-out is only shown: a save would replace the read-out's job.
    if (FHost.InitialScan() || FRadius->text().isEmpty())
        return;
    // A non-digit radius stops the switch change from being written; CheckRadius has already told
    // the operator.
    if (!CheckRadius())
        return;
    FHost.SetSettingsEditByUser(false);
    if (FSwitch->HeldByHardware())
        FHost.ShowInformation(QString::fromLatin1(SetupText::HardwareRefused));
    else
        SaveAnchor();
    // Save is hidden after a switch change whether it was written or refused.
    HideSaveButton();
}

void TPageAnchor::SaveClick()
{
    if (FRadius->text().isEmpty())
        return;
    // Writes only while the host still holds the edit flag, which SaveEdits sets from
    // HasUnsavedEdits; an unchanged radius therefore hides Save without a write.
    if (CheckRadius() && FHost.SettingsEditByUser()) {
        FHost.SetSettingsEditByUser(false);
        SaveAnchor();
    }
    HideSaveButton();
}

void TPageAnchor::SaveAnchor()
{
    const bool enabled = FSwitch->IsOn();
    {
        // Both values go into the model under one hold of the shared lock.
        QMutexLocker lock(&FStatusLock);
        FSettings.SetAnchorRadius(FRadius->text().toInt());
        FSettings.SetAnchorAlarm_en(enabled);
    }
    // The switch shows the state just written before the host starts the save.
    FSwitch->ShowApplied(enabled);
    FHost.StartSave(ReqSets::Anchor, kSaveInterval);
}
