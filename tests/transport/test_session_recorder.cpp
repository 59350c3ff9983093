// The session recorder: its record format, the rotation at the size limit, the private file and
// a write error that ends the recording.
#include "QtPrinters.h"
#include "SessionRecorder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime kTime = QDateTime(QDate(2026, 3, 1), QTime(12, 34, 56, 789), Qt::UTC);

TTappedLine Rx(const QString &line, int ms = 0)
{
    return {kTime.addMSecs(ms), TLineDirection::RX, line};
}

mode_t Mode(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Starts `recorder` on `name` in the temporary folder, held open as the recorder expects it.
bool StartIn(TSessionRecorder &recorder, const QTemporaryDir &dir, const QString &name, QString *error)
{
    const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool started = recorder.Start(folder, dir.path(), name, error);
    ::close(folder);
    return started;
}

TEST(SessionRecorderFormat, OneRecordPerLine)
{
    struct Case {
        TTappedLine line;
        const char *expected;
    };
    const Case cases[] = {
        {Rx(QStringLiteral("$PMRV,RES,MMSI,211234560*3A")),
         "2026-03-01T12:34:56.789Z RX $PMRV,RES,MMSI,211234560*3A\n"},
        {{kTime, TLineDirection::TX, QStringLiteral("$PMRV,GET,MMSI*2B")},
         "2026-03-01T12:34:56.789Z TX $PMRV,GET,MMSI*2B\n"},
        // A local time is written in UTC.
        {{kTime.toOffsetFromUtc(3600), TLineDirection::RX, QStringLiteral("!AIVDM")},
         "2026-03-01T12:34:56.789Z RX !AIVDM\n"},
        // A lone CR or LF inside a received line must not split the record.
        {Rx(QStringLiteral("$A\rB\nC")), "2026-03-01T12:34:56.789Z RX $A?B?C\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TSessionRecorder::Format(c.line), QByteArray(c.expected)) << c.expected;
}

TEST(SessionRecorder, RotatesAtTheLimitKeepingOnePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.log"));
    const qint64 limit = 300;
    TSessionRecorder recorder(limit);
    QString error;
    ASSERT_TRUE(StartIn(recorder, dir, QStringLiteral("s.log"), &error)) << error.toStdString();
    EXPECT_EQ(recorder.Path(), path);
    QByteArray all;
    for (int i = 0; i < 40; ++i) {
        const TTappedLine line = Rx(QStringLiteral("$GPRMC,%1").arg(i), i);
        recorder.Record(line);
        all += TSessionRecorder::Format(line);
    }
    const QByteArray current = ReadAll(path);
    const QByteArray previous = ReadAll(path + QStringLiteral(".1"));
    EXPECT_FALSE(current.isEmpty());
    EXPECT_LE(current.size(), limit);
    EXPECT_GT(previous.size(), limit - 40);
    EXPECT_LE(previous.size(), limit);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".2")));
    // The two files hold the newest records, whole and in order, without a gap.
    EXPECT_TRUE(all.endsWith(previous + current));
    EXPECT_TRUE(previous.startsWith("2026-") && previous.endsWith('\n'));
    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_TRUE(recorder.IsRecording());
}

TEST(SessionRecorder, CreatesANewPrivateFileAndNeverWritesIntoWhatIsThere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.log"));
    TSessionRecorder recorder;
    QString error;
    ASSERT_TRUE(StartIn(recorder, dir, QStringLiteral("s.log"), &error));
    recorder.Record(Rx(QStringLiteral("$X")));
    EXPECT_EQ(ReadAll(path), TSessionRecorder::Format(Rx(QStringLiteral("$X"))));
    EXPECT_EQ(Mode(path), 0600u);

    // An older recording, a link planted at the name and a FIFO are left as they are (the FIFO
    // does not hang the start); a name that is a path is not followed out of the folder.
    const QString target = dir.filePath(QStringLiteral("target"));
    QFile(target).open(QIODevice::WriteOnly);
    const QString link = dir.filePath(QStringLiteral("link.log"));
    ASSERT_TRUE(QFile::link(target, link));
    const QString dangling = dir.filePath(QStringLiteral("dangling.log"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), dangling));
    const QString fifo = dir.filePath(QStringLiteral("fifo.log"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &bad : {path, link, dangling, fifo, dir.filePath(QStringLiteral("missing/s.log"))}) {
        TSessionRecorder other;
        EXPECT_FALSE(StartIn(other, dir, QDir(dir.path()).relativeFilePath(bad), &error))
            << bad.toStdString();
        EXPECT_FALSE(other.IsRecording());
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create ") + bad)) << error.toStdString();
    }
    EXPECT_EQ(ReadAll(path), TSessionRecorder::Format(Rx(QStringLiteral("$X"))));
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
}

TEST(SessionRecorder, AWriteErrorStopsTheRecordingWithAReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.log"));
    TSessionRecorder recorder;
    QSignalSpy failed(&recorder, &TSessionRecorder::Failed);
    QString error;
    ASSERT_TRUE(StartIn(recorder, dir, QStringLiteral("s.log"), &error));
    recorder.Record(Rx(QStringLiteral("$FIRST")));

    // A file size limit makes the next write fail (EFBIG) as a full disk would (ENOSPC): the
    // first part of the record goes out, the rest meets the error.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    recorder.Record(Rx(QStringLiteral("$SECOND,%1").arg(QString(100, u'x'))));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(failed.count(), 1);
    // The system's reason, and the file ends with the last whole record: the part of the record
    // that got out before the limit is taken back.
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Recording stopped. Cannot write %1: %2")
                                                 .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))))
        << failed.at(0).at(0).toString().toStdString();
    EXPECT_FALSE(recorder.IsRecording());
    // Nothing more is written or reported once stopped.
    recorder.Record(Rx(QStringLiteral("$THIRD")));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(ReadAll(path), TSessionRecorder::Format(Rx(QStringLiteral("$FIRST"))));
}

} // namespace
