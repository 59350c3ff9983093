/*
 * Builds the installation-check tab and keeps it in step with a TCheckRun. The constructor lays
 * out the Start and Cancel buttons, progress, one title, verdict and text row per check id, and
 * the report form, but nothing can run until Watch supplies the line tap, the settings and the
 * timing: Watch creates the run, feeds it the received lines and repaints the tab through ShowRun
 * on each Changed signal. StartClick derives the configuration to check from the run and the
 * settings and starts the watch. "Save report" opens a non-modal file dialog whose chosen path
 * goes to SaveReport, which writes the PDF, then the HTML beside it, and shows the outcome under
 * the button.
 */
#include "PageCheck.h"

#include "CheckReport.h"
#include "LineTap.h"
#include "TextColours.h"
#include "Unit_SVOX.h"
#include "uMR_AIS_Codec.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Passed and Failed get their own colours; NotSeen breaks out of the switch and, like any value
// the switch does not name, gets the warning colour.
QColor VerdictColour(TCheckVerdict v)
{
    switch (v) {
    case TCheckVerdict::Passed: return QColor::fromRgba(ColorGood);
    case TCheckVerdict::Failed: return QColor::fromRgba(ColorError);
    case TCheckVerdict::NotSeen: break;
    }
    return QColor::fromRgba(ColorWarning);
}

// Returns the same label it was given, so a label can be created, named and stored in one
// expression.
QLabel *Named(QLabel *label, const QString &name)
{
    label->setObjectName(name);
    return label;
}

} // namespace

// FCancel is not connected here because its receiver is the run, which exists only after Watch.
// Until Watch is called, ShowRun sees no run: Start stays disabled and the tab shows the prompt to
// press Start.
TPageCheck::TPageCheck(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Layout_Check"));
    auto *column = new QVBoxLayout(this);

    auto *intro = new QLabel(QStringLiteral("Watches what the transponder transmits and reports for up to 7 "
                                            "minutes and compares it with its configuration."),
                             this);
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto *controls = new QHBoxLayout;
    FStart = new QPushButton(QStringLiteral("Start"), this);
    FStart->setObjectName(QStringLiteral("Button_Check_Start"));
    FCancel = new QPushButton(QStringLiteral("Cancel"), this);
    FCancel->setObjectName(QStringLiteral("Button_Check_Cancel"));
    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("ProgressBar_Check"));
    FProgress->setTextVisible(false);
    FTimeLeft = Named(new QLabel(this), QStringLiteral("Label_Check_TimeLeft"));
    controls->addWidget(FStart);
    controls->addWidget(FCancel);
    controls->addWidget(FProgress, 1);
    controls->addWidget(FTimeLeft);
    column->addLayout(controls);
    FState = Named(new QLabel(this), QStringLiteral("Label_Check_State"));
    FState->setWordWrap(true);
    column->addWidget(FState);

    // One check under the other: its title and verdict on one line, what was found (and what to
    // do) below across the whole width, so the texts stay readable in the smallest window.
    auto *checks = new QGroupBox(QStringLiteral("Checks"), this);
    checks->setObjectName(QStringLiteral("GroupBox_Check_Results"));
    auto *list = new QVBoxLayout(checks);
    // Row i belongs to check id i, and ShowRun fills row i from result i, so both loops must cover
    // the same CheckCount ids in the same order.
    for (int i = 0; i < CheckCount; ++i) {
        const QString name = CheckIdName(TCheckId(i));
        auto *title = new QLabel(CheckTitle(TCheckId(i)), checks);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        TRow &row = FRows[size_t(i)];
        // Object names are built from the check's id name, so each row's verdict and text labels
        // can be found by name.
        row.Verdict = Named(new QLabel(checks), QStringLiteral("Label_Check_%1_Verdict").arg(name));
        row.Verdict->setFont(bold);
        row.Text = Named(new QLabel(checks), QStringLiteral("Label_Check_%1_Text").arg(name));
        // The device's own texts (names, alarm texts) are shown as they are, never as markup.
        row.Text->setTextFormat(Qt::PlainText);
        row.Text->setWordWrap(true);
        row.Text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The 12-pixel left margin indents the text under its title, and the 6-pixel bottom margin
        // separates it from the next check's title.
        row.Text->setContentsMargins(12, 0, 0, 6);
        auto *head = new QHBoxLayout;
        head->addWidget(title);
        head->addStretch();
        head->addWidget(row.Verdict);
        list->addLayout(head);
        list->addWidget(row.Text);
    }
    column->addWidget(checks);
    // BuildReportBox creates FSave, so it has to run before FSave is connected below.
    column->addWidget(BuildReportBox());
    column->addStretch();

    connect(FStart, &QPushButton::clicked, this, &TPageCheck::StartClick);
    connect(FSave, &QPushButton::clicked, this, &TPageCheck::SaveReportClick);
    ShowRun();
}

QWidget *TPageCheck::BuildReportBox()
{
    auto *box = new QGroupBox(QStringLiteral("Report"), this);
    box->setObjectName(QStringLiteral("GroupBox_Check_Report"));
    auto *form = new QFormLayout(box);
    FVessel = new QLineEdit(box);
    FVessel->setObjectName(QStringLiteral("Edit_Check_Vessel"));
    FVessel->setMaxLength(80);
    FInstaller = new QLineEdit(box);
    FInstaller->setObjectName(QStringLiteral("Edit_Check_Installer"));
    FInstaller->setMaxLength(80);
    FPaper = new QComboBox(box);
    FPaper->setObjectName(QStringLiteral("Combo_Check_Paper"));
    // Each item's data is the QPageSize id as an int, which SaveReport reads back to choose the
    // PDF page size.
    FPaper->addItem(QStringLiteral("A4"), int(QPageSize::A4));
    FPaper->addItem(QStringLiteral("Letter"), int(QPageSize::Letter));
    // Index 1 is Letter because of the order the two items were added; any other locale default
    // selects A4.
    FPaper->setCurrentIndex(DefaultReportPageSize(QLocale()) == QPageSize::Letter ? 1 : 0);
    FSave = new QPushButton(QStringLiteral("Save report"), box);
    FSave->setObjectName(QStringLiteral("Button_Check_SaveReport"));
    FSaved = Named(new QLabel(box), QStringLiteral("Label_Check_ReportSaved"));
    FSaved->setTextFormat(Qt::PlainText);
    FSaved->setWordWrap(true);
    form->addRow(QStringLiteral("Vessel"), FVessel);
    form->addRow(QStringLiteral("Installer"), FInstaller);
    form->addRow(QStringLiteral("Paper"), FPaper);
    form->addRow(FSave);
    form->addRow(FSaved);
    return box;
}

// Only a pointer to `settings` is kept, so the settings object has to outlive this page. The run
// is a child of the page and is deleted with it, and Cancel goes straight to the run. The final
// ShowRun is what enables Start.
void TPageCheck::Watch(const TLineTap &tap, const TSVOX_Setting &settings, TTiming timing)
{
    FSettings = &settings;
    FRun = new TCheckRun(timing, this);
    connect(&tap, &TLineTap::Tapped, this, &TPageCheck::AddLine);
    connect(FRun, &TCheckRun::Changed, this, &TPageCheck::ShowRun);
    connect(FCancel, &QPushButton::clicked, FRun, &TCheckRun::Cancel);
    ShowRun();
}

// Before Watch there is no run, and the call does nothing.
void TPageCheck::LinkEnded()
{
    if (FRun)
        FRun->LinkEnded();
}

// Lines the program transmitted are ignored. This slot is connected only in Watch, after FRun is
// set, so FRun is never null here.
void TPageCheck::AddLine(const TTappedLine &line)
{
    if (line.Direction == TLineDirection::RX)
        FRun->AddLine(line.Time, line.Line);
}

// Does nothing before Watch. The vessel field is filled with the configured name only when the
// operator left it blank, so a typed name survives. The message from an earlier save is cleared so
// it is not taken for this run's report.
void TPageCheck::StartClick()
{
    if (!FRun || !FSettings)
        return;
    const TCheckConfig config = FRun->ConfigToCheck(*FSettings);
    if (FVessel->text().trimmed().isEmpty())
        FVessel->setText(config.Name.trimmed());
    FSaved->clear();
    FRun->Start(config);
}

void TPageCheck::ShowRun()
{
    // Save is enabled only when the run has stopped and has results. The bar shows the elapsed
    // seconds while running, is full once a run has results, and is empty otherwise. Example: with
    // 420 watch seconds and 100 elapsed, the bar stands at 100 of 420 and 320 seconds go to
    // Seconds2MinSec.
    const bool running = FRun && FRun->Running();
    const QList<TCheckResult> results = FRun ? FRun->Results() : QList<TCheckResult>();
    FStart->setEnabled(FRun && !running);
    FCancel->setEnabled(running);
    FSave->setEnabled(!running && !results.isEmpty());
    const int32_t watch = FRun ? FRun->WatchSeconds() : TCheckRun::DefaultWatchSeconds;
    const int32_t elapsed = FRun ? FRun->ElapsedSeconds() : 0;
    FProgress->setRange(0, watch);
    FProgress->setValue(running ? elapsed : results.isEmpty() ? 0 : watch);
    FTimeLeft->setText(running ? Seconds2MinSec(watch - elapsed) + QStringLiteral(" left") : QString());

    const QString tally = CheckSummary(results);
    // An empty result list shows the prompt whatever the running state. In the last branch the
    // results are not empty, which needs a run, so FRun is not null there. A link end is reported
    // before a cancel.
    if (results.isEmpty())
        FState->setText(QStringLiteral("Press Start while the transponder is connected."));
    else if (running)
        FState->setText(QStringLiteral("Watching the transponder: ") + tally + QLatin1Char('.'));
    else
        FState->setText((FRun->EndedByLink() ? QStringLiteral("Cancelled, the connection ended: ")
                         : FRun->Cancelled() ? QStringLiteral("Cancelled: ")
                                             : QStringLiteral("Finished: ")) +
                        tally + QLatin1Char('.'));

    for (int i = 0; i < CheckCount; ++i) {
        TRow &row = FRows[size_t(i)];
        // Rows with no result yet show "-" in a default QColor and lose their old text, so nothing
        // from an earlier run stays on the tab.
        if (i >= results.size()) {
            row.Verdict->setText(QStringLiteral("-"));
            TextColours::SetTextColour(*row.Verdict, QColor());
            row.Text->clear();
            continue;
        }
        const TCheckResult &r = results[i];
        row.Verdict->setText(CheckVerdictText(r.Verdict));
        TextColours::SetTextColour(*row.Verdict, VerdictColour(r.Verdict));
        // The advice line is added only when the result carries advice; otherwise the finding is
        // shown alone.
        row.Text->setText(r.Advice.isEmpty() ? r.Finding
                                             : r.Finding + QStringLiteral("\nWhat to do: ") + r.Advice);
    }
}

// The dialog deletes itself when closed. The suggested name carries the MMSI from the settings, or
// nothing after the dash before Watch. The dialog's fileSelected signal calls SaveReport, whose
// result is shown on the tab.
void TPageCheck::SaveReportClick()
{
    // Not exec(): the window and the device's lines go on while the operator picks the file.
    auto *dialog =
        new QFileDialog(this, QStringLiteral("Save report"), QString(), QStringLiteral("PDF (*.pdf)"));
    dialog->setObjectName(QStringLiteral("Dialog_Check_SaveReport"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->selectFile(QStringLiteral("AIS-check-%1.pdf").arg(FSettings ? FSettings->MMSI() : QString()));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) { SaveReport(path); });
    dialog->open();
}

bool TPageCheck::SaveReport(const QString &pdfPath)
{
    // With no run or no results it returns false and leaves the saved-report label untouched.
    if (!FRun || FRun->Results().isEmpty())
        return false;
    const TCheckReport report =
        CheckReportOf(*FRun, FInstaller->text(), FVessel->text(), QDateTime::currentDateTimeUtc());
    const QFileInfo pdf(pdfPath);
    // The HTML goes to the PDF's folder under the PDF's complete base name: "/x/AIS-check-1.pdf"
    // gives "/x/AIS-check-1.html", and "a.b.pdf" gives "a.b.html".
    const QString htmlPath = pdf.dir().filePath(pdf.completeBaseName() + QStringLiteral(".html"));
    QString error;
    // The && means the HTML is written only after the PDF succeeded, and `error` holds the message
    // of whichever write failed.
    const bool ok =
        WriteCheckReportPdf(pdfPath, report, QPageSize::PageSizeId(FPaper->currentData().toInt()), &error) &&
        WriteCheckReportHtml(htmlPath, report, &error);
    FSaved->setText(ok ? QStringLiteral("Saved %1 and %2.").arg(pdfPath, htmlPath) : error);
    // On success the label's colour is reset with a default QColor, so the error colour of an
    // earlier failed save does not stay.
    TextColours::SetTextColour(*FSaved, ok ? QColor() : QColor::fromRgba(ColorError));
    return ok;
}
