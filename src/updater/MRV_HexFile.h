#pragma once
// Reading and checking an Intel-HEX update file before anything touches the device.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

struct THexFileCheck {
    QStringList Lines; // the file's lines without line ends; empty unless the file is good
    int BadLine = 0;   // 1-based number of the first bad line, 0 when none or the file as a whole
    QString Error;     // why the file was refused; empty when it is good
};

// Largest update file accepted; real firmware files are a few megabytes at most.
inline constexpr qint64 HEX_FILE_MAX_BYTES = 64 * 1024 * 1024;

// Record types of Intel-HEX: data, end of file, extended segment address, start segment
// address, extended linear address, start linear address.
inline constexpr int HEX_RECORD_DATA = 0x00;
inline constexpr int HEX_RECORD_END_OF_FILE = 0x01;
inline constexpr int HEX_RECORD_LAST_TYPE = 0x05;

// Value of one hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(QChar c);

// Empty when `line` is one Intel-HEX record: ":", hexadecimal pairs, a byte count that
// matches the length, a known record type with the data length that type has, and a correct
// record checksum; otherwise the reason.
QString HexRecordFault(const QString &line);

// Checks the text of a whole file (LF or CR LF line ends, a final line end adds no line):
// every line a record, at least one data record, and exactly one end-of-file record, last.
THexFileCheck CheckHexText(QByteArrayView text);

// Reads the file, at most HEX_FILE_MAX_BYTES, and checks it as CheckHexText does.
THexFileCheck LoadHexFile(const QString &path);
