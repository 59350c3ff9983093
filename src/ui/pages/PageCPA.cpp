/*
 * Shows the device's CPA reply, lets the operator edit the tCPA and CPA values and toggle the
 * alarm switch, and writes them into the settings model before starting a save. The last reply in
 * FDeviceCPA is the reference for HasUnsavedEdits and is what ShowDeviceValues and DiscardEdits
 * restore. A switch change saves at once through SaveCPA. Typed values only reveal Save, which
 * writes through SaveClick while the host's edit flag is set. AlarmUnits converts between the
 * metres shown on the page and the device's units.
 */
#include "PageCPA.h"

#include "PageContext.h"
#include "uMR_ExchangeItems.h"

#include "AlarmSwitch.h"
#include "AlarmUnits.h"
#include "DeviceStatusBar.h"
#include "SetupText.h"
#include "Unit_SVOX.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Handed to the host's StartSave together with the CPA request set.
constexpr int32_t kSaveInterval = 500;

QLineEdit *MakeField(const char *name, const char *hint, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Every field accepts up to nine characters; ApplyValues checks what they hold.
    edit->setMaxLength(9);
    edit->setPlaceholderText(QString::fromLatin1(hint));
    return edit;
}

QWidget *WithUnit(QLineEdit *edit, const char *unit, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit);
    row->addWidget(new QLabel(QString::fromLatin1(unit), box));
    return box;
}

} // namespace

TPageCPA::TPageCPA(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                   TDeviceStatusBar &statusBar, QWidget *parent)
    : QWidget(parent), FHost(host), FSettings(settings), FStatusLock(statusLock), FStatusBar(statusBar)
{
    setObjectName(QStringLiteral("Page_SetupCPA"));
    FTcpa = MakeField("Edit_SetupCPA_tCPA", "Time until collision", this);
    FCpa = MakeField("Edit_SetupCPA_CPA", "Closest point of approach", this);
    // The form's labels name the field with its unit, not the fields themselves.
    FTcpa->setAccessibleName(QStringLiteral("tCPA [min]"));
    FCpa->setAccessibleName(QStringLiteral("CPA [meters]"));
    FSwitch = new TAlarmSwitch(QStringLiteral("SetupCPA"), this);
    FSave = new QPushButton(QStringLiteral("Save"), this);
    FSave->setObjectName(QStringLiteral("Button_SetupCPA_Save"));
    // Save starts hidden and disabled until a value differs from the device's reply.
    HideSaveButton();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("tCPA [min]"), WithUnit(FTcpa, "minutes", this));
    form->addRow(QStringLiteral("CPA [meters]"), WithUnit(FCpa, "meter", this));
    form->addRow(FSwitch);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(FSave, 0, Qt::AlignRight);

    for (QLineEdit *edit : {FTcpa, FCpa})
        connect(edit, &QLineEdit::textEdited, this, &TPageCPA::ValuesTyped);
    connect(FSwitch, &TAlarmSwitch::PanelClicked, this, &TPageCPA::PanelClicked);
    connect(FSwitch, &TAlarmSwitch::Changed, this, &TPageCPA::SwitchChanged);
    connect(FSave, &QPushButton::clicked, this, &TPageCPA::SaveEdits);
}

void TPageCPA::HideSaveButton()
{
    FSave->setEnabled(false);
    FSave->hide();
}

void TPageCPA::ShowCPA(const TNMEA_CPA &cpa)
{
    FDeviceCPA = cpa;
    FSwitch->ShowDeviceState(cpa.SWenabled, cpa.HWenabled);
    FTcpa->setText(QString::number(cpa.tCPA));
    // The device's distance goes through AlarmUnits to metres before it is shown.
    FCpa->setText(AlarmUnits::CpaMetresText(cpa.dCPA));
    ShowSaveForEdits();
    const bool on = cpa.SWenabled || cpa.HWenabled;
    FStatusBar.SetCpaSymbol(on);
    // SetOn comes after the fields are filled, so a save triggered by the switch writes this
    // reply's values.
    FSwitch->SetOn(on);
}

void TPageCPA::ShowDeviceValues()
{
    if (!FDeviceCPA)
        return;
    // Blocking the switch's signals keeps SetOn from starting a save while the reply is restored.
    const QSignalBlocker quiet(FSwitch);
    ShowCPA(*FDeviceCPA);
}

void TPageCPA::ValuesTyped()
{
    ShowSaveForEdits();
}

void TPageCPA::ShowSaveForEdits()
{
    EditedPage::ShowSave(*FSave, HasUnsavedEdits(),
                         [this](bool edited) { FHost.SetSettingsEditByUser(edited); });
}

bool TPageCPA::HasUnsavedEdits() const
{
    // The values a save would write; "500" for the device's 500.04 m is no change.
    if (!FDeviceCPA)
        return !FTcpa->text().isEmpty() || !FCpa->text().isEmpty();
    // Text that does not convert yields an empty optional, which differs from the device value, so
    // Save stays visible for ApplyValues to refuse it.
    return AlarmUnits::CpaUnitsFromMetres(FCpa->text()) != FDeviceCPA->dCPA ||
           AlarmUnits::TcpaMinutes(FTcpa->text()) != FDeviceCPA->tCPA;
}

void TPageCPA::SaveEdits()
{
    // SaveClick writes only while this flag is set, so an unchanged page is not saved.
    FHost.SetSettingsEditByUser(HasUnsavedEdits());
    SaveClick();
}

void TPageCPA::DiscardEdits()
{
    if (FDeviceCPA) {
        ShowDeviceValues();
        return;
    }
    FTcpa->clear();
    FCpa->clear();
    ShowSaveForEdits();
}

void TPageCPA::PanelClicked()
{
    if (!FSwitch->HeldByHardware()) {
        // Outside the hardware hold the click toggles the switch, and the resulting Changed signal
        // saves.
        FSwitch->Toggle();
        return;
    }
    FHost.SetSettingsEditByUser(false);
    FHost.ShowInformation(QString::fromLatin1(CpaText::HardwareRefused));
}

void TPageCPA::SwitchChanged()
{
    // During the first read-out, a switch change only shows the reply.
    if (FHost.InitialScan())
        return;
    FHost.SetSettingsEditByUser(false);
    if (FSwitch->HeldByHardware()) {
        FHost.ShowInformation(QString::fromLatin1(SetupText::HardwareRefused));
        return;
    }
    // The typed values are saved along with the switch; one that does not convert stops the save
    // with its message.
    SaveCPA();
}

void TPageCPA::SaveClick()
{
    // Only an operator edit is saved.
    if (!FHost.SettingsEditByUser())
        return;
    FHost.SetSettingsEditByUser(false);
    HideSaveButton();
    SaveCPA();
}

void TPageCPA::SaveCPA()
{
    // No save starts unless both values were accepted and written to the model.
    if (ApplyValues())
        FHost.StartSave(ReqSets::CPA, kSaveInterval);
}

bool TPageCPA::ApplyValues()
{
    // Both values are checked before the lock is taken, so a refusal leaves the model untouched.
    const std::optional<int32_t> units = AlarmUnits::CpaUnitsFromMetres(FCpa->text());
    if (!units) {
        FHost.ShowInformation(QString::fromLatin1(CpaText::CpaNotNumber));
        return false;
    }
    const std::optional<int32_t> minutes = AlarmUnits::TcpaMinutes(FTcpa->text());
    if (!minutes) {
        FHost.ShowInformation(QString::fromLatin1(CpaText::TcpaNotNumber));
        return false;
    }
    // The distance, time and switch state go into the model under one hold of the shared lock.
    QMutexLocker lock(&FStatusLock);
    FSettings.SetCPA(*units);
    FSettings.SetTCPA(*minutes);
    FSettings.SetCPA_en(FSwitch->IsOn());
    return true;
}
