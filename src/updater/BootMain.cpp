/*
 * Drives a firmware update as a chain of steps. A file is chosen and checked, and any device
 * arrival then starts a search that opens the bootloader by its USB numbers. Reading the version,
 * erasing and programming each run as a job on the shared thread pool through StartDeviceTask, and
 * the step each job returns continues the chain on the user-interface thread. FUpdating refuses
 * new files and new arrivals while the chain runs, and EndUpdate closes the device after a failure
 * so the next arrival can start again. The programming task publishes its progress under
 * ProgressLock, and a periodic timer draws the bar, sends the start command once programming has
 * finished, and then asks the operator to close.
 */
#include "BootMain.h"

#include "MRV_HexFile.h"
#include "UpdateTiming.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QColor LogBlue(0, 0, 255);
const QColor LogRed(255, 0, 0);

// The SVG is drawn at its own default size onto a transparent pixmap, so the label shows it
// unscaled with the window background behind it.
QPixmap InstructionPicture()
{
    QSvgRenderer renderer(QStringLiteral(":/updater/instruct.svg"));
    QPixmap pixmap(renderer.defaultSize());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

} // namespace

// The picture lives in the static library's resources, which the linker keeps only when used.
static void InitUpdaterResources()
{
    Q_INIT_RESOURCE(updater);
}

// FHid gets the same timing, so its device polling runs at the same pace. The THid constructor
// loads and initialises the HID library and throws EHidError when that fails, so the window is
// never built without it.
TFormBoot::TFormBoot(TTiming timing, QWidget *parent)
    : QWidget(parent), FTiming(timing), FHid(std::make_unique<THid>(timing))
{
    InitUpdaterResources();
    setWindowTitle(QStringLiteral("Marivo Firmware Update"));
    CreateControls();
    Timer_Progress = new QTimer(this);
    Timer_Progress->setObjectName(QStringLiteral("Timer_Progress"));
    connect(Timer_Progress, &QTimer::timeout, this, &TFormBoot::Timer_ProgressTimer);
    // The timer runs from construction on and is stopped only once the start command has been sent
    // to the device.
    Timer_Progress->start(FTiming.Interval(UpdateInterval::ProgressTick));
}

TFormBoot::~TFormBoot()
{
    // The order matters here. The pool task is stopped first so nothing uses FHid from another
    // thread. Clearing both handlers then ends the device watch, so no arrival reaches a
    // half-destroyed window. Only after that is the device closed.
    StopDeviceTask();
    FHid->SetOnDeviceArrival(nullptr);
    FHid->SetOnDeviceRemoved(nullptr);
    FHid->Close();
}

// The upper frame holds the file column and the progress panel side by side in widths 3:2. Below
// it the instruction picture sits next to the log, which takes the spare height.
void TFormBoot::CreateControls()
{
    Panel_GUI = new QFrame(this);
    Panel_GUI->setObjectName(QStringLiteral("Panel_GUI"));
    Panel_GUI->setFrameShape(QFrame::StyledPanel);

    BitBtnOpenCrypt = new QPushButton(QStringLiteral("Open update file"), Panel_GUI);
    BitBtnOpenCrypt->setObjectName(QStringLiteral("BitBtnOpenCrypt"));
    BitBtnOpenCrypt->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    BitBtnOpenCrypt->setIconSize(QSize(32, 32));
    BitBtnOpenCrypt->setMinimumHeight(56);
    connect(BitBtnOpenCrypt, &QPushButton::clicked, this, &TFormBoot::BitBtnOpenCryptClick);

    Label12 = new QLabel(QStringLiteral("Update Firmware Version:"), Panel_GUI);
    Label12->setObjectName(QStringLiteral("Label12"));
    Edit_Crypt = new QLineEdit(Panel_GUI);
    Edit_Crypt->setObjectName(QStringLiteral("Edit_Crypt"));
    Edit_Crypt->setReadOnly(true);

    Panel_ProgressBar = new QFrame(Panel_GUI);
    Panel_ProgressBar->setObjectName(QStringLiteral("Panel_ProgressBar"));
    ProgressBar_Flash = new QProgressBar(Panel_ProgressBar);
    ProgressBar_Flash->setObjectName(QStringLiteral("ProgressBar_Flash"));
    ProgressBar_Flash->setRange(0, 100);
    ProgressBar_Flash->setValue(0);
    auto *progressLayout = new QVBoxLayout(Panel_ProgressBar);
    progressLayout->addWidget(ProgressBar_Flash);

    auto *fileColumn = new QVBoxLayout;
    fileColumn->addWidget(BitBtnOpenCrypt);
    fileColumn->addWidget(Label12);
    fileColumn->addWidget(Edit_Crypt);
    auto *panelLayout = new QHBoxLayout(Panel_GUI);
    panelLayout->addLayout(fileColumn, 3);
    panelLayout->addWidget(Panel_ProgressBar, 2);

    Image_Instruct = new QLabel(this);
    Image_Instruct->setObjectName(QStringLiteral("Image_Instruct"));
    Image_Instruct->setPixmap(InstructionPicture());
    Image_Instruct->setAlignment(Qt::AlignTop);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *lower = new QHBoxLayout;
    lower->addWidget(Image_Instruct);
    lower->addWidget(RichEdit1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel_GUI);
    layout->addLayout(lower, 1);

    OpenDialog_Hex = new QFileDialog(this);
    OpenDialog_Hex->setObjectName(QStringLiteral("OpenDialog_Hex"));
    OpenDialog_Hex->setNameFilter(QStringLiteral("Hex-File (*.hex)"));
    OpenDialog_Hex->setFileMode(QFileDialog::ExistingFile);
    OpenDialog_Hex->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog_Hex->setWindowModality(Qt::WindowModal);
    // The dialog is opened without blocking through open(), so the chosen file only arrives
    // through fileSelected.
    connect(OpenDialog_Hex, &QFileDialog::fileSelected, this, &TFormBoot::UseUpdateFile);
}

void TFormBoot::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FShown makes FormShow run on the first show only, so hiding and showing the window again
    // keeps the log and the chosen file.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TFormBoot::FormShow()
{
    // The device handlers are installed here rather than in the constructor, so the device watch
    // starts and arrivals are handled only once the window is visible.
    FHid->SetOnDeviceArrival([this](THid *sender, const QString &name) { DeviceArrival(sender, name); });
    FHid->SetOnDeviceRemoved([this](THid *sender, const QString &name) { DeviceRemoved(sender, name); });
    RichEdit1->clear();
    Image_Instruct->hide();
    Panel_ProgressBar->hide();
    Edit_Crypt->clear();
    {
        QMutexLocker locker(&ProgressLock);
        FFlashProgress = 0;
    }
    FlashLines = 0;
    FlashFinished = false;
    JumpToAppDone = false;

    const QScreen *screen = QGuiApplication::primaryScreen();
    // scale is the logical DPI as a percent of 96. For example, 120 dpi gives 125, which lies in
    // the middle band 112..134 and picks 800x600. Without a primary screen 100 is taken, which
    // picks 660x520.
    const int scale = screen ? qRound(screen->logicalDotsPerInch() * 100.0 / 96.0) : 100;
    if (scale < 112)
        resize(660, 520);
    else if (scale > 134)
        resize(960, 720);
    else
        resize(800, 600);
}

void TFormBoot::closeEvent(QCloseEvent *event)
{
    // The device task uses the device: it must end before the device can be closed.
    StopDeviceTask();
    QWidget::closeEvent(event);
}

void TFormBoot::StartDeviceTask(std::function<std::function<void()>()> job)
{
    // Only the last future is kept, and StopDeviceTask waits only for it. The chain starts each
    // new task from the previous task's step, after that task's job has already returned, so at
    // most one job uses the device at a time.
    FDeviceTask = QtConcurrent::run(QThreadPool::globalInstance(), [this, job = std::move(job)] {
        const std::function<void()> step = job();
        // The step is queued to this object, so it runs on the user-interface thread after the
        // pool job has ended. FClosing is checked when the step runs, not when it is posted.
        QMetaObject::invokeMethod(
            this,
            [this, step] {
                if (!FClosing.load())
                    step();
            },
            Qt::QueuedConnection);
    });
}

void TFormBoot::StopDeviceTask()
{
    // FClosing is set before waiting. AwaitAnswer checks it between reads, so a running exchange
    // ends within about one answer window instead of its full limit. Waiting on a future that was
    // never started returns at once.
    FClosing.store(true);
    FDeviceTask.waitForFinished();
}

int TFormBoot::FlashProgress()
{
    QMutexLocker locker(&ProgressLock);
    return FFlashProgress;
}

void TFormBoot::AddColoredString(QTextEdit *log, const QString &text, const QColor &color)
{
    // Moving to the end first appends the text even after the user clicked inside the log. The
    // former colour is restored after the insert, so plain inserts such as LogEmptyLine do not
    // inherit this colour.
    log->moveCursor(QTextCursor::End);
    const QTextCharFormat previous = log->currentCharFormat();
    QTextCharFormat format = previous;
    format.setForeground(color);
    format.setFontPointSize(11);
    format.setFontFamilies({QStringLiteral("Tahoma")});
    log->setCurrentCharFormat(format);
    log->insertPlainText(text + u'\n');
    format.setForeground(previous.foreground());
    log->setCurrentCharFormat(format);
    log->ensureCursorVisible();
}

void TFormBoot::Log(const QString &text, const QColor &color)
{
    AddColoredString(RichEdit1, text, color);
}

void TFormBoot::LogEmptyLine()
{
    RichEdit1->moveCursor(QTextCursor::End);
    RichEdit1->insertPlainText(QStringLiteral("\n"));
}

void TFormBoot::BitBtnOpenCryptClick()
{
    OpenDialog_Hex->open();
}

void TFormBoot::UseUpdateFile(const QString &path)
{
    // A dialog opened before the bootloader arrived can still deliver a file.
    if (FUpdating) {
        LogEmptyLine();
        Log(QStringLiteral("The update in progress goes on with %1; %2 is not used.")
                .arg(UpdateFileName, path),
            LogRed);
        return;
    }
    // An empty Error means the file was accepted, and its Lines are the checked records.
    const THexFileCheck check = LoadHexFile(path);
    if (!check.Error.isEmpty()) {
        // A refused file replaces any earlier choice: nothing is updated until a good one is chosen.
        HexLines.clear();
        UpdateFileName.clear();
        Edit_Crypt->clear();
        Image_Instruct->hide();
        LogEmptyLine();
        Log(QStringLiteral("The update file %1 is refused. %2").arg(path, check.Error), LogRed);
        return;
    }
    // The new choice replaces any earlier one. The flash task later takes its own copy of
    // HexLines.
    HexLines = check.Lines;
    UpdateFileName = path;
    Edit_Crypt->setText(path);
    Image_Instruct->show();
    Log(QStringLiteral(
            "Please unplug the USB-cable from Marivo, then connect the cable again. The 12/24 V supply "
            "voltage must be switched off during update. The update process starts automatically!"),
        LogBlue);
}

void TFormBoot::DeviceArrival(THid *, const QString &)
{
    // After the start command the device leaves its bootloader and comes back as the application.
    // JumpToAppDone silences those events so they neither log nor start another search.
    if (JumpToAppDone)
        return;
    LogEmptyLine();
    Log(QStringLiteral("Device arrival."), LogBlue);
    // The bootloader being updated is open already; another one waits for its turn.
    if (FUpdating)
        return;
    // The flag is cleared before and after the search, so it only ever tells whether this
    // arrival's search opened a bootloader.
    BootloaderFound = false;
    // Any USB arrival triggers the search. When a bootloader is found, Button_MCH_BootLClick
    // leaves FHid open on it in blocking mode.
    Button_MCH_BootLClick();
    if (BootloaderFound && FHid->Active())
        RunUpdate();
    BootloaderFound = false;
}

void TFormBoot::DeviceRemoved(THid *, const QString &)
{
    if (JumpToAppDone)
        return;
    LogEmptyLine();
    Log(QStringLiteral("Device removed."), LogBlue);
}

void TFormBoot::Button_MCH_BootLClick()
{
    // Vendor and product 0 list every HID device, so the matching is done in the loop below.
    const THidDevices devices = FHid->Enumerate(0, 0);
    for (int i = 0; i < devices.size(); ++i) {
        const THidDevice &dev = devices[i];
        if (dev.Vendor != BOOTLOADER_VENDOR || dev.Product != BOOTLOADER_PRODUCT)
            continue;
        Microchip_Idx = i;
        Microchip_Device = dev;
        try {
            // A second bootloader, or the one being updated, fails here: a device is already open.
            FHid->Open(dev.Vendor, dev.Product, dev.SerialNumber);
        } catch (const EHidError &) {
            continue;
        }
        try {
            FHid->SetBlockingMode(true);
            BootloaderFound = true;
        } catch (const EHidError &) {
            // Left open, the device would block every later search until the program ends.
            FHid->Close();
        }
    }
}

void TFormBoot::RunUpdate()
{
    // The device was opened by the search. It is closed here so that the next arrival can open it
    // again.
    if (HexLines.isEmpty()) {
        // Erasing without a file to program would leave the device without firmware.
        FHid->Close();
        Log(QStringLiteral(
                "No valid update file has been chosen. Please open the update file first, then connect "
                "Marivo again. Nothing was erased."),
            LogRed);
        return;
    }
    // FUpdating is set before the first device task, so arrivals and file choices during the chain
    // are refused from this point on.
    SetUpdating(true);
    Log(QStringLiteral("Waiting for the bootloader..."), LogBlue);
    Button_ReadBL_verClick();
}

void TFormBoot::SetUpdating(bool updating)
{
    FUpdating = updating;
    BitBtnOpenCrypt->setEnabled(!updating);
}

// After a failure: closing the device lets the next arrival start again.
void TFormBoot::EndUpdate()
{
    FHid->Close();
    SetUpdating(false);
}

void TFormBoot::Button_ReadBL_verClick()
{
    StartDeviceTask([this]() -> std::function<void()> {
        // This waits the settle interval on the pool thread, so the window stays responsive while
        // the version request is held back.
        FTiming.Block(UpdateInterval::SettleWait);
        QByteArray answer;
        const TAnswer result =
            ExchangeFrame(*FHid, FTiming, TBootSVOX::GetVersionCmd(),
                          FTiming.Interval(UpdateInterval::DeviceAnswer), FClosing, &answer);
        // The answer is captured by value, because the job's locals are gone by the time the step
        // runs on the user-interface thread.
        return [this, result, answer] { VersionAnswered(result, answer); };
    });
}

void TFormBoot::VersionAnswered(TAnswer result, const QByteArray &answer)
{
    if (result != TAnswer::anAnswered) {
        EndUpdate();
        Log(QStringLiteral(
                "The bootloader version cannot be read: %1. Nothing was erased. Please connect Marivo "
                "again.")
                .arg(AnswerFaultText(result)),
            LogRed);
        return;
    }
    BootSVOX.EvalVersionResponse(answer);
    Log(BootSVOX.Version(), LogBlue);
    // Erasing starts only after a version answer has arrived, so a device that stays silent is
    // never erased.
    Button_EraseClick();
}

void TFormBoot::Button_EraseClick()
{
    const int limitMs = FTiming.Interval(UpdateInterval::DeviceAnswer);
    // The seconds are rounded up. For example, a limit of 1500 ms gives (1500 + 999) / 1000 = 2 s.
    Log(QStringLiteral("Erasing, this may take %1 s").arg((limitMs + 999) / 1000), LogBlue);
    StartDeviceTask([this, limitMs]() -> std::function<void()> {
        const TAnswer result = ExchangeFrame(*FHid, FTiming, TBootSVOX::GetEraseCmd(), limitMs, FClosing);
        return [this, result] { EraseAnswered(result); };
    });
}

void TFormBoot::EraseAnswered(TAnswer result)
{
    if (result != TAnswer::anAnswered) {
        EndUpdate();
        Log(QStringLiteral("Erasing failed: %1. The update was not started. Please connect Marivo again.")
                .arg(AnswerFaultText(result)),
            LogRed);
        return;
    }
    Button_FlashClick();
    Panel_ProgressBar->show();
    LogEmptyLine();
    Log(QStringLiteral("Erased. Updating..."), LogBlue);
    LogEmptyLine();
    Log(QStringLiteral("WARNING: Do NOT unplug Marivo or interrupt update during progress!"), LogRed);
}

void TFormBoot::Button_FlashClick()
{
    ProgressBar_Flash->setValue(0);
    {
        QMutexLocker locker(&ProgressLock);
        FFlashProgress = 0;
    }
    // FlashLines is fixed here from the chosen file. Both the completion check and the progress
    // percentage divide by it.
    FlashLines = int(HexLines.size());
    FlashFinished = false;
    JumpToAppDone = false;
    // The task gets its own copy of the lines, so it never reads HexLines while the user-interface
    // thread could change it.
    StartDeviceTask([this, lines = HexLines]() -> std::function<void()> {
        const TFlashResult result = FlashRun(
            *FHid, FTiming, lines,
            [this](int sent) {
                QMutexLocker locker(&ProgressLock);
                // publish runs on the pool thread, hence the lock. The timer reads the same value
                // from the user-interface thread.
                FFlashProgress = sent;
            },
            FClosing);
        return [this, result] { FlashCompleted(result); };
    });
}

void TFormBoot::FlashCompleted(const TFlashResult &result)
{
    // FlashRun hands LinesSent to publish last of all, so the progress equals FlashLines only when
    // every line was acknowledged.
    if (result.Fault.isEmpty() && FlashProgress() == FlashLines) {
        LogEmptyLine();
        Log(QStringLiteral("Update finished."), LogBlue);
        ProgressBar_Flash->setValue(100);
        // The start command is not sent here. The next timer tick picks up FlashFinished and sends
        // it.
        FlashFinished = true;
        return;
    }
    EndUpdate();
    LogEmptyLine();
    Log(QStringLiteral(
            "Update failed at line %1 of %2: %3. The firmware is incomplete; please connect Marivo again "
            "to repeat the update.")
            .arg(result.LinesSent + 1)
            .arg(FlashLines)
            .arg(result.Fault),
        LogRed);
}

// True when the device took the frame. No answer is waited for: the device leaves its bootloader.
bool TFormBoot::Button_JumpClick()
{
    const QByteArray frame = TBootSVOX::GetJumpAppCmd();
    try {
        // The raw Write returns -1 on a failed write without throwing. It throws only when the
        // device is no longer open.
        return FHid->Write(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size())) >= 0;
    } catch (const EHidError &) {
        return false;
    }
}

void TFormBoot::Timer_ProgressTimer()
{
    QMutexLocker locker(&ProgressLock);
    // The product is taken in 64 bits so sent * 100 cannot overflow an int. For example, 350 of
    // 1000 lines gives 35.
    if (FlashLines > 0)
        ProgressBar_Flash->setValue(int(qint64(FFlashProgress) * 100 / FlashLines));
    // JumpToAppDone is checked before FlashFinished, so the box opens on the tick after the start
    // command was sent. Stopping the timer keeps the box from opening twice.
    if (JumpToAppDone) {
        Timer_Progress->stop();
        auto *box = new QMessageBox(
            QMessageBox::Information, QStringLiteral("Confimation"),
            QStringLiteral("Update finished.\r\nMarivo will start after 10 seconds!\r\n\nExit Program!"),
            QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("MessageBox_Confimation"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        // The device and the window are closed only after the operator dismisses the box.
        connect(box, &QMessageBox::finished, this, [this] {
            FHid->Close();
            close();
        });
        box->open();
    } else if (FlashFinished) {
        // The flag is cleared before the attempt, so a failed start command is reported only once.
        FlashFinished = false;
        if (Button_JumpClick()) {
            JumpToAppDone = true;
            return;
        }
        // The device never got the start command; plugged in again, it is updated again.
        EndUpdate();
        LogEmptyLine();
        Log(QStringLiteral(
                "Marivo was disconnected before it could be told to start the new firmware. Please "
                "connect Marivo again to repeat the update."),
            LogRed);
    }
}
