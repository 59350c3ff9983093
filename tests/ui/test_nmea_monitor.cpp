// The NMEA monitor: its ring bounds, the filter by sentence type, and the batches that keep a
// flood of lines from reaching the window line by line.
#include "NmeaMonitorFeed.h"
#include "PageNmeaMonitor.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDateTime kTime = QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

TTappedLine Line(const QString &text, TLineDirection dir = TLineDirection::RX)
{
    return {kTime, dir, text};
}

TTappedLine Numbered(int i)
{
    return Line(QStringLiteral("!AIVDM,1,1,,A,%1,0").arg(i));
}

// A feed with the default batch size that has been given lines 0 to count - 1.
TNmeaMonitorFeed FedWith(int count, int ringSize)
{
    TNmeaMonitorFeed feed(ringSize, TNmeaMonitorFeed::DefaultBatchSize);
    for (int i = 0; i < count; ++i)
        feed.Add(Numbered(i));
    return feed;
}

QString Last(const QStringList &lines)
{
    return lines.isEmpty() ? QString() : lines.last();
}

TEST(NmeaMonitorFeed, KeepsTheNewestLinesInItsRing)
{
    const QStringList shown = FedWith(8, 5).Shown();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_TRUE(shown.first().endsWith(QStringLiteral(",A,3,0")));
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral(",A,7,0")));
    EXPECT_EQ(shown.last(), QStringLiteral("08:00:00.000 RX !AIVDM,1,1,,A,7,0"));
}

TEST(NmeaMonitorFeed, FiltersBySentenceType)
{
    const QStringList lines = {"$PMRV,RES,MMSI,211234560*3A",
                               "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24", "$GPRMC,120000,A*00",
                               "$AIALR,120000,002,A,V,Tx malfunction*00", "junk VDM"};
    struct Case {
        const char *filter;
        QList<int> shown; // indexes into `lines`
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4}}, {"VDM", {1, 4}}, {"pmrv", {0}}, {"VDM, RMC", {1, 2, 4}},
        {" ALR  ", {3}},       {"XYZ", {}},     {"RES", {}}, // the type, not the fields
    };
    for (const Case &c : cases) {
        TNmeaMonitorFeed feed;
        feed.SetFilter(QString::fromLatin1(c.filter));
        for (const QString &l : lines)
            feed.Add(Line(l));
        QStringList expected;
        for (int i : c.shown)
            expected << TNmeaMonitorFeed::Text(Line(lines[i]));
        EXPECT_EQ(feed.Shown(), expected) << c.filter;
        EXPECT_EQ(feed.TakeBatch(), expected) << c.filter;
    }
}

TEST(NmeaMonitorFeed, AFloodIsCutToOneBatchPerRefreshAndCounted)
{
    // One second at 500 lines a second, between two refreshes.
    TNmeaMonitorFeed feed = FedWith(500, TNmeaMonitorFeed::DefaultRingSize);
    const QStringList batch = feed.TakeBatch();
    ASSERT_EQ(batch.size(), 100);
    EXPECT_TRUE(batch.last().endsWith(QStringLiteral(",A,499,0"))); // the newest are kept
    EXPECT_EQ(feed.Dropped(), 400);
    EXPECT_TRUE(feed.TakeBatch().isEmpty());
    // At the pace the view takes them nothing is dropped.
    for (int i = 0; i < 100; ++i)
        feed.Add(Numbered(i));
    EXPECT_EQ(feed.TakeBatch().size(), 100);
    EXPECT_EQ(feed.Dropped(), 400);
    // While paused nothing waits for the view, and the ring still fills.
    feed.SetPaused(true);
    feed.Add(Line(QStringLiteral("$GPRMC,paused")));
    EXPECT_TRUE(feed.TakeBatch().isEmpty());
    EXPECT_TRUE(Last(feed.Shown()).endsWith(QStringLiteral("$GPRMC,paused")));
    // A line far beyond any sentence is cut for the view.
    feed.Add(Line(QString(100000, u'x')));
    EXPECT_EQ(Last(feed.Shown()).size(), TNmeaMonitorFeed::MaxShownChars);
}

TEST(NmeaMonitorFeed, TheRingIsBoundedByBytesToo)
{
    // Lines far beyond any sentence: the ring holds what it shows of them, not the lines, and a
    // full ring of them stays within its byte bound.
    const QString longLine = QStringLiteral("$GPTXT,") + QString(16 * 1024, u'x');
    TNmeaMonitorFeed feed;
    for (int i = 0; i < TNmeaMonitorFeed::DefaultRingSize; ++i)
        feed.Add(Line(longLine));
    const QStringList shown = feed.Shown();
    ASSERT_FALSE(shown.isEmpty());
    for (const QString &text : shown)
        ASSERT_LE(text.capacity(), 2 * TNmeaMonitorFeed::MaxShownChars);
    EXPECT_LE(feed.Bytes(), TNmeaMonitorFeed::DefaultRingBytes);

    // A byte bound below what the count allows keeps fewer lines, the newest.
    const qsizetype bound = 64 * 1024;
    TNmeaMonitorFeed small(TNmeaMonitorFeed::DefaultRingSize, TNmeaMonitorFeed::DefaultBatchSize, bound);
    for (int i = 0; i < 5000; ++i)
        small.Add(Numbered(i));
    EXPECT_LE(small.Bytes(), bound);
    EXPECT_GT(small.Bytes(), bound / 2);
    const QStringList kept = small.Shown();
    EXPECT_LT(kept.size(), 5000);
    EXPECT_TRUE(Last(kept).endsWith(QStringLiteral(",A,4999,0")));
}

class NmeaMonitorPage : public ::testing::Test {
protected:
    template <class T>
    T *Find(const char *name)
    {
        return page.findChild<T *>(QString::fromLatin1(name));
    }
    QStringList ViewLines() { return Find<QPlainTextEdit>("Memo_NmeaMonitor")->toPlainText().split(u'\n'); }

    TPageNmeaMonitor page;
};

TEST_F(NmeaMonitorPage, AFloodReachesTheViewBoundedAndTheRingRefillsIt)
{
    auto *view = Find<QPlainTextEdit>("Memo_NmeaMonitor");
    for (int i = 0; i < 20000; ++i)
        page.Add(Numbered(i));
    auto *dropped = Find<QLabel>("Label_NmeaMonitor_Dropped");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dropped->text().isEmpty(); }));
    EXPECT_EQ(dropped->text(), QStringLiteral("Dropped: 19900"));
    EXPECT_EQ(view->blockCount(), TNmeaMonitorFeed::DefaultBatchSize);

    // A new filter shows what the ring holds: the newest 5000 lines.
    Find<QLineEdit>("Edit_NmeaMonitor_Filter")->setText(QStringLiteral("VDM"));
    EXPECT_EQ(view->blockCount(), TNmeaMonitorFeed::DefaultRingSize);
    EXPECT_TRUE(ViewLines().last().endsWith(QStringLiteral(",A,19999,0")));
    Find<QLineEdit>("Edit_NmeaMonitor_Filter")->setText(QStringLiteral("PMRV"));
    page.Add(Line(QStringLiteral("$PMRV,GET,MMSI*2B"), TLineDirection::TX));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains(QStringLiteral("TX $PMRV")); }));
    EXPECT_EQ(ViewLines(), QStringList{QStringLiteral("08:00:00.000 TX $PMRV,GET,MMSI*2B")});
}

TEST_F(NmeaMonitorPage, PauseHoldsTheViewAndCopyTakesIt)
{
    auto *view = Find<QPlainTextEdit>("Memo_NmeaMonitor");
    page.Add(Line(QStringLiteral("$GPRMC,first")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains(QStringLiteral("first")); }));
    Find<QCheckBox>("CheckBox_NmeaMonitor_Pause")->setChecked(true);
    page.Add(Line(QStringLiteral("$GPRMC,second")));
    Find<QPushButton>("Button_NmeaMonitor_Copy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("08:00:00.000 RX $GPRMC,first"));
    // Going on shows what came meanwhile.
    Find<QCheckBox>("CheckBox_NmeaMonitor_Pause")->setChecked(false);
    EXPECT_EQ(ViewLines(), (QStringList{"08:00:00.000 RX $GPRMC,first", "08:00:00.000 RX $GPRMC,second"}));
}

} // namespace
