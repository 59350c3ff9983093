#include "MRV_HexFile.h"

#include <QFile>

namespace {

// Number of data bytes each record type must carry; -1 for any number (data records).
int TypeDataLength(int type)
{
    switch (type) {
    case HEX_RECORD_END_OF_FILE: return 0;
    case 0x02: // extended segment address
    case 0x04: // extended linear address
        return 2;
    case 0x03: // start segment address
    case 0x05: // start linear address
        return 4;
    default: return -1;
    }
}

// Byte `index` of a record line whose characters were checked to be hexadecimal.
int RecordByte(const QString &line, int index)
{
    return HexDigitValue(line[1 + 2 * index]) * 16 + HexDigitValue(line[2 + 2 * index]);
}

THexFileCheck Refuse(int line, const QString &error)
{
    THexFileCheck result;
    result.BadLine = line;
    result.Error = error;
    return result;
}

} // namespace

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

QString HexRecordFault(const QString &line)
{
    // ":" + byte count, address (2), type, data, checksum: at least 5 bytes.
    if (!line.startsWith(u':'))
        return QStringLiteral("it does not start with ':'");
    if ((line.size() - 1) % 2 != 0 || line.size() < 11)
        return QStringLiteral("its length is not that of a record");
    uint8_t sum = 0;
    const qsizetype bytes = (line.size() - 1) / 2;
    for (qsizetype i = 0; i < bytes; ++i) {
        const int hi = HexDigitValue(line[1 + 2 * i]);
        const int lo = HexDigitValue(line[2 + 2 * i]);
        if (hi < 0 || lo < 0)
            return QStringLiteral("it holds a character that is not hexadecimal");
        const uint8_t b = uint8_t(hi * 16 + lo);
        if (i == 0 && b + 5 != bytes)
            return QStringLiteral("its byte count does not match its length");
        sum = uint8_t(sum + b);
    }
    if (sum != 0)
        return QStringLiteral("its checksum is wrong");
    const int type = RecordByte(line, 3);
    const QString typeText = QStringLiteral("%1").arg(type, 2, 16, QLatin1Char('0')).toUpper();
    if (type > HEX_RECORD_LAST_TYPE)
        return QStringLiteral("its record type %1 is unknown").arg(typeText);
    const int length = TypeDataLength(type);
    if (length >= 0 && RecordByte(line, 0) != length)
        return QStringLiteral("it carries %1 data bytes, a record of type %2 carries %3")
            .arg(RecordByte(line, 0))
            .arg(typeText)
            .arg(length);
    return {};
}

THexFileCheck CheckHexText(QByteArrayView text)
{
    QList<QByteArrayView> raw;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        raw.append(line);
        start = end + 1;
    }
    // Blank lines after the last record are left by many editors; they are not records and
    // are neither checked nor sent. A blank line between records still refuses the file.
    while (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    if (raw.isEmpty())
        return Refuse(0, QStringLiteral("The file holds no Intel-HEX records."));

    QStringList lines;
    lines.reserve(raw.size());
    int endOfFileLine = 0;
    bool data = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const int number = int(i + 1);
        const QString line = QString::fromLatin1(raw[i]);
        const QString fault = HexRecordFault(line);
        if (!fault.isEmpty())
            return Refuse(number,
                          QStringLiteral("Line %1 is not an Intel-HEX record: %2.").arg(number).arg(fault));
        // Records behind the end would be programmed after the device was told the image is complete.
        if (endOfFileLine > 0)
            return Refuse(number, QStringLiteral("Line %1 follows the end-of-file record of line %2.")
                                      .arg(number)
                                      .arg(endOfFileLine));
        const int type = RecordByte(line, 3);
        if (type == HEX_RECORD_END_OF_FILE)
            endOfFileLine = number;
        if (type == HEX_RECORD_DATA && RecordByte(line, 0) > 0)
            data = true;
        lines.append(line);
    }
    // A file cut short at a line end is made of good records; only its missing end shows it.
    if (endOfFileLine == 0)
        return Refuse(
            0, QStringLiteral("The file has no end-of-file record: it is incomplete, perhaps cut short."));
    if (!data)
        return Refuse(0, QStringLiteral("The file holds no data records."));
    THexFileCheck result;
    result.Lines = std::move(lines);
    return result;
}

THexFileCheck LoadHexFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(0, QStringLiteral("The file cannot be read: %1").arg(file.errorString()));
    const QString tooLarge = QStringLiteral("The file is too large for an update file.");
    if (file.size() > HEX_FILE_MAX_BYTES)
        return Refuse(0, tooLarge);
    const QByteArray data = file.read(HEX_FILE_MAX_BYTES + 1);
    if (data.size() > HEX_FILE_MAX_BYTES)
        return Refuse(0, tooLarge);
    return CheckHexText(data);
}
