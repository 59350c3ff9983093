#include "CrLfLineSplitter.h"

#include <gtest/gtest.h>

namespace {
QStringList Feed(TCrLfLineSplitter &s, std::initializer_list<const char *> chunks)
{
    QStringList out;
    for (const char *c : chunks)
        out += s.Append(QString::fromLatin1(c));
    return out;
}
} // namespace

TEST(CrLfLineSplitter, OnlyCrLfEndsALine)
{
    struct Case {
        std::initializer_list<const char *> chunks;
        QStringList lines;
        qsizetype pending;
    };
    const Case cases[] = {
        // A sentence, an empty line, and a second sentence ended by CR alone: only the
        // first is complete; the second waits and gets its LF later.
        {{"$A*00\r\n\r\n$B*00\r"}, {"$A*00"}, 6},
        {{"$A*00\r\n\r\n$B*00\r", "\n"}, {"$A*00", "$B*00"}, 0},
        {{"$A*00\r\n$B*00\r\n"}, {"$A*00", "$B*00"}, 0},
        {{"$A*00\n$B*00\n"}, {}, 12},                    // LF alone ends nothing
        {{"$A\r*00\r\n"}, {"$A\r*00"}, 0},               // a lone CR stays in the line
        {{"$A\n*00\r\n"}, {"$A\n*00"}, 0},
        {{"$A*0", "0\r", "\n$B"}, {"$A*00"}, 2},         // split across reads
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
