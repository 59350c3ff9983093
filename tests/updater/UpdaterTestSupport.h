#pragma once
// Shared pieces of the updater tests: the fake hidapi library, a Qt application, time run
// faster, and Intel-HEX files made to measure.
#include "UpdateTiming.h"
#include "fake_hidapi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace UpdaterTest {

inline constexpr unsigned short BootVendor = 0x04D8;
inline constexpr unsigned short BootProduct = 0x003C;

// Every interval of the updater at a tenth of its real length.
inline const TTiming TestTiming{0.1};

// Points the updater at the fake library and resets it; call before creating any THid.
inline void UseFakeHid()
{
    qputenv("SVOX_HIDAPI_LIBRARY", FAKE_HIDAPI_PATH);
    fake_hid_reset();
}

inline QApplication &App()
{
    static int argc = 1;
    static char name[] = "test_updater";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// One Intel-HEX record with a correct checksum.
inline QString Record(int type, int address, const QList<int> &data)
{
    QList<int> bytes{int(data.size()), (address >> 8) & 0xFF, address & 0xFF, type};
    bytes += data;
    int sum = 0;
    QString line = QStringLiteral(":");
    for (int b : bytes) {
        line += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        sum += b;
    }
    return line + QStringLiteral("%1").arg((0x100 - (sum & 0xFF)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// `count` lines: an extended-address record, data records, the end-of-file record. The data
// bytes run through every value, so the control bytes of the framing occur often.
inline QStringList HexLines(int count)
{
    QStringList lines{Record(4, 0, {0x00, 0x00})};
    for (int i = 1; i < count - 1; ++i) {
        QList<int> data;
        for (int k = 0; k < 16; ++k)
            data.append((i * 16 + k) & 0xFF);
        lines.append(Record(0, (i * 16) & 0xFFFF, data));
    }
    lines.append(QStringLiteral(":00000001FF"));
    return lines;
}

inline QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

inline QString WriteHexFile(const QTemporaryDir &dir, const QStringList &lines)
{
    return WriteFile(dir, QStringLiteral("firmware.hex"),
                     lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

// The bytes of a record line after its ":", as the device receives them.
inline QByteArray RecordBytes(const QString &line)
{
    return QByteArray::fromHex(line.mid(1).toLatin1());
}

inline QByteArray ProgramPayload(int index)
{
    unsigned char buf[512];
    const int n = fake_hid_program_payload(index, buf, sizeof buf);
    return n < 0 ? QByteArray() : QByteArray(reinterpret_cast<const char *>(buf), n);
}

} // namespace UpdaterTest
