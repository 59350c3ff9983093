// Reading a recorded session for svox_devsim --replay: which lines answer which query, which
// come by themselves, and record lines that are damaged.
#include "Replay.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

devsim::ReplayScript Parse(const QByteArray &text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return devsim::ParseReplay(buffer);
}

TEST(DevsimReplay, GroupsTheAnswersOfEachQueryWithTheirSpacing)
{
    const devsim::ReplayScript s = Parse("2026-03-01T10:00:00.000Z RX !AIVDM,early\n"
                                         "2026-03-01T10:00:01.000Z TX $PMRV,GET,MMSI*2B\n"
                                         "2026-03-01T10:00:01.040Z RX $PMRV,RES,MMSI,211234560*3A\n"
                                         "2026-03-01T10:00:01.050Z RX $GPRMC,a\n"
                                         "2026-03-01T10:00:01.020Z RX $PMRV,RES,MMSI,second\n"
                                         "2026-03-01T10:00:09.000Z RX $PMRV,RES,LED,late\n"
                                         "2026-03-01T10:00:10.000Z TX $AIAIQ,VER*xx\n"
                                         "2026-03-01T10:00:12.500Z RX !AIVDM,b\n"
                                         "2026-03-01T10:00:12.600Z RX $AIALR,c\n");
    ASSERT_EQ(s.Queries.size(), 2u);
    EXPECT_EQ(s.Queries[0].Line, "$PMRV,GET,MMSI*2B");
    const auto &a = s.Queries[0].Answers;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].Line, "$PMRV,RES,MMSI,211234560*3A");
    EXPECT_EQ(a[0].AtMs, 40);
    // A record stamped earlier than the one before it stays behind it.
    EXPECT_EQ(a[1].Line, "$PMRV,RES,MMSI,second");
    EXPECT_EQ(a[1].AtMs, 40);
    // A long pause is cut short.
    EXPECT_EQ(a[2].AtMs, devsim::kMaxAnswerDelayMs);
    EXPECT_TRUE(s.Queries[1].Answers.empty());
    // AIS, GNSS and alarms at their times from the first query; earlier ones at once.
    ASSERT_EQ(s.Unsolicited.size(), 4u);
    const std::pair<qint64, const char *> unsolicited[] = {
        {0, "!AIVDM,early"}, {50, "$GPRMC,a"}, {11500, "!AIVDM,b"}, {11600, "$AIALR,c"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.Unsolicited[i].AtMs, unsolicited[i].first) << i;
        EXPECT_EQ(s.Unsolicited[i].Line, unsolicited[i].second) << i;
    }
    EXPECT_EQ(s.Skipped, 0);
}

TEST(DevsimReplay, SkipsAndCountsDamagedRecords)
{
    const QByteArray good = "2026-03-01T10:00:01.000Z TX $PMRV,GET,MMSI*2B\n";
    const char *bad[] = {
        "garbage\n",
        "2026-03-01T10:00:01.000Z XX $PMRV,GET,MMSI*2B\n",
        "2026-13-01T10:00:01.000Z RX $PMRV\n",
        "2026-03-01T10:00:01.000Z RX \n",
        "2026-03-01T10:00:01.000Z\n",
    };
    QByteArray text = good;
    for (const char *b : bad)
        text += b;
    text += "2026-03-01T10:00:01.000Z RX $" + QByteArray(5000, 'x') + "\n";
    text += "\n" + good + "2026-03-01T10:00:01.000Z RX " + QByteArray(3000, 'y'); // cut short, no line end
    const devsim::ReplayScript s = Parse(text);
    EXPECT_EQ(s.Skipped, int(std::size(bad)) + 2);
    ASSERT_EQ(s.Queries.size(), 2u);
    EXPECT_TRUE(s.Queries[0].Answers.empty());
    EXPECT_TRUE(s.Queries[1].Answers.empty());
}

TEST(DevsimReplay, LoadsARegularFileAndRefusesAnythingElseAtOnce)
{
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("session.log"));
    {
        QFile f(recording);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2026-03-01T10:00:01.000Z TX $PMRV,GET,MMSI*2B\n");
    }
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    devsim::ReplayScript script;
    QString error;
    ASSERT_TRUE(devsim::LoadReplay(recording, script, &error)) << error.toStdString();
    EXPECT_EQ(script.Queries.size(), 1u);

    // A FIFO without a writer must not hold the simulator before its event loop (where SIGTERM
    // is heard). Should the load wait for a writer, one comes, so that the test ends and fails.
    std::atomic<bool> loaded = false;
    std::thread writer([&] {
        while (!loaded) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            ::usleep(20000);
        }
    });
    for (const QString &other : {fifo, QStringLiteral("/dev/null"), dir.path()}) {
        error.clear();
        EXPECT_FALSE(devsim::LoadReplay(other, script, &error)) << other.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("cannot read the recording ") + other))
            << error.toStdString();
    }
    loaded = true;
    writer.join();
    EXPECT_TRUE(error.endsWith(QStringLiteral("not a regular file"))) << error.toStdString();
}

} // namespace
