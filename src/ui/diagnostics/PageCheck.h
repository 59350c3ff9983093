#pragma once
// The "Check" tab of the Diagnostics page: the installation check. Start watches the device's
// own transmissions, status and GNSS reports (at most 7 minutes, until every check has its
// verdict), with a progress bar and the time left; Cancel ends the watch. Each check shows its
// verdict and, when it failed, what to do. "Save report" writes the owner's report as PDF and
// HTML. The watch runs on timers: the window stays usable meanwhile.
#include "CheckRun.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TLineTap;
class TSVOX_Setting;
struct TTappedLine;

class TPageCheck : public QWidget {
    Q_OBJECT
public:
    explicit TPageCheck(QWidget *parent = nullptr);

    // The lines received on the device's links (the check compares with the configuration the
    // device reported in its replies, and with `settings` for what it did not report); the
    // check's intervals and time run by `timing` (faster in tests).
    void Watch(const TLineTap &tap, const TSVOX_Setting &settings, TTiming timing);

    const TCheckRun *Run() const { return FRun; }
    // The connection to the device ended: see TCheckRun::LinkEnded.
    void LinkEnded();
    // Writes the report of the last watch to `pdfPath` and, beside it, the same with ".html";
    // false with the reason shown on the tab.
    bool SaveReport(const QString &pdfPath);

private:
    struct TRow {
        QLabel *Verdict;
        QLabel *Text;
    };
    QWidget *BuildReportBox();
    void AddLine(const TTappedLine &line);
    void StartClick();
    void SaveReportClick();
    // Buttons, progress, time left and every check's row from the run.
    void ShowRun();

    const TSVOX_Setting *FSettings = nullptr;
    TCheckRun *FRun = nullptr;
    QPushButton *FStart;
    QPushButton *FCancel;
    QProgressBar *FProgress;
    QLabel *FTimeLeft;
    QLabel *FState;
    std::array<TRow, CheckCount> FRows{};
    QLineEdit *FInstaller;
    QLineEdit *FVessel;
    QComboBox *FPaper;
    QPushButton *FSave;
    QLabel *FSaved;
};
