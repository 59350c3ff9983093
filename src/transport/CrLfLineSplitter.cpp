#include "CrLfLineSplitter.h"

#include <utility>

TCrLfLineSplitter::TCrLfLineSplitter(qsizetype maxLine) : fMaxLine(maxLine) {}

QStringList TCrLfLineSplitter::Append(const QString &text)
{
    QStringList lines;
    fBuffer += text;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = fBuffer.indexOf(QLatin1String("\r\n"), start);
        if (end < 0)
            break;
        const qsizetype length = end - start;
        if (fDiscarding) {
            fDiscarding = false; // counted when it outgrew the bound
        } else if (length > fMaxLine) {
            ++fDiscarded;
        } else if (length > 0) {
            lines.append(fBuffer.mid(start, length));
        }
        start = end + 2;
    }
    fBuffer.remove(0, start);
    // A trailing CR may be the first half of the CR LF that ends the line: it does not count
    // towards the line's length, and it is kept when the rest is dropped.
    const bool endsWithCr = fBuffer.endsWith(QLatin1Char('\r'));
    if (!fDiscarding && fBuffer.size() - (endsWithCr ? 1 : 0) > fMaxLine) {
        fDiscarding = true;
        ++fDiscarded;
    }
    if (fDiscarding)
        fBuffer = endsWithCr ? QStringLiteral("\r") : QString();
    return lines;
}

void TCrLfLineSplitter::Clear()
{
    fBuffer.clear();
    fDiscarding = false;
}

qsizetype TCrLfLineSplitter::TakeDiscarded()
{
    return std::exchange(fDiscarded, 0);
}
