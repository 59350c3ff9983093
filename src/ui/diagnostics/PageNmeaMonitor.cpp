/*
 * Builds the monitor tab's controls and routes tapped lines through a TNmeaMonitorFeed into a
 * read-only view. Add hands each line to the feed and arms a single-shot timer, and Refresh then
 * takes the feed's pending batch and appends it in one call. A filter change or an un-pause
 * replaces the whole view from the feed's shown lines through Rebuild. Copy takes the selection,
 * or all the text when nothing is selected.
 */
#include "PageNmeaMonitor.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pixel caps, so the filter and the Copy button do not stretch the controls row.
constexpr int MaxFilterWidth = 200;
constexpr int MaxButtonWidth = 100;

} // namespace

TPageNmeaMonitor::TPageNmeaMonitor(QWidget *parent)
    : QWidget(parent), FFilter(new QLineEdit(this)), FPause(new QCheckBox(QStringLiteral("Pause"), this)),
      FCopy(new QPushButton(QStringLiteral("Copy"), this)), FDropped(new QLabel(this)),
      FView(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("Layout_NmeaMonitor"));
    auto *filterLabel = new QLabel(QStringLiteral("Sentence filter"), this);
    filterLabel->setBuddy(FFilter);
    FFilter->setObjectName(QStringLiteral("Edit_NmeaMonitor_Filter"));
    FFilter->setAccessibleName(QStringLiteral("Sentence filter"));
    FFilter->setPlaceholderText(QStringLiteral("e.g. VDM PMRV"));
    // The edit accepts no more characters than the feed's own filter limit, so SetFilter never
    // gets a longer text.
    FFilter->setMaxLength(TNmeaMonitorFeed::MaxFilterChars);
    FFilter->setMaximumWidth(MaxFilterWidth);
    FPause->setObjectName(QStringLiteral("CheckBox_NmeaMonitor_Pause"));
    FPause->setAccessibleName(QStringLiteral("Pause"));
    FCopy->setObjectName(QStringLiteral("Button_NmeaMonitor_Copy"));
    FCopy->setAccessibleName(QStringLiteral("Copy"));
    FCopy->setMaximumWidth(MaxButtonWidth);
    FDropped->setObjectName(QStringLiteral("Label_NmeaMonitor_Dropped"));
    FView->setObjectName(QStringLiteral("Memo_NmeaMonitor"));
    FView->setAccessibleName(QStringLiteral("NMEA lines"));
    FView->setReadOnly(true);
    FView->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The view holds at most as many lines as the feed's ring, so the oldest lines drop off the
    // top as new ones are appended.
    FView->setMaximumBlockCount(TNmeaMonitorFeed::DefaultRingSize);

    auto *controls = new QHBoxLayout;
    controls->addWidget(filterLabel);
    controls->addWidget(FFilter);
    controls->addWidget(FPause);
    controls->addWidget(FCopy);
    controls->addWidget(FDropped, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(FView, 1);

    // Single-shot: Add starts it only when it is idle, so all lines that arrive within RefreshMs
    // (200 ms) go into one batch, and the timer stops by itself afterwards.
    FRefresh.setSingleShot(true);
    FRefresh.setInterval(RefreshMs);
    connect(&FRefresh, &QTimer::timeout, this, &TPageNmeaMonitor::Refresh);
    // A new filter changes which stored lines count, so the view is replaced from the feed rather
    // than appended to.
    connect(FFilter, &QLineEdit::textChanged, this, [this](const QString &text) {
        FFeed.SetFilter(text);
        Rebuild();
    });
    // Pausing redraws nothing. Resuming rebuilds the view from the feed at once instead of waiting
    // for the next line to start the timer.
    connect(FPause, &QCheckBox::toggled, this, [this](bool paused) {
        FFeed.SetPaused(paused);
        if (!paused)
            Rebuild();
    });
    connect(FCopy, &QPushButton::clicked, this, &TPageNmeaMonitor::Copy);
}

void TPageNmeaMonitor::Add(const TTappedLine &line)
{
    // The feed gets the line even while paused; only the timer start is held back, and Add does
    // that check.
    FFeed.Add(line);
    // The timer runs only while lines wait: a quiet link costs nothing.
    if (!FFeed.Paused() && !FRefresh.isActive())
        FRefresh.start();
}

void TPageNmeaMonitor::Refresh()
{
    // However many lines arrived, they are joined with newlines into a single append.
    const QStringList batch = FFeed.TakeBatch();
    if (!batch.isEmpty())
        FView->appendPlainText(batch.join(u'\n'));
    // The label is written only once the count is above zero and is not cleared here, so it keeps
    // the last count shown.
    if (FFeed.Dropped() > 0)
        FDropped->setText(QStringLiteral("Dropped: %1").arg(FFeed.Dropped()));
}

void TPageNmeaMonitor::Rebuild()
{
    // setPlainText replaces everything, and moving the cursor to the end brings the newest lines
    // into view.
    FView->setPlainText(FFeed.Shown().join(u'\n'));
    FView->moveCursor(QTextCursor::End);
}

void TPageNmeaMonitor::Copy()
{
    // An empty selection means the whole text is copied.
    QString selected = FView->textCursor().selectedText();
    // A selection spanning lines holds paragraph separators instead of line ends.
    QGuiApplication::clipboard()->setText(
        selected.isEmpty() ? FView->toPlainText() : selected.replace(QChar::ParagraphSeparator, u'\n'));
}
