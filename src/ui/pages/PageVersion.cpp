/*
 * The version popup shows the device's version reply and production date and also holds the
 * factory-reset view: a key read from the device, a PIN typed by the operator, and help text.
 * OpenInfo starts on the version view, and the Factory Reset button swaps it for the reset view
 * and help. Get Key reads a key, or asks the host first when one is already shown; Execute Reset
 * checks key and PIN, stores both in the settings model under the status lock, closes the popup
 * and emits FactoryResetRequested. FW-Update emits a request to release the USB port, then starts
 * the updater from its folder.
 */
#include "PageVersion.h"

#include "PageContext.h"
#include "TextColours.h"
#include "Unit_SVOX.h"
#include "UpdaterLaunch.h"
#include "VersionTexts.h"
#include "uMR_ExchangeItems.h"
#include "uMR_ExchangeTiming.h"
#include "uMR_NMEA_Codec.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QVBoxLayout>

namespace {
QPushButton *MakeButton(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel *MakeValue(const char *name, QWidget *parent)
{
    // Every value shows the not-read text until a reply sets it, and can be selected with the
    // mouse for copying.
    auto *l = new QLabel(QString::fromLatin1(VersionText::NotRead), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Joined into one text for FHelp, one line per entry; the empty entry gives a blank line.
const char *const kHelpLines[] = {
    "Help on Factory-Reset:",
    "",
    "To do a Factory-Reset you must be authorized to do that.",
    "Please click on \"Get Key\" to obtain your one-time key.",
    "Send this key by e-mail to support@marivo.example and name your device's serial number.",
    "Marivo support will send you the one-time PIN to enter here before pressing \"Execute Reset\".",
    "The Programming-Tool will disconnnect afterwards. ",
    "You can connect again, once the Marivo is done rebooting.",
    "ATTENTION: After e-mailing, do NOT press \"Get Key\" again. This makes the PIN invalid!",
};
} // namespace

TPopupVerInfo::TPopupVerInfo(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                             const QString &updaterFolder, QWidget *parent)
    : QDialog(parent), FHost(host), FSettings(settings), FStatusLock(statusLock),
      FUpdaterFolder(updaterFolder)
{
    setObjectName(QStringLiteral("Popup_Ver_Info"));
    setWindowTitle(QString::fromLatin1(Title));
    BuildVersionView();
    BuildResetView();

    FOnReset = new QWidget(this);
    FOnReset->setObjectName(QStringLiteral("Layout_Info_OnReset"));
    auto *onReset = new QHBoxLayout(FOnReset);
    onReset->setContentsMargins(0, 0, 0, 0);
    auto *resetButton = MakeButton("Button_InfoOnReset", "Factory Reset", FOnReset);
    onReset->addWidget(resetButton);
    // Hidden until OpenInfo is called for a connected device or ShowResetButton runs.
    FOnReset->hide();

    auto *about = MakeButton("Button_Info_About", "About", this);
    auto *update = MakeButton("Button_Info_Update", "FW-Update", this);
    auto *ok = MakeButton("Button_Info_OK", "OK", this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FOnReset);
    buttons->addStretch();
    buttons->addWidget(about);
    buttons->addWidget(update);
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FVerData);
    layout->addWidget(FResetView);
    layout->addWidget(FHelp);
    layout->addLayout(buttons);

    connect(resetButton, &QPushButton::clicked, this, &TPopupVerInfo::Button_InfoOnResetClick);
    connect(update, &QPushButton::clicked, this, &TPopupVerInfo::Button_Info_UpdateClick);
    connect(ok, &QPushButton::clicked, this, &TPopupVerInfo::Button_Info_OKClick);
    connect(about, &QPushButton::clicked, this, &TPopupVerInfo::AboutClicked);
}

void TPopupVerInfo::BuildVersionView()
{
    FVerData = new QWidget(this);
    FVerData->setObjectName(QStringLiteral("Layout_Info_VerData"));
    auto *form = new QFormLayout(FVerData);
    FFw = MakeValue("Label_Info_FW_Value", FVerData);
    TextColours::SetTextColour(*FFw, Qt::red);
    FHw = MakeValue("Label_Info_HW_Value", FVerData);
    FMfd = MakeValue("Label_Info_MFD_Value", FVerData);
    FModel = MakeValue("Label_Info_Model_Value", FVerData);
    FSerial = MakeValue("Label_Info_SN_Value", FVerData);
    form->addRow(QStringLiteral("Firmware Version:"), FFw);
    form->addRow(QStringLiteral("Hardware Version:"), FHw);
    // The production date row has no caption.
    form->addRow(QString(), FMfd);
    form->addRow(QStringLiteral("Device Model:"), FModel);
    form->addRow(QStringLiteral("Serial Number:"), FSerial);
}

void TPopupVerInfo::BuildResetView()
{
    FResetView = new QWidget(this);
    FResetView->setObjectName(QStringLiteral("Layout_Factory_Reset"));
    auto *form = new QFormLayout(FResetView);
    FKey = new QLineEdit(FResetView);
    FKey->setObjectName(QStringLiteral("Edit_Info_Key"));
    // Read-only until showEvent finds the field empty.
    FKey->setReadOnly(true);
    // A key is 16 characters; anything far longer was not the device's.
    FKey->setMaxLength(64);
    FPin = new QLineEdit(FResetView);
    FPin->setObjectName(QStringLiteral("Edit_Info_Pin"));
    // The PIN field accepts at most PinChars characters.
    FPin->setMaxLength(VersionText::PinChars);
    auto *getKey = MakeButton("Button_Info_GetKey", "Get Key", FResetView);
    auto *execute = MakeButton("Button_Info_FactoryReset", "Execute Reset", FResetView);
    form->addRow(QStringLiteral("Key:"), FKey);
    form->addRow(QStringLiteral("PIN:"), FPin);
    auto *row = new QHBoxLayout;
    row->addWidget(getKey);
    row->addWidget(execute);
    form->addRow(row);
    FResetView->hide();

    FHelp = new QPlainTextEdit(this);
    FHelp->setObjectName(QStringLiteral("Memo_Info_FactoryReset"));
    FHelp->setReadOnly(true);
    // White text, on the dark ground that makes it readable in any palette.
    FHelp->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background-color: #26384A; }"));
    QStringList lines;
    for (const char *line : kHelpLines)
        lines << QString::fromUtf8(line);
    FHelp->setPlainText(lines.join(QLatin1Char('\n')));
    // All of the help at once, the warning at its end too: wide enough for its shorter lines,
    // high enough for the longer ones wrapped.
    const QFontMetrics metrics = FHelp->fontMetrics();
    FHelp->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('x')) * 64, metrics.lineSpacing() * 15);
    FHelp->hide();

    connect(getKey, &QPushButton::clicked, this, &TPopupVerInfo::Button_Info_GetKeyClick);
    connect(execute, &QPushButton::clicked, this, &TPopupVerInfo::Button_Info_FactoryResetClick);
}

void TPopupVerInfo::OpenInfo(bool connected)
{
    // Every open starts on the version view, whatever view the popup was closed on.
    FHelp->hide();
    FResetView->hide();
    FVerData->show();
    if (connected)
        FOnReset->show();
    // open() shows the dialog window-modal and returns at once.
    open();
}

void TPopupVerInfo::ShowResetButton()
{
    FResetView->hide();
    FOnReset->show();
}

void TPopupVerInfo::showEvent(QShowEvent *event)
{
    // A factory reset left the popup transparent when it closed it.
    setWindowOpacity(1.0);
    // A complete key is not typed over by accident; an empty field takes one by hand.
    if (FKey->text().size() == VersionText::KeyChars)
        FKey->setReadOnly(true);
    else if (FKey->text().isEmpty())
        FKey->setReadOnly(false);
    // A key of any other non-empty length keeps its field's current read-only state; the base
    // handler runs after that.
    QDialog::showEvent(event);
}

void TPopupVerInfo::ShowVersion(const TNMEA_VER &ver)
{
    FModel->setText(ver.PartNo);
    FHw->setText(ver.HWver);
    FFw->setText(ver.SWver);
    // The serial is formatted once and used both for the label and for the WiFi defaults.
    const QString serial = SerialText(ver.SerNo);
    FSerial->setText(serial);
    // Emitted on every version reply: the network name is the prefix followed by the serial, and
    // the password is derived from the serial.
    emit WifiDefaultsChanged(QString::fromLatin1(VersionText::NetworkPrefix) + serial,
                             DefaultWifiPassword(serial));
}

void TPopupVerInfo::ShowProductionDate(const TNMEA_PRODDATE &date)
{
    // The raw time is kept for the clipboard; the label shows it formatted and the tooltip shows
    // it raw.
    FProductionDate = date.UNIX_Time;
    FMfd->setText(ProductionDateText(date.UNIX_Time));
    FMfd->setToolTip(date.UNIX_Time);
}

void TPopupVerInfo::ShowKey(const TNMEA_KEY &key)
{
    // The settings model took the key (with no PIN) when the reply was decoded.
    FKey->setText(key.sValue);
}

QString TPopupVerInfo::KeyText() const
{
    return FKey->text();
}

void TPopupVerInfo::SetKeyText(const QString &key)
{
    FKey->setText(key);
}

void TPopupVerInfo::Button_InfoOnResetClick()
{
    FOnReset->hide();
    FVerData->hide();
    FResetView->show();
    FHelp->show();
}

void TPopupVerInfo::Button_Info_GetKeyClick()
{
    // With a key already shown, a new request would make its PIN invalid, so the host asks first;
    // only an empty field reads a key at once.
    if (!FKey->text().isEmpty())
        FHost.Ask(TPageQuestion::NewKey, QString::fromLatin1(VersionText::AskNewKey));
    else
        FHost.StartRead(ReqSets::Key, ExchangeInterval::KeyRequest);
}

void TPopupVerInfo::Button_Info_FactoryResetClick()
{
    const QString key = FKey->text();
    const QString pin = FPin->text();
    // Input checks come first and the PIN check second; either failure informs the operator and
    // changes nothing.
    if (const QString problem = ResetInputProblem(key, pin); !problem.isEmpty()) {
        FHost.ShowInformation(problem);
        return;
    }
    if (!VerifyResetPIN(key, pin)) {
        FHost.ShowInformation(QString::fromLatin1(VersionText::PinIncorrect));
        return;
    }
    {
        QMutexLocker lock(&FStatusLock);
        // Key and PIN reach the settings model only after both checks have passed.
        FSettings.SetKey(TSVOX_KEY{key, pin});
    }
    // Both fields are emptied, so on the next open showEvent makes the key field editable.
    FKey->clear();
    FPin->clear();
    setWindowOpacity(0.0);
    close();
    // Emitted only after the popup has closed.
    emit FactoryResetRequested();
}

void TPopupVerInfo::Button_Info_UpdateClick()
{
    // The port release is requested before the updater starts, whether or not it then starts.
    emit UsbPortReleaseRequested();
    // An empty text from Start means it started; any other text is shown to the operator.
    if (const QString problem = UpdaterLaunch::Start(FUpdaterFolder); !problem.isEmpty())
        FHost.ShowInformation(problem);
}

void TPopupVerInfo::Button_Info_OKClick()
{
    // OK copies the raw production time to the clipboard, when one is available, before closing.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(FProductionDate);
    close();
}
