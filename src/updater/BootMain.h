#pragma once
// The updater's window: choose an update file, wait for the bootloader, update, restart.
#include "BootFlash.h"
#include "Hid.h"
#include "MRV_Bootloader.h"
#include "Timing.h"

#include <QColor>
#include <QFuture>
#include <QMutex>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;

// USB numbers of the transponder's bootloader.
inline constexpr uint16_t BOOTLOADER_VENDOR = 0x04D8;
inline constexpr uint16_t BOOTLOADER_PRODUCT = 0x003C;

class TFormBoot : public QWidget {
    Q_OBJECT
public:
    // `timing` paces every wait and time-out of the update; tests run time faster.
    explicit TFormBoot(TTiming timing = {}, QWidget *parent = nullptr);
    ~TFormBoot() override;

    // Appends `text` and a line end to the log in `color` (Tahoma, size 11).
    static void AddColoredString(QTextEdit *log, const QString &text, const QColor &color);

    // The device-change handlers; they react to any USB device, the name is not used.
    void DeviceArrival(THid *Sender, const QString &DeviceName);
    void DeviceRemoved(THid *Sender, const QString &DeviceName);

    // Takes a file chosen in the dialog: checked first, refused with a log line when bad;
    // ignored, with a log line, while an update runs.
    void UseUpdateFile(const QString &path);

    THid &Hid() { return *FHid; }
    int FlashProgress();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    void FormShow();
    void BitBtnOpenCryptClick();
    void Button_MCH_BootLClick();
    void Button_ReadBL_verClick();
    void Button_EraseClick();
    void Button_FlashClick();
    bool Button_JumpClick();
    void RunUpdate();
    void VersionAnswered(TAnswer result, const QByteArray &answer);
    void EraseAnswered(TAnswer result);
    void FlashCompleted(const TFlashResult &result);
    void EndUpdate();
    void SetUpdating(bool updating);
    void Timer_ProgressTimer();
    // Runs `job` on the shared pool, where it is the device's only user, and runs the step it
    // returns on the user-interface thread, unless the window is closing by then.
    void StartDeviceTask(std::function<std::function<void()>()> job);
    void StopDeviceTask();
    void Log(const QString &text, const QColor &color);
    void LogEmptyLine();

    // Controls.
    QFrame *Panel_GUI = nullptr;
    QPushButton *BitBtnOpenCrypt = nullptr;
    QLabel *Label12 = nullptr;
    QLineEdit *Edit_Crypt = nullptr;
    QFrame *Panel_ProgressBar = nullptr;
    QProgressBar *ProgressBar_Flash = nullptr;
    QLabel *Image_Instruct = nullptr;
    QTextEdit *RichEdit1 = nullptr;
    QFileDialog *OpenDialog_Hex = nullptr;
    QTimer *Timer_Progress = nullptr;

    const TTiming FTiming;
    std::unique_ptr<THid> FHid;
    TBootSVOX BootSVOX;
    QStringList HexLines; // the checked lines of the chosen file; empty until one is good
    QString UpdateFileName;
    bool BootloaderFound = false;
    bool FShown = false;
    bool FUpdating = false; // from the first command to the device until the update ends or fails

    int Microchip_Idx = -1;
    THidDevice Microchip_Device;

    QMutex ProgressLock; // guards FlashProgress between the programming task and the timer
    int FFlashProgress = 0;
    int FlashLines = 0;
    bool FlashFinished = false;
    bool JumpToAppDone = false;

    QFuture<void> FDeviceTask;
    std::atomic<bool> FClosing{false}; // stops the device task between exchanges
};
