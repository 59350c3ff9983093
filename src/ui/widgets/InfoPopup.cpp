/*
 * Builds the window's one message box and decides which buttons it offers and what OK runs. The
 * decision rests on the confirmation flags shared with the pages and on the page now shown.
 * Callers set the text, then OpenPopup adjusts the buttons before opening. On the flash page
 * AdjustButtons may replace the text itself. OK carries out each pending action whose page is
 * shown and clears its flag; No clears every flag without running anything.
 */
#include "InfoPopup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const kProgOk = "Programming successful.";
const char *const kProgFail = "FAIL: Programming failed!";
const char *const kFormatAsk =
    "Successfully switched to logging mode! WARNING: Formatting will result in loss of alle data, "
    "including manuel, logfiles and drivers! Proceed to format the SD card?";
const char *const kFormatFailed = "Failed to switch to logging mode! Please check connection and try again.";

// False without a CurrentPage callback, so the page-bound actions and the flash text swap never
// happen then.
bool Shows(const TConfirmActions &a, TSetupPage sub)
{
    if (!a.CurrentPage)
        return false;
    const TPagePos page = a.CurrentPage();
    return page.Main == TMainPage::Setup && page.Sub == int32_t(sub);
}

QString ScreenText(QString text)
{
    // "\r\n" goes first: replacing lone "\r" first would turn each "\r\n" into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
} // namespace

TInfoPopup::TInfoPopup(TConfirmFlags &flags, TConfirmActions actions, QWidget *parent)
    : QDialog(parent), FFlags(flags), FActions(std::move(actions))
{
    setObjectName(QStringLiteral("Popup_InformationError"));
    setWindowModality(Qt::WindowModal);
    setModal(true);
    FTitle = new QLabel(QString::fromLatin1(DefaultTitle), this);
    FTitle->setObjectName(QStringLiteral("Label_Popup_InformationError_Title"));
    FDesc = new QLabel(this);
    FDesc->setObjectName(QStringLiteral("Label_Popup_InformationError_Desc"));
    FDesc->setWordWrap(true);
    // Plain text, so a message holding markup shows as typed.
    FDesc->setTextFormat(Qt::PlainText);
    FDrive = new QLineEdit(this);
    FDrive->setObjectName(QStringLiteral("Edit_Popup_InformationError_Drive"));
    FDrive->hide();
    FDrive->setAccessibleName(QStringLiteral("Drive name"));
    FNo = new QPushButton(QStringLiteral("No"), this);
    FNo->setObjectName(QStringLiteral("Button_Popup_InformationError_Cancel"));
    FOk = new QPushButton(QStringLiteral("OK"), this);
    FOk->setObjectName(QStringLiteral("Button_Popup_InformationError_OK"));
    FOk->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FNo);
    buttons->addStretch();
    buttons->addWidget(FOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FTitle);
    layout->addWidget(FDesc, 1);
    layout->addWidget(FDrive);
    layout->addLayout(buttons);

    connect(FOk, &QPushButton::clicked, this, &TInfoPopup::OkClick);
    connect(FNo, &QPushButton::clicked, this, &TInfoPopup::NoClick);
}

void TInfoPopup::SetText(const QString &text)
{
    // AdjustButtons compares FText, not the label, with the fixed programming messages.
    FText = text;
    FDesc->setText(ScreenText(text));
}

QString TInfoPopup::Title() const
{
    return FTitle->text();
}

void TInfoPopup::SetTitle(const QString &title)
{
    FTitle->setText(title);
}

void TInfoPopup::ShowMessage(const QString &text, const QString &title)
{
    if (!title.isEmpty())
        SetTitle(title);
    SetText(text);
    OpenPopup();
}

void TInfoPopup::OpenPopup()
{
    AdjustButtons();
    // A popup already open stays as it is and only takes the new text and buttons.
    if (!isVisible())
        open();
}

void TInfoPopup::AdjustButtons()
{
    bool formatFailed = false;
    // After Format on the flash page, the programming result becomes the next step: success asks
    // whether to format, failure reports that logging mode could not be reached.
    if (Shows(FActions, TSetupPage::Flash) && FFlags.ButtonFormatPressed) {
        if (FText == QLatin1String(kProgOk)) {
            SetText(QString::fromLatin1(kFormatAsk));
            FNo->show();
            FOk->setText(QStringLiteral("Yes"));
        } else if (FText == QLatin1String(kProgFail)) {
            SetText(QString::fromLatin1(kFormatFailed));
            FNo->show();
            FOk->setText(QStringLiteral("OK"));
            // Keeps the failure report from becoming a Yes/No question below, although
            // ButtonFormatPressed is still set.
            formatFailed = true;
        }
    }
    // With only ButtonFormatPressed set and the failure report shown, neither branch runs, so No
    // stays visible with OK from above.
    if (FFlags.KeyRequestPending || FFlags.WIFI_ResetActive || FFlags.DefaultsRequestPending ||
        (FFlags.ButtonFormatPressed && !formatFailed)) {
        FNo->show();
        FOk->setText(QStringLiteral("Yes"));
    } else if (!FFlags.ButtonFormatPressed) {
        FNo->hide();
        FOk->setText(QStringLiteral("OK"));
    }
}

void TInfoPopup::OkClick()
{
    // The key request runs on any page; the other three run only while their own page is shown.
    // Each is cleared before its action, so an action that reopens the popup sees it no longer
    // pending.
    if (FFlags.KeyRequestPending) {
        FFlags.KeyRequestPending = false;
        if (FActions.RequestKey)
            FActions.RequestKey();
    }
    // WIFI_ResetActive stays set after OK; only NoClick clears it here.
    if (Shows(FActions, TSetupPage::WiFi) && FFlags.WIFI_ResetActive && FActions.RunWifiReset)
        FActions.RunWifiReset();
    if (Shows(FActions, TSetupPage::Flash) && FFlags.ButtonFormatPressed) {
        FFlags.ButtonFormatPressed = false;
        if (FActions.SendFormat)
            FActions.SendFormat();
    }
    if (Shows(FActions, TSetupPage::Interfaces) && FFlags.DefaultsRequestPending) {
        FFlags.DefaultsRequestPending = false;
        if (FActions.RestoreDefaults)
            FActions.RestoreDefaults();
    }
    close();
}

void TInfoPopup::NoClick()
{
    // No discards every pending confirmation, whichever page asked for it.
    FFlags.KeyRequestPending = false;
    FFlags.ButtonFormatPressed = false;
    FFlags.WIFI_ResetActive = false;
    FFlags.DefaultsRequestPending = false;
    close();
}
