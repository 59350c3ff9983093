#include "QtPrinters.h"
#include "StateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const TToolState kDefaults{QString(), QStringLiteral("192.168.16.254"), QStringLiteral("8080")};

void PrintTo(const TToolState &s, std::ostream *os)
{
    *os << "{" << s.Key.toStdString() << "|" << s.Host.toStdString() << "|" << s.Port.toStdString() << "}";
}
} // namespace

TEST(StateFile, EncodingIsLengthPrefixedUtf8)
{
    const TToolState state{QStringLiteral("K\u00e4y"), QStringLiteral("127.0.0.1"), QStringLiteral("8080")};
    const QByteArray expected = QByteArray("\x04K\xc3\xa4y", 5) + "\x09" "127.0.0.1" "\x04" "8080";
    EXPECT_EQ(TStateFile::Encode(state), expected);
    EXPECT_EQ(TStateFile::Decode(expected, kDefaults), state);

    // Lengths above 127 take a second byte, low seven bits first.
    const QString longKey(200, QLatin1Char('k'));
    const QByteArray bytes = TStateFile::Encode(TToolState{longKey, QString(), QString()});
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
    const Case cases[] = {
        {"empty file", QByteArray(), kDefaults},
        {"three empty strings", QByteArray(3, '\0'), TToolState{}},
        {"ends inside the host", QByteArray("\x02" "AB" "\x09" "127.0", 9),
         TToolState{QStringLiteral("AB"), kDefaults.Host, kDefaults.Port}},
        {"ends before the port", QByteArray("\x00\x03" "h.x", 5),
         TToolState{QString(), QStringLiteral("h.x"), kDefaults.Port}},
        {"length beyond the file", QByteArray("\x7f" "abc", 4), kDefaults},
        {"length with endless continuation", QByteArray(64, '\xff'), kDefaults},
        {"length over the field bound", QByteArray("\xff\xff\x7f", 3) + QByteArray(100, 'x'), kDefaults},
        {"garbage", QByteArray("\x05\x80\x81\xfe\xff\x01\x02\x03\x04", 9),
         TToolState{QString::fromUtf8("\x80\x81\xfe\xff\x01", 5), QStringLiteral("\x03\x04"), kDefaults.Port}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TStateFile::Decode(c.bytes, kDefaults), c.expected) << c.what;
}

TEST(StateFile, WriteReplacesTheFileForItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/~tool_SVOX_ProgTool.fds"));
    EXPECT_EQ(TStateFile::Read(path, kDefaults), kDefaults);

    const TToolState first{QStringLiteral("1234"), QStringLiteral("10.0.0.7"), QStringLiteral("9000")};
    ASSERT_TRUE(TStateFile::Write(path, first));
    EXPECT_EQ(TStateFile::Read(path, kDefaults), first);
    const TToolState second{QString(), QStringLiteral("h"), QStringLiteral("1")};
    ASSERT_TRUE(TStateFile::Write(path, second));
    EXPECT_EQ(TStateFile::Read(path, kDefaults), second);

    const QFileDevice::Permissions perms = QFile(path).permissions();
    EXPECT_FALSE(perms & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup));
    // Nothing but the file itself is left behind.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(StateFile, DefaultPathIsPerUserNotTheSharedTemporaryDirectory)
{
    const QString path = TStateFile::DefaultPath();
    EXPECT_TRUE(path.endsWith(QLatin1String("_SVOX_ProgTool.fds")));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QLatin1Char('~')));
    EXPECT_FALSE(QFileInfo(path).absolutePath() == QDir::tempPath());
}
