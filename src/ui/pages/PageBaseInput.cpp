/*
 * Builds the basic-setup form and the repeat-MMSI dialog. It keeps the device's last static-data,
 * vessel-type and MMSI replies and compares the form against them to decide whether Save shows. A
 * save passes Button_BaseInput_SaveClick first. While the MMSI is editable, that step checks it
 * and the dialog must confirm it; only then does ApplyToModel validate the fields and copy them
 * into the settings model under the shared lock, after which the host starts a save and re-read
 * for the base-input request set. ShowDeviceValues writes the stored replies back into both the
 * model and the form. The anonymous-namespace helpers normalise text so that comparisons match
 * what would be stored.
 */
#include "PageBaseInput.h"

#include "PageContext.h"
#include "uMR_ExchangeItems.h"
#include "uMR_ExchangeTiming.h"

#include "SvgPicture.h"
#include "UiPictures.h"
#include "Unit_SVOX.h"
#include "VesselDataRules.h"
#include "uMR_NMEA_Codec.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMutexLocker>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QVBoxLayout>
#include <array>
#include <tuple>

namespace {

// The value ShowMMSI treats as "no MMSI": it makes the field editable, and a typed copy of it is
// refused on save.
const QString kNoMMSI = QStringLiteral("000000000");

// Empty text passes as well, so callers check emptiness themselves; only the ASCII characters '0'
// to '9' count, so other Unicode digits fail.
bool AsciiDigits(const QString &text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QLineEdit *MakeEdit(const char *name, int maxLength, const char *hint, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    // A null hint leaves the field without a tooltip.
    if (hint)
        edit->setToolTip(QString::fromLatin1(hint));
    return edit;
}

// A field's label, which also gives the field its spoken name.
QLabel *MakeLabel(const char *text, QWidget *parent, QWidget *field = nullptr)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    // A null field, as for the heading and unit labels, leaves the label without a buddy.
    label->setBuddy(field);
    return label;
}

// A text as the model stores it: upper case, cut to its field's length.
QString Stored(const QString &text, int maxLength)
{
    // For example, "Sea dog" with a length of 5 becomes "SEA D".
    return QLocale::system().toUpper(text).left(maxLength);
}

// A dimension as the model stores it: the number without leading zeros; other text as it is.
QString StoredDimension(const QString &text)
{
    // For example, "007" becomes "7" and "0" stays "0"; empty text and text such as "abc" come
    // back unchanged, so they still compare as typed.
    return !text.isEmpty() && AsciiDigits(text) ? QString::number(text.toInt()) : text;
}

} // namespace

TRepeatMMSIPopup::TRepeatMMSIPopup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Popup_BaseInput_RepeatMMSI"));
    // Window-modal blocks only the page's window; open() returns at once, so the outcome arrives
    // through OkClicked or CancelClicked.
    setWindowModality(Qt::WindowModal);
    auto *text = new QLabel(QStringLiteral("Please repeat your MMSI number:"), this);
    FEdit = MakeEdit("Edit_BaseInput_RepeatMMSI", 9, nullptr, this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button_BaseInput_RepeatMMSI_OK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button_BaseInput_RepeatMMSI_Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    text->setBuddy(FEdit);
    layout->addWidget(text);
    layout->addWidget(FEdit);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TRepeatMMSIPopup::OkClicked);
    connect(cancel, &QPushButton::clicked, this, &TRepeatMMSIPopup::CancelClicked);
}

void TRepeatMMSIPopup::OpenEmpty()
{
    // Emptied each time, so the operator must type the number again instead of finding an earlier
    // attempt.
    FEdit->clear();
    open();
}

QString TRepeatMMSIPopup::Text() const
{
    return FEdit->text();
}

TPageBaseInput::TPageBaseInput(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                               QWidget *parent)
    : QWidget(parent), FHost(host), FSettings(settings), FStatusLock(statusLock)
{
    setObjectName(QStringLiteral("MainTab_BaseInput"));
    FMMSI = MakeEdit("Edit_BaseInput_MMSI", 9, "MMSI must be 9 digits!", this);
    // Read-only until ShowMMSI receives the no-MMSI value.
    FMMSI->setReadOnly(true);
    FShipName = MakeEdit("Edit_BaseInput_ShipName", 20, nullptr, this);
    FCallSign = MakeEdit("Edit_BaseInput_CallSign", 7, nullptr, this);
    FVesselType = new QComboBox(this);
    FVesselType->setObjectName(QStringLiteral("ComboBox_BaseInput_VesselType"));
    FA = MakeEdit("Edit_BaseInput_A", 3, "0-511m", this);
    FB = MakeEdit("Edit_BaseInput_B", 3, "0-511m", this);
    FC = MakeEdit("Edit_BaseInput_C", 2, "0-63m", this);
    FD = MakeEdit("Edit_BaseInput_D", 2, "0-63m", this);
    FSave = new QPushButton(QStringLiteral("Save Settings"), this);
    FSave->setObjectName(QStringLiteral("Button_BaseInput_Save"));
    FSave->hide();
    FMMSINote = new QLabel(QString::fromLatin1(BaseInputText::MmsiNote), this);
    FMMSINote->setObjectName(QStringLiteral("Label_BaseInput_MMSINote"));
    FMMSINote->setWordWrap(true);
    // Shown only by ShowMMSI, for a device without an MMSI.
    FMMSINote->hide();

    auto *picture = new TSvgPicture(
        QString::fromLatin1(UiPictures::AntennaPosition),
        QStringLiteral(
            "GPS antenna position: A from the bow, B from the stern, C from port, D from starboard"),
        this);
    picture->setObjectName(QStringLiteral("Image_BaseInput_AntennaPosition"));

    auto *grid = new QGridLayout;
    grid->addWidget(MakeLabel("MMSI (9 digits)", this, FMMSI), 0, 0);
    grid->addWidget(FMMSI, 0, 1, 1, 3);
    grid->addWidget(MakeLabel("Ship Name (20 max)", this, FShipName), 1, 0);
    grid->addWidget(FShipName, 1, 1, 1, 3);
    grid->addWidget(MakeLabel("Call Sign (7 max)", this, FCallSign), 2, 0);
    grid->addWidget(FCallSign, 2, 1, 1, 3);
    grid->addWidget(MakeLabel("Vessel Type", this, FVesselType), 3, 0);
    grid->addWidget(FVesselType, 3, 1, 1, 3);
    grid->addWidget(MakeLabel("GPS Antenna Position", this), 4, 0, 1, 4);
    // The dimension labels are single letters, so each field also gets a spoken name that says
    // what it measures.
    const struct {
        const char *label;
        QLineEdit *edit;
        const char *spoken;
    } dims[] = {{"A", FA, "GPS antenna to bow (A), m"},
                {"B", FB, "GPS antenna to stern (B), m"},
                {"C", FC, "GPS antenna to port (C), m"},
                {"D", FD, "GPS antenna to starboard (D), m"}};
    int row = 5;
    for (const auto &[label, edit, spoken] : dims) {
        grid->addWidget(MakeLabel(label, this, edit), row, 0);
        edit->setAccessibleName(QString::fromLatin1(spoken));
        grid->addWidget(edit, row, 1);
        grid->addWidget(MakeLabel("m", this), row, 2);
        ++row;
    }
    // The picture spans rows 5 to 8 of column 3, beside the four dimension rows.
    grid->addWidget(picture, 5, 3, 4, 1);
    // A wide window widens the empty column behind the form, not the gap behind the labels.
    grid->setColumnStretch(4, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FMMSINote);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(FSave, 0, Qt::AlignRight);

    FRepeat = new TRepeatMMSIPopup(this);

    // textEdited and activated fire only for operator actions, not for setText or setCurrentIndex,
    // so filling the form from a reply raises no edit.
    for (QLineEdit *edit : {FMMSI, FShipName, FCallSign, FA, FB, FC, FD})
        connect(edit, &QLineEdit::textEdited, this, &TPageBaseInput::EditedByUser);
    connect(FVesselType, &QComboBox::activated, this, &TPageBaseInput::EditedByUser);
    connect(FSave, &QPushButton::clicked, this, &TPageBaseInput::SaveEdits);
    connect(FRepeat, &TRepeatMMSIPopup::OkClicked, this, &TPageBaseInput::RepeatMMSI_OkClick);
    connect(FRepeat, &TRepeatMMSIPopup::CancelClicked, this, &TPageBaseInput::RepeatMMSI_CancelClick);
}

void TPageBaseInput::FillVesselTypes()
{
    FVesselType->clear();
    FVesselType->addItems(FSettings.ShipTypList());
    // With no entry selected, a save is refused until a vessel-type reply or the operator picks
    // one.
    FVesselType->setCurrentIndex(-1);
}

void TPageBaseInput::HideSaveButton()
{
    FSave->hide();
}

void TPageBaseInput::EditedByUser()
{
    // During the first read-out, edits never reveal Save.
    if (FHost.InitialScan())
        return;
    ShowSaveForEdits();
}

void TPageBaseInput::ShowSaveForEdits()
{
    EditedPage::ShowSave(*FSave, !FHost.InitialScan() && HasUnsavedEdits(),
                         [this](bool edited) { FHost.SetSettingsEditByUser(edited); });
}

bool TPageBaseInput::HasUnsavedEdits() const
{
    // What a save would write, against what the device reported (nothing before its reply).
    const TNMEA_SSD ssd = FDeviceSSD.value_or(TNMEA_SSD{});
    // Before the replies arrive, the form is compared against an empty MMSI and no selected type.
    const QString mmsi = FDeviceMMSI ? FDeviceMMSI->sMMSI : QString();
    const int type = FDeviceVSD ? VesselTypeIndex(FDeviceVSD->ShipType) : -1;
    const std::pair<const QLineEdit *, QString> dims[] = {
        {FA, ssd.GPS_AntPos.A}, {FB, ssd.GPS_AntPos.B}, {FC, ssd.GPS_AntPos.C}, {FD, ssd.GPS_AntPos.D}};
    // Dimensions compare in stored form, so "05" typed against a device "5" is no edit.
    for (const auto &[edit, device] : dims)
        if (StoredDimension(edit->text()) != StoredDimension(device))
            return true;
    // Names compare upper-cased and cut, so typing "abc" where the device holds "ABC" is no edit.
    return Stored(FShipName->text(), 20) != Stored(ssd.Name, 20) ||
           Stored(FCallSign->text(), 7) != Stored(ssd.CallSign, 7) || FMMSI->text() != mmsi ||
           FVesselType->currentIndex() != type;
}

void TPageBaseInput::SaveEdits()
{
    // SaveClick writes only while this flag is set, so an unchanged form is not saved.
    FHost.SetSettingsEditByUser(HasUnsavedEdits());
    Button_BaseInput_SaveClick();
}

void TPageBaseInput::ShowStaticData(const TNMEA_SSD &ssd)
{
    FDeviceSSD = ssd;
    // setText does not raise textEdited, so filling the fields does not call EditedByUser.
    FShipName->setText(ssd.Name);
    FCallSign->setText(ssd.CallSign);
    FA->setText(ssd.GPS_AntPos.A);
    FB->setText(ssd.GPS_AntPos.B);
    FC->setText(ssd.GPS_AntPos.C);
    FD->setText(ssd.GPS_AntPos.D);
    ShowSaveForEdits();
}

int TPageBaseInput::VesselTypeIndex(int32_t shipType) const
{
    const QString number = QString::number(shipType);
    for (int i = 0; i < FVesselType->count(); ++i)
        if (FVesselType->itemText(i).left(2) == number)
            return i;
    return -1;
}

void TPageBaseInput::ShowVesselType(const TNMEA_VSD &vsd)
{
    FDeviceVSD = vsd;
    // An unknown type selects nothing (index -1), which ApplyToModel later refuses.
    FVesselType->setCurrentIndex(VesselTypeIndex(vsd.ShipType));
    ShowSaveForEdits();
}

void TPageBaseInput::ShowMMSI(const TNMEA_MMSI &mmsi)
{
    FDeviceMMSI = mmsi;
    FMMSI->setText(mmsi.sMMSI);
    // Valid means non-empty and not the no-MMSI value.
    const bool valid = !mmsi.sMMSI.isEmpty() && mmsi.sMMSI != kNoMMSI;
    emit ValidMMSIChanged(valid ? QStringLiteral("OK") : QStringLiteral("Not OK"));
    // FMMSI_Editable is set here but not cleared in the other branch; only RepeatMMSI_OkClick
    // clears it.
    if (mmsi.sMMSI == kNoMMSI) {
        FMMSI->setReadOnly(false);
        FMMSI_Editable = true;
    } else {
        FMMSI->setReadOnly(true);
    }
    // An unprogrammed device: the operator reads this before typing the number twice.
    FMMSINote->setVisible(mmsi.sMMSI == kNoMMSI);
    ShowSaveForEdits();
}

QString TPageBaseInput::MMSI() const
{
    return FMMSI->text();
}

void TPageBaseInput::ShowDeviceValues()
{
    // Held across all three restores, so the model returns to the device's values in one pass.
    QMutexLocker lock(&FStatusLock);
    if (FDeviceSSD) {
        FSettings.SetShipsName(FDeviceSSD->Name);
        FSettings.SetCallSign(FDeviceSSD->CallSign);
        FSettings.SetDimension(FDeviceSSD->GPS_AntPos);
        ShowStaticData(*FDeviceSSD);
    }
    if (FDeviceVSD) {
        FSettings.SetShipTypItem(FDeviceVSD->ShipType);
        ShowVesselType(*FDeviceVSD);
    }
    if (FDeviceMMSI) {
        FSettings.SetMMSI(FDeviceMMSI->sMMSI);
        ShowMMSI(*FDeviceMMSI);
    }
}

void TPageBaseInput::Button_BaseInput_SaveClick()
{
    // Only an edit the operator made is saved.
    if (!FHost.SettingsEditByUser())
        return;
    FHost.SetSettingsEditByUser(false);
    FSave->setEnabled(false);
    FSave->hide();

    // An editable MMSI is checked here, and the save goes on in RepeatMMSI_OkClick once the dialog
    // confirms it.
    if (FMMSI_Editable) {
        const QString mmsi = FMMSI->text();
        QString message;
        if (mmsi.isEmpty() || !AsciiDigits(mmsi))
            message = QString::fromLatin1(BaseInputText::MmsiDigits);
        // For example, "abc" gets both messages, while "12345" gets only the invalid-MMSI line
        // because it is all digits.
        if (mmsi == kNoMMSI || mmsi.size() != 9)
            message += QLatin1String("\r\n") + QString::fromLatin1(BaseInputText::MmsiInvalid);
        if (!message.isEmpty()) {
            FHost.ShowInformation(message);
        } else {
            FRepeat->OpenEmpty();
        }
        // Either way the save stops here; a valid MMSI continues only through the dialog.
        return;
    }
    if (ApplyToModel())
        FHost.StartSave(ReqSets::BaseInput, ExchangeInterval::PageReRead);
}

void TPageBaseInput::RepeatMMSI_OkClick()
{
    // On a mismatch the dialog stays open, so the operator can type the number again.
    if (FRepeat->Text() != FMMSI->text()) {
        FHost.ShowInformation(QString::fromLatin1(BaseInputText::MmsiMismatch));
        return;
    }
    if (ApplyToModel()) {
        // Cleared first: a save that fails at once shows the device's MMSI (and its
        // editability) again.
        FMMSI_Editable = false;
        FHost.StartSave(ReqSets::BaseInput, ExchangeInterval::PageReRead);
    }
    FRepeat->close();
}

void TPageBaseInput::RepeatMMSI_CancelClick()
{
    FRepeat->close();
    // Cancel reads the page back from the device, so the typed values are replaced.
    FHost.StartRead(ReqSets::BaseInput, ExchangeInterval::PageReRead);
    FHost.SetSettingsEditByUser(false);
}

bool TPageBaseInput::ApplyToModel()
{
    // The type comes from the list; after a reply with an unknown type none is selected.
    if (FVesselType->currentIndex() < 0) {
        FHost.ShowInformation(QString::fromLatin1(BaseInputText::NoVesselType));
        return false;
    }
    const QLocale locale = QLocale::system();
    // Upper-cased and cut to the lengths VesselDataRules allows before they are checked.
    const QString name = locale.toUpper(FShipName->text()).left(VesselDataRules::NameLength);
    const QString callSign = locale.toUpper(FCallSign->text()).left(VesselDataRules::CallSignLength);
    // Text the sentence cannot carry is refused before anything is stored or sent.
    for (const auto &[label, text, length] :
         {std::tuple{QStringLiteral("Ship Name"), name, VesselDataRules::NameLength},
          std::tuple{QStringLiteral("Call Sign"), callSign, VesselDataRules::CallSignLength}}) {
        const QString message = VesselDataRules::TextError(label, text, length);
        if (!message.isEmpty()) {
            FHost.ShowInformation(message);
            return false;
        }
    }
    {
        QMutexLocker lock(&FStatusLock);
        // The fields are rewritten with the upper-cased, cut text that goes into the model.
        FSettings.SetMMSI(FMMSI->text());
        FSettings.SetShipsName(name);
        FShipName->setText(name);
        FSettings.SetCallSign(callSign);
        FCallSign->setText(callSign);
    }
    const std::array<QString, 4> antenna{FA->text(), FB->text(), FC->text(), FD->text()};
    // The four antenna values are checked together; the first failing rule picks the message.
    switch (VesselDataRules::CheckAntenna(antenna)) {
    case VesselDataRules::TAntennaCheck::NotFigures:
        FHost.ShowInformation(QString::fromLatin1(BaseInputText::DimFigures));
        return false;
    case VesselDataRules::TAntennaCheck::OutOfRange:
        FHost.ShowInformation(QString::fromLatin1(BaseInputText::DimRange));
        return false;
    case VesselDataRules::TAntennaCheck::Ok: break;
    }
    QMutexLocker lock(&FStatusLock);
    // Dimensions are stored without leading zeros.
    FSettings.SetDimension(TAIS_GPS_Pos{StoredDimension(antenna[0]), StoredDimension(antenna[1]),
                                        StoredDimension(antenna[2]), StoredDimension(antenna[3])});
    // The ship type is the number in the first two characters of the selected entry; for example,
    // an entry starting "36" stores 36.
    FSettings.SetShipTypItem(FVesselType->currentText().left(2).toInt());
    return true;
}
