// Bootloader frames, CRC, answer parsing and the check of update files.
#include "MRV_Bootloader.h"
#include "MRV_HexFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes `content` to a file in `dir` and returns its path even if opening fails; the failed open
// is only recorded as a test failure, so a later load sees a missing or empty file.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

QByteArray Hex(const char *text)
{
    // Spaces are removed before decoding, so "00 01 10" becomes the three bytes 0x00, 0x01, 0x10
    // and the worked frames below can be written in readable groups.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// An answer as the device sends it: SOH, stuffed body with CRC (low byte first), EOT.
QByteArray DeviceAnswer(QByteArray body)
{
    // The CRC covers only the body. It is appended low byte first and then stuffed like the body,
    // so a CRC byte equal to a control byte also gets a DLE.
    const uint16_t crc = MRV_Bootloader_CalcCRC(body);
    body.append(char(crc & 0xFF)).append(char(crc >> 8));
    QByteArray out(1, char(BOOT_SOH));
    for (char b : body) {
        // Stuffing puts one DLE before each SOH, EOT or DLE. From the worked frames below, these
        // are 0x01, 0x04 and 0x10.
        if (b == BOOT_SOH || b == BOOT_EOT || b == BOOT_DLE)
            out.append(char(BOOT_DLE));
        out.append(b);
    }
    out.append(char(BOOT_EOT));
    return out;
}

TEST(BootCrc, KnownValues)
{
    // The nine-digit check string gives 0x31C3, as CRC-16 with polynomial 0x1021 and start value 0
    // does. A single byte gives that polynomial times the byte without carries: 0x05 gives 0x1021
    // XOR 0x4084 = 0x50A5.
    EXPECT_EQ(MRV_Bootloader_CalcCRC(QByteArray("123456789")), 0x31C3);
    EXPECT_EQ(MRV_Bootloader_CalcCRC(Hex("01")), 0x1021);
    EXPECT_EQ(MRV_Bootloader_CalcCRC(Hex("02")), 0x2042);
    EXPECT_EQ(MRV_Bootloader_CalcCRC(Hex("05")), 0x50A5);
    EXPECT_EQ(MRV_Bootloader_CalcCRC(QByteArray()), 0x0000);

    // CheckCRC takes a message followed by its CRC, low byte first. 01 21 10 is the byte 0x01 with
    // CRC 0x1021, swapped bytes fail, and one lone byte is too short to hold a CRC.
    EXPECT_TRUE(TBootSVOX::CheckCRC(Hex("01 21 10")));
    EXPECT_FALSE(TBootSVOX::CheckCRC(Hex("01 10 21")));
    EXPECT_FALSE(TBootSVOX::CheckCRC(Hex("01")));
    EXPECT_TRUE(TBootSVOX::CheckCRC(Hex("00 00"))); // empty message, CRC 0
}

TEST(BootFrames, WorkedFrames)
{
    // Each frame is a leading 0x00, SOH, the stuffed command and CRC, and EOT. In the version
    // frame both the command 0x01 and the CRC high byte 0x10 get a DLE. In the program frame the
    // 0x04 of the record gets one too, and the CRC is 0x2C32.
    EXPECT_EQ(TBootSVOX::GetVersionCmd(), Hex("00 01 10 01 21 10 10 04"));
    EXPECT_EQ(TBootSVOX::GetEraseCmd(), Hex("00 01 02 42 20 04"));
    EXPECT_EQ(TBootSVOX::GetJumpAppCmd(), Hex("00 01 05 A5 50 04"));
    EXPECT_EQ(TBootSVOX::GetProgCmd(":020000040000FA"), Hex("00 01 03 02 00 00 10 04 00 00 FA 32 2C 04"));
}

TEST(BootFrames, OnlyControlBytesAreEscaped)
{
    // Every byte value as payload, alone and in front of another: the frame holds a DLE
    // exactly before each SOH, EOT or DLE of the body, and unstuffing gives the body back.
    for (int b = 0; b < 256; ++b) {
        // The second byte 0xFF - b places every value both first and after another value, so a
        // control byte is tested at each position of the payload.
        const QByteArray payload = QByteArray(1, char(b)) + char(0xFF - b);
        const QByteArray frame = TBootSVOX::AddCmdToFrame(QByteArray(1, char(0x03)) + payload);
        ASSERT_EQ(frame.at(0), 0);
        ASSERT_EQ(frame.at(1), char(BOOT_SOH));
        ASSERT_EQ(frame.back(), char(BOOT_EOT));
        QByteArray body;
        // This unstuffs the frame between SOH, at index 1, and the final EOT. After a DLE only a
        // control byte may follow, and outside an escape no raw SOH or EOT may appear.
        for (qsizetype i = 2; i < frame.size() - 1; ++i) {
            const uint8_t c = uint8_t(frame[i]);
            if (c == BOOT_DLE) {
                ++i;
                const uint8_t next = uint8_t(frame[i]);
                ASSERT_TRUE(next == BOOT_SOH || next == BOOT_EOT || next == BOOT_DLE) << "byte " << b;
                body.append(char(next));
            } else {
                ASSERT_TRUE(c != BOOT_SOH && c != BOOT_EOT) << "unescaped control byte, payload " << b;
                body.append(char(c));
            }
        }
        // The unstuffed body must still pass the CRC check, and its first three bytes must be the
        // command 0x03 and the payload.
        ASSERT_TRUE(TBootSVOX::CheckCRC(body)) << b;
        ASSERT_EQ(body.left(3), QByteArray(1, char(0x03)) + payload) << b;
    }
}

TEST(BootFrames, ProgramLinesAreTakenAsPairs)
{
    // GetProgCmd skips the first character, whatever it is, and decodes the rest as hex pairs in
    // either case. An odd last character is dropped, an empty line gives the bare command 0x03,
    // and a pair that is not hex throws EConvertError.
    const QByteArray plain = TBootSVOX::GetProgCmd(":0102");
    EXPECT_EQ(plain, TBootSVOX::AddCmdToFrame(Hex("03 01 02")));
    EXPECT_EQ(TBootSVOX::GetProgCmd(":0102A"), plain) << "an odd last character is dropped";
    EXPECT_EQ(TBootSVOX::GetProgCmd("X0102"), plain) << "the first character is not looked at";
    EXPECT_EQ(TBootSVOX::GetProgCmd(":0a0B"), TBootSVOX::AddCmdToFrame(Hex("03 0A 0B")));
    EXPECT_EQ(TBootSVOX::GetProgCmd(""), TBootSVOX::AddCmdToFrame(Hex("03")));
    EXPECT_EQ(TBootSVOX::GetProgCmd(":"), TBootSVOX::AddCmdToFrame(Hex("03")));
    for (const char *bad : {":0G", ":G0", ": 1", ":0102+3"})
        EXPECT_THROW(TBootSVOX::GetProgCmd(bad), EConvertError) << bad;
}

TEST(BootAnswers, Version)
{
    struct Case {
        const char *name;
        QByteArray answer;
        QString version;
    };
    // Index 4 of this frame is the minor byte 0x05, after SOH, the escaped 0x01 and 0x02. Flipping
    // its low bit makes it 0x04, so the CRC no longer matches.
    QByteArray corrupted = DeviceAnswer(Hex("01 02 05"));
    corrupted[4] = char(corrupted[4] ^ 0x01);
    const QByteArray good = DeviceAnswer(Hex("01 02 05"));
    // The answer body is 0x01, major, minor. "stuffed numbers" escapes 0x10 and 0x04, which gives
    // 16.4, and "stuffed minor" escapes 0x01. Any answer that is unreadable, too short or has a
    // bad CRC leaves "n.a.".
    const Case cases[] = {
        {"plain", good, "Bootloader-Version: 2.5"},
        {"padded report", good + QByteArray(40, '\0'), "Bootloader-Version: 2.5"},
        {"stuffed numbers", DeviceAnswer(Hex("01 10 04")), "Bootloader-Version: 16.4"},
        {"stuffed minor", DeviceAnswer(Hex("01 03 01")), "Bootloader-Version: 3.1"},
        {"corrupted byte", corrupted, "n.a."},
        {"cut short", good.left(5), "n.a."},
        {"ends in DLE", Hex("01 10 01 02 10"), "n.a."},
        {"empty", QByteArray(), "n.a."},
    };
    for (const Case &c : cases) {
        // A new object for each case, so a version read in one case cannot remain for the next.
        TBootSVOX boot;
        boot.EvalVersionResponse(c.answer);
        EXPECT_EQ(boot.Version(), c.version) << c.name;
    }
}

TEST(BootAnswers, Erase)
{
    TBootSVOX boot;
    EXPECT_FALSE(boot.Erased());
    boot.EvalEraseResponse(DeviceAnswer(Hex("02")));
    EXPECT_TRUE(boot.Erased());
    QByteArray bad = DeviceAnswer(Hex("02"));
    // Index 2 is the CRC low byte 0x42, which becomes 0x02. The failed check sets Erased back to
    // false after the good answer before it.
    bad[2] = char(bad[2] ^ 0x40);
    boot.EvalEraseResponse(bad);
    EXPECT_FALSE(boot.Erased());
    // SOH and the erase code with no CRC and no EOT are not accepted either.
    boot.EvalEraseResponse(Hex("01 02"));
    EXPECT_FALSE(boot.Erased());
}

TEST(HexFile, RecordFaults)
{
    struct Case {
        QString line;
        bool good;
    };
    const Case cases[] = {
        {":00000001FF", true},
        {":020000040000FA", true},
        {":10010000214601360121470136007EFE09D2190140", true},
        {":10010000214601360121470136007efe09d2190140", true},
        {"", false},
        {"00000001FF", false},                       // no colon
        {":00000001FE", false},                      // checksum
        {":01000001FF", false},                      // byte count larger than the data
        {":020000040000FA00", false},                // byte count smaller than the data
        {":00000001F", false},                       // odd length
        {":0000001FF", false},                       // too short
        {":00000001FG", false},                      // not hexadecimal
        {":00000001FF ", false},                     // trailing blank
        {QStringLiteral(":00000001F\u00C6"), false}, // non-ASCII
        {":0000000000", true},                       // data record without data
        {":020000021000EC", true},                   // extended segment address
        {":0400000300003800C1", true},               // start segment address
        {":0400000500000000F7", true},               // start linear address
        {":00000006FA", false},                      // unknown record type
        {":0100000DAA48", false},                    // unknown record type
        {":01000001AA54", false},                    // end of file with data
        {":03000004000000F9", false},                // extended address of 3 bytes
        {":020000050000F9", false},                  // start address of 2 bytes
    };
    // HexRecordFault returns an empty text for a well-formed record and a reason otherwise. The
    // cases check the colon, even length, hex digits, byte count, checksum, the known record types
    // and the data length each type requires.
    for (const Case &c : cases)
        EXPECT_EQ(HexRecordFault(c.line).isEmpty(), c.good) << qPrintable(c.line);
}

TEST(HexFile, LoadChecksEveryLine)
{
    QTemporaryDir dir;
    const QString eof = QStringLiteral(":00000001FF");
    const QString ext = QStringLiteral(":020000040000FA");

    const QString data = QStringLiteral(":10010000214601360121470136007EFE09D2190140");

    // CRLF and LF endings give the same lines, with the endings stripped, and a last line without
    // a newline is still read.
    const THexFileCheck crlf = LoadHexFile(WriteFile(dir, "a.hex",
                                                     ":020000040000FA\r\n"
                                                     ":10010000214601360121470136007EFE09D2190140\r\n"
                                                     ":00000001FF\r\n"));
    EXPECT_TRUE(crlf.Error.isEmpty()) << qPrintable(crlf.Error);
    EXPECT_EQ(crlf.Lines, QStringList({ext, data, eof}));

    const THexFileCheck lf = LoadHexFile(WriteFile(dir, "b.hex",
                                                   ":020000040000FA\n"
                                                   ":10010000214601360121470136007EFE09D2190140\n"
                                                   ":00000001FF"));
    EXPECT_EQ(lf.Lines, QStringList({ext, data, eof}));

    // Blank lines after the last record are dropped, not sent.
    const THexFileCheck trailing = LoadHexFile(WriteFile(dir, "c.hex",
                                                         ":10010000214601360121470136007EFE09D2190140\r\n"
                                                         ":00000001FF\r\n\r\n\n"));
    EXPECT_TRUE(trailing.Error.isEmpty()) << qPrintable(trailing.Error);
    EXPECT_EQ(trailing.Lines, QStringList({data, eof}));

    struct Bad {
        QByteArray content;
        int line;
    };
    // BadLine counts from 1 and is 0 when no single line is at fault, as for an empty file or one
    // with only blank lines. On each error Lines stays empty, so nothing can be sent from a partly
    // read file.
    const Bad bad[] = {
        {":020000040000FA\r\n\r\n:00000001FF\r\n", 2}, // empty line in the middle
        {":020000040000FA\n:00000001FF\n:0000", 3},    {"garbage", 1}, {"", 0}, {"\n\r\n", 0},
    };
    for (const Bad &b : bad) {
        const THexFileCheck check = LoadHexFile(WriteFile(dir, "bad.hex", b.content));
        EXPECT_FALSE(check.Error.isEmpty()) << b.content.constData();
        EXPECT_TRUE(check.Lines.isEmpty());
        EXPECT_EQ(check.BadLine, b.line) << b.content.constData();
        if (b.line > 0) {
            EXPECT_TRUE(check.Error.contains(QStringLiteral("Line %1 ").arg(b.line)))
                << qPrintable(check.Error);
        }
    }

    // A file that does not exist gives a read error instead of a record fault.
    const THexFileCheck missing = LoadHexFile(QDir(dir.path()).filePath("missing.hex"));
    EXPECT_TRUE(missing.Error.startsWith("The file cannot be read")) << qPrintable(missing.Error);
}

TEST(HexFile, OnlyCompleteImagesAreAccepted)
{
    const QByteArray ext = ":020000040000FA\r\n";
    const QByteArray data = ":10010000214601360121470136007EFE09D2190140\r\n";
    const QByteArray eof = ":00000001FF\r\n";
    struct Case {
        const char *name;
        QByteArray text;
        int badLine;
        const char *error; // empty for a usable file
    };
    // CheckHexText also checks the file as a whole, which a single record cannot show: a missing
    // end record, anything after it, or no data record with data. Those whole-file faults leave
    // BadLine at 0, while after-the-end errors name both lines.
    const Case cases[] = {
        {"complete", ext + data + data + eof, 0, ""},
        {"data only and the end", data + eof, 0, ""},
        {"cut short at a line end", ext + data + data, 0,
         "The file has no end-of-file record: it is incomplete, perhaps cut short."},
        {"cut short in the end record", ext + data + ":000000", 3, "Line 3 is not an Intel-HEX record"},
        {"record after the end", ext + data + eof + data, 4,
         "Line 4 follows the end-of-file record of line 3."},
        {"two end records", ext + data + eof + eof, 4, "Line 4 follows the end-of-file record of line 3."},
        {"no data record", ext + eof, 0, "The file holds no data records."},
        {"data records without data", ext + ":0000000000\r\n" + eof, 0, "The file holds no data records."},
        {"unknown record type", ext + data + ":00000006FA\r\n" + eof, 3,
         "Line 3 is not an Intel-HEX record: its record type 06 is unknown."},
    };
    for (const Case &c : cases) {
        const THexFileCheck check = CheckHexText(c.text);
        EXPECT_EQ(check.BadLine, c.badLine) << c.name;
        if (*c.error) {
            EXPECT_TRUE(check.Error.startsWith(QLatin1String(c.error)))
                << c.name << ": " << qPrintable(check.Error);
            EXPECT_TRUE(check.Lines.isEmpty()) << c.name;
        } else {
            EXPECT_TRUE(check.Error.isEmpty()) << c.name << ": " << qPrintable(check.Error);
            EXPECT_FALSE(check.Lines.isEmpty()) << c.name;
        }
    }
}

} // namespace
