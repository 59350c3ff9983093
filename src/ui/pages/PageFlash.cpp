/*
 * Runs the internal storage page: the choice between logging on the device and drive mode, the
 * logging switch, and the format control with its progress bar. Device replies enter through
 * ShowStorage and ShowLogging, which set the widgets and keep the last reported values for
 * ShowDeviceValues. Operator changes go through LoggingChanged and ModeChanged, which write the
 * shared settings model under FStatusLock and start a save job through the page context. A format
 * runs FormatClick, then SendFormat from the popup, then repeated FormatProgressTick calls until
 * the bar is full.
 */
#include "PageFlash.h"

#include "PageContext.h"
#include "uMR_ExchangeItems.h"

#include "EventWait.h"
#include "InfoPopup.h"
#include "SetupText.h"
#include "TextColours.h"
#include "Unit_SVOX.h"
#include "uMR_NMEA_Codec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRecursiveMutex>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Real milliseconds before the first step of the logging save; the next constant is the same for
// the mode save.
constexpr int32_t kLoggingInterval = 500;
constexpr int32_t kModeInterval = 2000;
// Percent added per FormatProgressTick. From the start value 1 the bar reads 11, 21 … 91, then 100
// through the clamp, and the eleventh tick finds it full and ends the format.
constexpr int kProgressStep = 10;
// The title of the mode in use; the other keeps the page's own text colour.
const QColor kActiveTitle(0x29, 0x5A, 0xF1);

// A word-wrapped label whose text is read as Latin-1.
QLabel *Text(const char *text, QWidget *parent)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setWordWrap(true);
    return label;
}

// A Text label with an object name, used for the two mode titles that HighlightMode colours.
QLabel *Title(const char *name, const char *text, QWidget *parent)
{
    QLabel *label = Text(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TPageFlash::TPageFlash(IPageContext &host, TSVOX_Setting &settings, QRecursiveMutex &statusLock,
                       TConfirmFlags &flags, QWidget *parent)
    : QWidget(parent), FHost(host), FSettings(settings), FStatusLock(statusLock), FFlags(flags)
{
    setObjectName(QStringLiteral("Page_SetupFlash"));
    FLogTitle = Title("Label_SetupFlash_LogTitle", "Marivo uses internal storage (AIS Data Logging)", this);
    FStorageTitle = Title("Label_SetupFlash_StorageTitle", "PC uses internal storage (Read out)", this);
    FLogMode = new QRadioButton(this);
    FLogMode->setObjectName(QStringLiteral("RadioButton_SetupFlash_Log"));
    FStorageMode = new QRadioButton(this);
    FStorageMode->setObjectName(QStringLiteral("RadioButton_SetupFlash_Storage"));
    auto *modes = new QButtonGroup(this);
    modes->addButton(FLogMode);
    modes->addButton(FStorageMode);
    FLogging = new QCheckBox(this);
    FLogging->setObjectName(QStringLiteral("Switch_LoggingOn"));
    FLogActive = new QLabel(QStringLiteral("no logging"), this);
    FLogActive->setObjectName(QStringLiteral("Label_LogActive"));
    FFormat = new QPushButton(QStringLiteral("Format"), this);
    FFormat->setObjectName(QStringLiteral("Button_SetupFlash_Format"));
    FNote =
        Text("Formatting the flash memory will result in loss of all stored data, including manual!", this);
    FNote->setObjectName(QStringLiteral("Label_SetupFlash_Note"));
    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("ProgressBar_SetupFlash_Format"));
    // Hidden until SetFormatting(true), which shows it in place of the note beside the button.
    FProgress->setRange(0, 100);
    FProgress->setValue(0);
    FProgress->hide();
    FLogTitle->setBuddy(FLogMode);
    FStorageTitle->setBuddy(FStorageMode);
    FLogging->setAccessibleName(QStringLiteral("AIS Data Logging"));
    FProgress->setAccessibleName(QStringLiteral("Format progress"));

    auto *logRow = new QHBoxLayout;
    logRow->addWidget(FLogging);
    logRow->addWidget(FLogActive);
    logRow->addStretch();
    auto *grid = new QGridLayout;
    grid->addWidget(FLogMode, 0, 0);
    grid->addWidget(FLogTitle, 0, 1);
    grid->addWidget(Text("Internal storage is used by Marivo for logging GPS and AIS data. ATTENTION: It is "
                         "turned off for default!",
                         this),
                    1, 1);
    grid->addLayout(logRow, 2, 1);
    grid->addWidget(FStorageMode, 3, 0);
    grid->addWidget(FStorageTitle, 3, 1);
    grid->addWidget(
        Text("Internal storage can be accessed in Windows-Explorer or Mac-Finder as a disk drive. You "
             "can read out your log files.  Marivo stops logging, when mounted as drive.",
             this),
        4, 1);
    grid->addWidget(Text("Warning!", this), 5, 1);
    grid->addWidget(
        Text("Do not format the internal storage through Windows oder Mac! Use this app to format "
             "only!",
             this),
        6, 1);
    auto *formatRow = new QHBoxLayout;
    formatRow->addWidget(FFormat);
    formatRow->addWidget(FNote, 1);
    formatRow->addWidget(FProgress, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(formatRow);

    // Also fires on programmatic changes, as in ShowLogging; LoggingChanged drops those during the
    // initial scan, and ShowDeviceValues blocks them.
    connect(FLogging, &QCheckBox::toggled, this, &TPageFlash::LoggingChanged);
    // The drive button's change stands for both: it fires when it is checked and when it is
    // unchecked.
    connect(FStorageMode, &QRadioButton::toggled, this, &TPageFlash::ModeChanged);
    connect(FFormat, &QPushButton::clicked, this, &TPageFlash::FormatClick);
}

// An invalid QColor restores the page's own text colour. SD_MSD highlights the storage title; any
// other status highlights the log title.
void TPageFlash::HighlightMode(TNMEA_SD_STATUS status)
{
    const bool drive = status == TNMEA_SD_STATUS::SD_MSD;
    TextColours::SetTextColour(*FLogTitle, drive ? QColor() : kActiveTitle);
    TextColours::SetTextColour(*FStorageTitle, drive ? kActiveTitle : QColor());
}

void TPageFlash::ShowStorage(const TNMEA_SD_CARD &sd)
{
    // Kept for ShowDeviceValues, which puts the device's values back after the operator has
    // changed the widgets.
    FDeviceSD = sd;
    if (sd.Status == TNMEA_SD_STATUS::SD_MSD)
        FStorageMode->setChecked(true);
    else
        FLogMode->setChecked(true);
    HighlightMode(sd.Status);
    // FStatus is also written by ModeChanged, so it is set under the status lock.
    QMutexLocker lock(&FStatusLock);
    FStatus = sd.Status;
}

void TPageFlash::ShowLogging(const TNMEA_LOGGING &logging)
{
    // Checking the box can reach LoggingChanged, which does nothing during the initial scan.
    FLogging->setChecked(logging.enabled);
    FLogActive->setText(logging.enabled ? QStringLiteral("logging") : QStringLiteral("no logging"));
    FDeviceLogging = logging;
}

void TPageFlash::ShowDeviceValues()
{
    // The blockers keep the restored values from counting as operator changes, so no save starts;
    // they are released when the function returns.
    const QSignalBlocker drive(FStorageMode);
    const QSignalBlocker logging(FLogging);
    if (FDeviceSD)
        ShowStorage(*FDeviceSD);
    if (FDeviceLogging)
        ShowLogging(*FDeviceLogging);
}

void TPageFlash::EnableModeChoice(bool enabled)
{
    FLogMode->setEnabled(enabled);
    FStorageMode->setEnabled(enabled);
}

void TPageFlash::LoggingChanged(bool on)
{
    if (FHost.InitialScan())
        return;
    FHost.SetSettingsEditByUser(false);
    {
        // The inner scope releases the lock before StartSave starts the job.
        QMutexLocker lock(&FStatusLock);
        FSettings.SetLogging_On(on);
    }
    FHost.StartSave(TReqSet{TScanReq::REQ_LOG}, kLoggingInterval);
}

void TPageFlash::ModeChanged()
{
    if (FHost.InitialScan())
        return;
    QMutexLocker lock(&FStatusLock);
    // If neither button is checked, FStatus keeps its last value.
    if (FStorageMode->isChecked()) {
        FStatus = TNMEA_SD_STATUS::SD_MSD;
        FStorageModeChosen = true;
    } else if (FLogMode->isChecked()) {
        FStatus = TNMEA_SD_STATUS::SD_LOG;
    }
    // A device found in drive mode is switched back only after drive mode was chosen here
    // once; before that the buttons only show the choice.
    if (!FStorageModeChosen)
        return;
    // Example: the device reports drive mode and the operator picks logging first, so FStatus
    // becomes SD_LOG but nothing is saved. After one pick of drive mode, each change writes the
    // model and saves.
    FSettings.SetSD_Status(FStatus == TNMEA_SD_STATUS::SD_MSD ? TSVOX_SD_Status::sdDrive
                                                              : TSVOX_SD_Status::sdLogging);
    // Unlocked before StartSave, as in LoggingChanged.
    lock.unlock();
    FHost.StartSave(TReqSet{TScanReq::REQ_SD}, kModeInterval);
}

void TPageFlash::FormatClick()
{
    // A second click while formatting does nothing.
    if (FIsFormattingSDCard)
        return;
    FFlags.ButtonFormatPressed = true;
    // In drive mode the device is first switched to logging mode. Checking FLogMode turns
    // FStorageMode off, which runs ModeChanged and its save.
    if (FStorageMode->isChecked()) {
        // The save of logging mode ends with the sequencer's message, which the popup turns into
        // the format question (or the failure text).
        FLogMode->setChecked(true);
        ProcessPendingEvents();
        return;
    }
    // In logging mode the question is asked at once.
    FHost.ShowInformation(QString::fromLatin1(FlashText::FormatQuestion));
}

void TPageFlash::SendFormat()
{
    // Without an open link nothing is sent and the formatting state is not entered.
    if (!FHost.SelectedLinkOpen()) {
        // The popup closes right after its OK button's action: the message follows once it has.
        QMetaObject::invokeMethod(
            this, [this] { FHost.ShowInformation(QString::fromLatin1(FlashText::NotConnected)); },
            Qt::QueuedConnection);
        return;
    }
    const QString body = QString::fromLatin1(FlashText::FormatBody);
    // Entered before sending, so the bar shows and the window is locked as busy before the
    // sentence goes out.
    SetFormatting(true);
    FHost.SendSentence(body);
    // The connection log gets the full sentence built from the body, while SendSentence receives
    // only the body.
    FHost.AppendConnectionStatus(NMEA_BuildSentence(body));
}

void TPageFlash::SetFormatting(bool active)
{
    FIsFormattingSDCard = active;
    if (active)
        FProgress->setValue(1);
    FProgress->setVisible(active);
    FNote->setVisible(!active);
    // Navigation and the page area stay locked until SetFormatting(false).
    FHost.SetBusy(active);
}

void TPageFlash::FormatProgressTick()
{
    // The device reports no end: the format counts as done after the bar has run through.
    if (FProgress->isHidden())
        return;
    // Example: at 100 this tick ends the format and shows the done message; at 95 the next line
    // makes it min(105, 100) = 100.
    if (FProgress->value() >= FProgress->maximum()) {
        SetFormatting(false);
        FHost.ShowInformationTitled(QString::fromLatin1(FlashText::FormatDone),
                                    QString::fromLatin1(FlashText::FormatDoneTitle));
        return;
    }
    FProgress->setValue(std::min(FProgress->value() + kProgressStep, FProgress->maximum()));
}
