/*
 * Checks how TStateFile stores a TToolState (key, host, port) and how TSessionState picks the
 * state shown and remembered for a session. Encode and Decode turn a state into bytes and back.
 * Read and Write move those bytes to and from a path, and the tests check how they handle links,
 * FIFOs, folders, permissions and folder owners. Decode and Read take a fallback state and return
 * it for anything they cannot read.
 */
#include "QtPrinters.h"
#include "SessionState.h"
#include "StateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Beside the type, where the test framework looks for it.
static void PrintTo(const TToolState &s, std::ostream *os)
{
    // Fields of thousands of characters shown by their start and length.
    const auto field = [](const QString &text) {
        // Texts up to 40 characters are shown whole; a 200-character key prints as its first 16
        // characters, "...(200)".
        return text.size() <= 40 ? text.toStdString()
                                 : text.left(16).toStdString() + "...(" + std::to_string(text.size()) + ")";
    };
    *os << "{" << field(s.Key) << "|" << field(s.Host) << "|" << field(s.Port) << "}";
}

namespace {
// The fallback that Decode and Read return. The last test checks that it equals
// TSessionState::Defaults().
const TToolState kDefaults{QString(), QStringLiteral("192.168.16.254"), QStringLiteral("8080")};

// Differs from kDefaults in every field, so a comparison shows whether a read returned the file's
// content or the fallback.
const TToolState kStored{QStringLiteral("KEY"), QStringLiteral("10.0.0.7"), QStringLiteral("9000")};

// An empty result also stands for a file that could not be opened, so compare it only against
// non-empty content.
QByteArray FileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Permission bits including setuid, setgid and sticky, or 0 when stat fails; stat follows a link
// to its target.
mode_t FolderMode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Fails if anything already exists at the path, so tests remove the previous entry first.
bool PlantFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}
} // namespace

TEST(StateFile, EncodingIsLengthPrefixedUtf8)
{
    const TToolState state{QStringLiteral("K\u00e4y"), QStringLiteral("127.0.0.1"), QStringLiteral("8080")};
    // Lengths count UTF-8 bytes, not characters: "Käy" has three characters but four bytes, so its
    // prefix is 0x04. The fields follow in the order key, host, port.
    const QByteArray expected = QByteArray("\x04K\xc3\xa4y", 5) + "\x09"
                                                                  "127.0.0.1"
                                                                  "\x04"
                                                                  "8080";
    EXPECT_EQ(TStateFile::Encode(state), expected);
    EXPECT_EQ(TStateFile::Decode(expected, kDefaults), state);

    // Lengths above 127 take a second byte, low seven bits first.
    const QString longKey(200, QLatin1Char('k'));
    const QByteArray bytes = TStateFile::Encode(TToolState{longKey, QString(), QString()});
    // 200 is 0b1100_1000: its low seven bits 0x48 with the continuation bit set give 0xC8, and the
    // remaining 200 >> 7 = 1 gives 0x01.
    EXPECT_EQ(quint8(bytes[0]), 0xC8);
    EXPECT_EQ(quint8(bytes[1]), 0x01);
    EXPECT_EQ(TStateFile::Decode(bytes, kDefaults).Key, longKey);
}

TEST(StateFile, DamagedContentKeepsWhatWasReadCompletely)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        TToolState expected;
    };
    // Fields read completely before a truncation are kept, and every later field takes the
    // fallback. Bytes left over after the port discard the whole content. A length prefix that
    // never ends, or one over MaxFieldBytes (0xff 0xff 0x7f is 2,097,151), discards everything. In
    // "garbage", 0x05 takes five bytes as the key (decoded as QString::fromUtf8 would decode them)
    // and 0x02 takes 0x03 0x04 as the host.
    const Case cases[] = {
        {"empty file", QByteArray(), kDefaults},
        {"three empty strings", QByteArray(3, '\0'), TToolState{}},
        {"ends inside the host",
         QByteArray("\x02"
                    "AB"
                    "\x09"
                    "127.0",
                    9),
         TToolState{QStringLiteral("AB"), kDefaults.Host, kDefaults.Port}},
        {"ends before the port",
         QByteArray("\x00\x03"
                    "h.x",
                    5),
         TToolState{QString(), QStringLiteral("h.x"), kDefaults.Port}},
        {"length beyond the file",
         QByteArray("\x7f"
                    "abc",
                    4),
         kDefaults},
        {"length with endless continuation", QByteArray(64, '\xff'), kDefaults},
        {"length over the field bound", QByteArray("\xff\xff\x7f", 3) + QByteArray(100, 'x'), kDefaults},
        {"garbage", QByteArray("\x05\x80\x81\xfe\xff\x01\x02\x03\x04", 9),
         TToolState{QString::fromUtf8("\x80\x81\xfe\xff\x01", 5), QStringLiteral("\x03\x04"),
                    kDefaults.Port}},
        // What a crash can leave where the file's blocks were allocated but never written.
        {"zero-filled", QByteArray(21, '\0'), kDefaults},
        {"bytes after the port", QByteArray("\x01K\x01h\x01p\x00", 7), kDefaults},
    };
    // The case name is printed with a failure, since all cases share one assertion.
    for (const Case &c : cases)
        EXPECT_EQ(TStateFile::Decode(c.bytes, kDefaults), c.expected) << c.what;
}

TEST(StateFile, WriterCutsFieldsToTheReadersBound)
{
    const QString ascii(TStateFile::MaxFieldBytes, QLatin1Char('a'));
    const QString twoByteChar = QStringLiteral("\u00e4");
    struct Case {
        const char *what;
        QString key;
        QString kept;
    };
    // The cut happens at a whole character: a two-byte "ä" that ends exactly at the bound is kept,
    // but one that would end a byte past it is dropped entirely.
    const Case cases[] = {
        {"longer than the bound", ascii + QStringLiteral("bcd"), ascii},
        {"exactly the bound", ascii.chopped(2) + twoByteChar, ascii.chopped(2) + twoByteChar},
        {"a character across the bound", ascii.chopped(1) + twoByteChar, ascii.chopped(1)},
    };
    for (const Case &c : cases) {
        const QByteArray bytes =
            TStateFile::Encode(TToolState{c.key, QStringLiteral("h"), QStringLiteral("p")});
        EXPECT_EQ(TStateFile::Decode(bytes, kDefaults),
                  (TToolState{c.kept, QStringLiteral("h"), QStringLiteral("p")}))
            << c.what;
    }

    // A key of bytes that are not UTF-8 grows when it is read (each byte becomes U+FFFD, three
    // bytes); what is read must still be written within the bound and read back the same.
    const QByteArray invalid = QByteArray("\x80\x20", 2) + QByteArray(TStateFile::MaxFieldBytes, '\xff') +
                               QByteArray("\x01h\x01p", 4);
    // The prefix 0x80 0x20 gives 0 + 32 × 128 = 4096. The host can only come out as "h" if that
    // length equals MaxFieldBytes.
    const TToolState read = TStateFile::Decode(invalid, kDefaults);
    EXPECT_EQ(read.Host, "h");
    // Since Encode cuts any field over the bound, equality requires that the key Decode returns
    // already encodes within MaxFieldBytes.
    EXPECT_EQ(TStateFile::Decode(TStateFile::Encode(read), kDefaults), read);
}

TEST(StateFile, ReadTakesNothingButARegularFile)
{
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("system-file"));
    // The link's target holds valid content that is not the fallback, so a fallback result shows
    // that Read refused the link rather than bad content.
    ASSERT_TRUE(TStateFile::Write(elsewhere, kStored));
    const QString path = dir.filePath(QStringLiteral("cache/~tool_SVOX_ProgTool.fds"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("cache"))));

    ASSERT_TRUE(QFile::link(elsewhere, path));
    EXPECT_EQ(TStateFile::Read(path, kDefaults), kDefaults) << "link to a file";
    ASSERT_TRUE(QFile::remove(path));

    // Opening it for reading waits for a writer, which never comes.
    ASSERT_TRUE(PlantFifo(path));
    // Read must return here instead of blocking.
    EXPECT_EQ(TStateFile::Read(path, kDefaults), kDefaults) << "FIFO";
    ASSERT_TRUE(QFile::remove(path));

    // Creates a folder named like the state file itself.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(TStateFile::Read(path, kDefaults), kDefaults) << "folder";
}

TEST(StateFile, WriteReplacesALinkOrFifoNotWhatItLeadsTo)
{
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("system-file"));
    // Arbitrary content that is compared byte for byte after the write through the link.
    const QByteArray system("root:x:0:0:root:/root:/bin/bash\n");
    {
        QFile file(elsewhere);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(system);
    }
    const QString path = dir.filePath(QStringLiteral("~tool_SVOX_ProgTool.fds"));

    ASSERT_TRUE(QFile::link(elsewhere, path));
    ASSERT_TRUE(TStateFile::Write(path, kStored));
    EXPECT_EQ(FileContent(elsewhere), system);
    // The path is replaced by a regular file, not written through the link.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(TStateFile::Read(path, kDefaults), kStored);
    ASSERT_TRUE(QFile::remove(path));

    ASSERT_TRUE(PlantFifo(path));
    ASSERT_TRUE(TStateFile::Write(path, kDefaults));
    // The fallback is kStored, so getting kDefaults proves that the FIFO was replaced by the
    // written file.
    EXPECT_EQ(TStateFile::Read(path, kStored), kDefaults);
}

TEST(StateFile, WriteKeepsItsFolderOwnerOnly)
{
    QTemporaryDir dir;
    const QString created = dir.filePath(QStringLiteral("new/folder"));
    ASSERT_TRUE(TStateFile::Write(created + QStringLiteral("/~tool_SVOX_ProgTool.fds"), kStored));
    // Missing folders are created, and the innermost one gets 0700.
    EXPECT_EQ(FolderMode(created), mode_t(0700));

    const QString existing = dir.filePath(QStringLiteral("existing"));
    ASSERT_TRUE(QDir().mkpath(existing));
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0755), 0);
    ASSERT_TRUE(TStateFile::Write(existing + QStringLiteral("/~tool_SVOX_ProgTool.fds"), kStored));
    // An existing folder that others can read has its mode narrowed to 0700.
    EXPECT_EQ(FolderMode(existing), mode_t(0700));

    // Whoever owns the folder can swap the file under the tool: another user's is not written.
    const QString foreign = dir.filePath(QStringLiteral("foreign"));
    ASSERT_TRUE(QDir().mkpath(foreign));
    // Hands the folder to a uid other than the effective one (0 when not running as root,
    // otherwise 65534) and leaves the group unchanged. Without root, the chown fails and the rest
    // of the test is skipped.
    if (::chown(QFile::encodeName(foreign).constData(), ::geteuid() == 0 ? 65534 : 0, gid_t(-1)) != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    EXPECT_FALSE(TStateFile::Write(foreign + QStringLiteral("/~tool_SVOX_ProgTool.fds"), kStored));
    // A refused write must not even leave an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(foreign + QStringLiteral("/~tool_SVOX_ProgTool.fds")));
}

TEST(StateFile, WriteReplacesTheFileForItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/~tool_SVOX_ProgTool.fds"));
    // A missing file in a missing folder simply gives the fallback.
    EXPECT_EQ(TStateFile::Read(path, kDefaults), kDefaults);

    const TToolState first{QStringLiteral("1234"), QStringLiteral("10.0.0.7"), QStringLiteral("9000")};
    ASSERT_TRUE(TStateFile::Write(path, first));
    EXPECT_EQ(TStateFile::Read(path, kDefaults), first);
    const TToolState second{QString(), QStringLiteral("h"), QStringLiteral("1")};
    // An empty key overwrites the earlier "1234" completely.
    ASSERT_TRUE(TStateFile::Write(path, second));
    EXPECT_EQ(TStateFile::Read(path, kDefaults), second);

    const QFileDevice::Permissions perms = QFile(path).permissions();
    // Group read is not checked; only others' access and group write must be off.
    EXPECT_FALSE(perms & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup));
    // Nothing but the file itself is left behind.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(StateFile, DefaultPathIsPerUserNotTheSharedTemporaryDirectory)
{
    const QString path = TStateFile::DefaultPath();
    EXPECT_TRUE(path.endsWith(QLatin1String("_SVOX_ProgTool.fds")));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QLatin1Char('~')));
    // The file is not placed directly in the shared temporary folder.
    EXPECT_FALSE(QFileInfo(path).absolutePath() == QDir::tempPath());
}

TEST(SessionState, LoopbackSessionsUseLoopbackAndLeaveTheRememberedHost)
{
    struct Case {
        const char *what;
        bool loopback;
        QString remembered;
        QString shown;
        QString enteredDuringTheSession;
        QString written;
    };
    const Case cases[] = {
        {"real session", false, "10.0.0.7", "10.0.0.7", "10.0.0.8", "10.0.0.8"},
        {"loopback, outside host remembered", true, "192.168.16.254", "127.0.0.1", "127.0.0.1",
         "192.168.16.254"},
        {"loopback, loopback host remembered", true, "127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.2"},
        {"loopback, empty host remembered", true, "", "", "127.0.0.1", ""},
    };
    // The key and port always come from the state at the session's end; only the host depends on
    // loopback mode.
    for (const Case &c : cases) {
        const NetworkDefaults net(c.loopback, QString());
        const TToolState remembered{QStringLiteral("KEY"), c.remembered, QStringLiteral("8081")};
        EXPECT_EQ(TSessionState::ForSession(remembered, net),
                  (TToolState{QStringLiteral("KEY"), c.shown, QStringLiteral("8081")}))
            << c.what;
        const TToolState ended{QStringLiteral("KEY2"), c.enteredDuringTheSession, QStringLiteral("9000")};
        EXPECT_EQ(TSessionState::ToRemember(remembered, ended, net),
                  (TToolState{QStringLiteral("KEY2"), c.written, QStringLiteral("9000")}))
            << c.what;
    }

    // Without a file the device's own address is remembered, in loopback mode too.
    EXPECT_EQ(TSessionState::Defaults(), kDefaults);
}
