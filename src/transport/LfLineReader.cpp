#include "LfLineReader.h"

QByteArray SevenBitText(QByteArray bytes)
{
    for (char &c : bytes)
        if (static_cast<unsigned char>(c) > 127)
            c = '?';
    return bytes;
}

void TLfLineReader::Append(const QByteArray &bytes)
{
    // The lines taken go once per read, not once per line.
    FBuffer.remove(0, FStart);
    FStart = 0;
    FBuffer += SevenBitText(bytes);
}

TLfLineReader::TNext TLfLineReader::Next(QString &line)
{
    const qsizetype end = FBuffer.indexOf('\n', FStart);
    if (end < 0) {
        // A CR at the end may be the first half of the line end, its LF still on the way: it
        // does not count towards the line's length.
        const qsizetype rest = Pending() - (FBuffer.endsWith('\r') ? 1 : 0);
        return rest > FMaxLine ? TNext::TooLong : TNext::NoLine;
    }
    qsizetype length = end - FStart;
    if (length > 0 && FBuffer.at(end - 1) == '\r')
        --length;
    if (length > FMaxLine)
        return TNext::TooLong;
    line = QString::fromLatin1(FBuffer.constData() + FStart, length);
    FStart = end + 1;
    return TNext::Line;
}

void TLfLineReader::Clear()
{
    FBuffer.clear();
    FStart = 0;
}
