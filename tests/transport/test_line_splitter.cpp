#include "CrLfLineSplitter.h"
#include "LfLineReader.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
QStringList Feed(TCrLfLineSplitter &s, const QStringList &chunks)
{
    QStringList out;
    for (const QString &c : chunks)
        out += s.Append(c);
    return out;
}
} // namespace

TEST(CrLfLineSplitter, OnlyCrLfEndsALine)
{
    struct Case {
        QStringList chunks;
        QStringList lines;
        qsizetype pending;
    };
    const Case cases[] = {
        // A sentence, an empty line, and a second sentence ended by CR alone: only the
        // first is complete; the second waits and gets its LF later.
        {{"$A*00\r\n\r\n$B*00\r"}, {"$A*00"}, 6},
        {{"$A*00\r\n\r\n$B*00\r", "\n"}, {"$A*00", "$B*00"}, 0},
        {{"$A*00\r\n$B*00\r\n"}, {"$A*00", "$B*00"}, 0},
        {{"$A*00\n$B*00\n"}, {}, 12},      // LF alone ends nothing
        {{"$A\r*00\r\n"}, {"$A\r*00"}, 0}, // a lone CR stays in the line
        {{"$A\n*00\r\n"}, {"$A\n*00"}, 0},
        {{"$A*0", "0\r", "\n$B"}, {"$A*00"}, 2}, // split across reads
        {{"\r\n\r\n\r\n"}, {}, 0},
    };
    for (const Case &c : cases) {
        TCrLfLineSplitter s;
        EXPECT_EQ(Feed(s, c.chunks), c.lines);
        EXPECT_EQ(s.Pending(), c.pending);
    }
}

TEST(CrLfLineSplitter, OverlongLineIsDroppedUpToItsEnd)
{
    TCrLfLineSplitter s(16);
    EXPECT_TRUE(s.Append(QString(40, QLatin1Char('x'))).isEmpty());
    EXPECT_LE(s.Pending(), 16);
    EXPECT_TRUE(s.Append(QString(4000, QLatin1Char('y'))).isEmpty());
    EXPECT_LE(s.Pending(), 16);
    // The rest of the long line ends here; the next line is whole again.
    EXPECT_EQ(s.Append(QStringLiteral("zz\r\n$OK*00\r\n")), QStringList{"$OK*00"});
}

// Nothing longer than the bound is handed over, however the line arrives, and each discarded
// line is counted once for the owner's log.
TEST(CrLfLineSplitter, LinesBeyondTheBoundAreDiscardedAndCounted)
{
    const QString atBound(16, u'a'), beyond(17, u'b'), huge(10000, u'c');
    struct Case {
        const char *name;
        QStringList chunks;
        QStringList lines;
        qsizetype discarded;
    };
    const Case cases[] = {
        {"far beyond, in one read", {huge + "\r\n$OK*00\r\n"}, {"$OK*00"}, 1},
        {"one past the bound", {beyond + "\r\n"}, {}, 1},
        {"two in one read", {beyond + "\r\n" + huge + "\r\n$OK*00\r\n"}, {"$OK*00"}, 2},
        {"grows over many reads", {beyond.left(9), beyond.mid(9), huge, "\r\n$OK*00\r\n"}, {"$OK*00"}, 1},
        {"at the bound", {atBound + "\r\n"}, {atBound}, 0},
        {"at the bound, CR LF split", {atBound + "\r", "\n"}, {atBound}, 0},
        {"at the bound, in pieces", {atBound.left(10), atBound.mid(10), "\r\n"}, {atBound}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCrLfLineSplitter s(16);
        EXPECT_EQ(Feed(s, c.chunks), c.lines);
        EXPECT_EQ(s.TakeDiscarded(), c.discarded);
        EXPECT_EQ(s.TakeDiscarded(), 0); // taken once
    }
}

TEST(CrLfLineSplitter, OverlongLineEndingInCrKeepsItsLineEnd)
{
    TCrLfLineSplitter s(8);
    EXPECT_TRUE(s.Append(QString(20, QLatin1Char('x')) + QLatin1Char('\r')).isEmpty());
    EXPECT_EQ(s.Append(QStringLiteral("\n$OK*00\r\n")), QStringList{"$OK*00"});
}

TEST(CrLfLineSplitter, ClearForgetsTheUnfinishedRest)
{
    TCrLfLineSplitter s;
    s.Append(QStringLiteral("$PART"));
    s.Clear();
    EXPECT_EQ(s.Append(QStringLiteral("IAL*00\r\n")), QStringList{"IAL*00"});
}

// The WiFi link's lines: a line of the bound passes however its bytes arrive, even when its CR
// comes in one read and its LF in the next; one byte more is too long, a CR inside counting.
TEST(LfLineReader, ALineOfTheBoundPassesWhereverItsLineEndIsCut)
{
    using enum TLfLineReader::TNext;
    struct Case {
        QList<QByteArray> reads;
        QList<TLfLineReader::TNext> after; // what Next says after each read
        QString line;                      // the line taken, if any
    };
    const Case cases[] = {
        {{"12345678\r\n"}, {Line}, "12345678"},
        {{"12345678\r", "\n"}, {NoLine, Line}, "12345678"},
        {{"1234", "5678", "\r", "\n"}, {NoLine, NoLine, NoLine, Line}, "12345678"},
        {{"12345678\n"}, {Line}, "12345678"},
        {{"123456789"}, {TooLong}, ""},
        {{"12345678\r\r"}, {TooLong}, ""},
        {{"12345678\r\r\n"}, {TooLong}, ""},
        {{"\xff\r\n"}, {Line}, "?"},
    };
    for (const Case &c : cases) {
        TLfLineReader reader(8);
        QString line;
        for (qsizetype i = 0; i < c.reads.size(); ++i) {
            reader.Append(c.reads[i]);
            EXPECT_EQ(reader.Next(line), c.after[i]) << c.reads.join('|').toStdString() << " read " << i;
        }
        EXPECT_EQ(line, c.line) << c.reads.join('|').toStdString();
    }
}
