#include "MRV_HexFile.h"

#include <QFile>

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

QString HexRecordFault(const QString &line) {
    // ":" + byte count, address (2), type, data, checksum: at least 5 bytes.
    if (!line.startsWith(u':')) return QStringLiteral("it does not start with ':'");
    if ((line.size() - 1) % 2 != 0 || line.size() < 11)
        return QStringLiteral("its length is not that of a record");
    uint8_t sum = 0;
    const qsizetype bytes = (line.size() - 1) / 2;
    for (qsizetype i = 0; i < bytes; ++i) {
        const int hi = HexDigitValue(line[1 + 2 * i]);
        const int lo = HexDigitValue(line[2 + 2 * i]);
        if (hi < 0 || lo < 0) return QStringLiteral("it holds a character that is not hexadecimal");
        const uint8_t b = uint8_t(hi * 16 + lo);
        if (i == 0 && b + 5 != bytes) return QStringLiteral("its byte count does not match its length");
        sum = uint8_t(sum + b);
    }
    if (sum != 0) return QStringLiteral("its checksum is wrong");
    return {};
}

THexFileCheck LoadHexFile(const QString &path) {
    THexFileCheck result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = QStringLiteral("The file cannot be read: %1").arg(file.errorString());
        return result;
    }
    if (file.size() > HEX_FILE_MAX_BYTES) {
        result.Error = QStringLiteral("The file is too large for an update file.");
        return result;
    }
    const QByteArray data = file.read(HEX_FILE_MAX_BYTES + 1);
    if (data.size() > HEX_FILE_MAX_BYTES) {
        result.Error = QStringLiteral("The file is too large for an update file.");
        return result;
    }
    QList<QByteArray> raw = data.split('\n');
    for (QByteArray &bytes : raw)
        if (bytes.endsWith('\r')) bytes.chop(1);
    // Blank lines after the last record are left by many editors; they are not records and
    // are neither checked nor sent. A blank line between records still refuses the file.
    while (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
    if (raw.isEmpty()) {
        result.Error = QStringLiteral("The file holds no Intel-HEX records.");
        return result;
    }
    QStringList lines;
    lines.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QString line = QString::fromLatin1(raw[i]);
        const QString fault = HexRecordFault(line);
        if (!fault.isEmpty()) {
            result.BadLine = int(i + 1);
            result.Error = QStringLiteral("Line %1 is not an Intel-HEX record: %2.").arg(i + 1).arg(fault);
            return result;
        }
        lines.append(line);
    }
    result.Lines = std::move(lines);
    return result;
}
