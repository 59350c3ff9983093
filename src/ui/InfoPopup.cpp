/*
 * Provides a window-modal information dialog that doubles as the yes/no confirmation for pending
 * setup actions. The shared TConfirmFlags say which action waits. AdjustButtons turns the dialog
 * into a question when one does, and OkClick runs each action whose flag is set and whose setup
 * page is on screen. NoClick drops all pending actions.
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

// Without a CurrentPage callback, no setup page counts as shown, so page-bound actions and the
// format prompt are skipped.
bool Shows(const TConfirmActions &a, TSetupPage sub)
{
    if (!a.CurrentPage)
        return false;
    const TPagePos page = a.CurrentPage();
    return page.Main == TMainPage::Setup && page.Sub == int32_t(sub);
}

QString ScreenText(QString text)
{
    // CR LF pairs are replaced first; replacing lone CRs first would turn each pair into two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
} // namespace

TInfoPopup::TInfoPopup(TConfirmFlags &flags, TConfirmActions actions, QWidget *parent)
    : QDialog(parent), fFlags(flags), fActions(std::move(actions))
{
    setObjectName(QStringLiteral("Popup_InformationError"));
    setWindowModality(Qt::WindowModal);
    setModal(true);
    fTitle = new QLabel(QString::fromLatin1(DefaultTitle), this);
    fTitle->setObjectName(QStringLiteral("Label_Popup_InformationError_Title"));
    fDesc = new QLabel(this);
    fDesc->setObjectName(QStringLiteral("Label_Popup_InformationError_Desc"));
    fDesc->setWordWrap(true);
    fDesc->setTextFormat(Qt::PlainText);
    fDrive = new QLineEdit(this);
    fDrive->setObjectName(QStringLiteral("Edit_Popup_InformationError_Drive"));
    fDrive->hide();
    fNo = new QPushButton(QStringLiteral("No"), this);
    fNo->setObjectName(QStringLiteral("Button_Popup_InformationError_Cancel"));
    fOk = new QPushButton(QStringLiteral("OK"), this);
    fOk->setObjectName(QStringLiteral("Button_Popup_InformationError_OK"));
    fOk->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(fNo);
    buttons->addStretch();
    buttons->addWidget(fOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fTitle);
    layout->addWidget(fDesc, 1);
    layout->addWidget(fDrive);
    layout->addLayout(buttons);

    connect(fOk, &QPushButton::clicked, this, &TInfoPopup::OkClick);
    connect(fNo, &QPushButton::clicked, this, &TInfoPopup::NoClick);
}

void TInfoPopup::SetText(const QString &text)
{
    // The raw text is kept for AdjustButtons, which compares it with the programming result
    // strings.
    fText = text;
    fDesc->setText(ScreenText(text));
}

QString TInfoPopup::Title() const
{
    return fTitle->text();
}

void TInfoPopup::SetTitle(const QString &title)
{
    fTitle->setText(title);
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
    // A second message while the dialog is up only replaces its text and buttons.
    if (!isVisible())
        open();
}

void TInfoPopup::AdjustButtons()
{
    bool formatFailed = false;
    // After a format request on the Flash page, the programming result is replaced by the next
    // step: success becomes the format question, and failure becomes the failure notice.
    if (Shows(fActions, TSetupPage::Flash) && fFlags.ButtonFormatPressed) {
        if (fText == QLatin1String(kProgOk)) {
            SetText(QString::fromLatin1(kFormatAsk));
            fNo->show();
            fOk->setText(QStringLiteral("Yes"));
        } else if (fText == QLatin1String(kProgFail)) {
            SetText(QString::fromLatin1(kFormatFailed));
            fNo->show();
            fOk->setText(QStringLiteral("OK"));
            formatFailed = true;
        }
    }
    // When only the format has failed, neither branch runs, so No stays shown beside an OK button.
    if (fFlags.KeyRequestPending || fFlags.WIFI_ResetActive || fFlags.DefaultsRequestPending ||
        (fFlags.ButtonFormatPressed && !formatFailed)) {
        fNo->show();
        fOk->setText(QStringLiteral("Yes"));
    } else if (!fFlags.ButtonFormatPressed) {
        fNo->hide();
        fOk->setText(QStringLiteral("OK"));
    }
}

void TInfoPopup::OkClick()
{
    if (fFlags.KeyRequestPending) {
        // The key request needs no particular page; its flag is cleared before the request is
        // made.
        fFlags.KeyRequestPending = false;
        if (fActions.RequestKey)
            fActions.RequestKey();
    }
    // OkClick leaves the WiFi reset flag set.
    if (Shows(fActions, TSetupPage::WiFi) && fFlags.WIFI_ResetActive && fActions.RunWifiReset)
        fActions.RunWifiReset();
    if (Shows(fActions, TSetupPage::Flash) && fFlags.ButtonFormatPressed) {
        fFlags.ButtonFormatPressed = false;
        if (fActions.SendFormat)
            fActions.SendFormat();
    }
    if (Shows(fActions, TSetupPage::Interfaces) && fFlags.DefaultsRequestPending) {
        fFlags.DefaultsRequestPending = false;
        if (fActions.RestoreDefaults)
            fActions.RestoreDefaults();
    }
    close();
}

void TInfoPopup::NoClick()
{
    // Refusing drops every pending action, whichever one the dialog was asking about.
    fFlags.KeyRequestPending = false;
    fFlags.ButtonFormatPressed = false;
    fFlags.WIFI_ResetActive = false;
    fFlags.DefaultsRequestPending = false;
    close();
}
