#pragma once
// Reading and checking an Intel-HEX update file before anything touches the device.
#include <QString>
#include <QStringList>

struct THexFileCheck {
    QStringList Lines; // the file's lines without line ends; empty unless the file is good
    int BadLine = 0;   // 1-based number of the first bad line, 0 when none
    QString Error;     // why the file was refused; empty when it is good
};

// Largest update file accepted; real firmware files are a few megabytes at most.
inline constexpr qint64 HEX_FILE_MAX_BYTES = 64 * 1024 * 1024;

// Value of one hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(QChar c);

// Empty when `line` is one Intel-HEX record: ":", hexadecimal pairs, a byte count that
// matches the length and a correct record checksum; otherwise the reason.
QString HexRecordFault(const QString &line);

// Reads the file (LF or CR LF line ends, a final line end adds no line) and checks every line.
THexFileCheck LoadHexFile(const QString &path);
