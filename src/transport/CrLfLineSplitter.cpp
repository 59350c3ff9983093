#include "CrLfLineSplitter.h"

#include <utility>

TCrLfLineSplitter::TCrLfLineSplitter(qsizetype maxLine) : FMaxLine(maxLine) {}

QStringList TCrLfLineSplitter::Append(const QString &text)
{
    QStringList lines;
    FBuffer += text;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = FBuffer.indexOf(QLatin1String("\r\n"), start);
        if (end < 0)
            break;
        const qsizetype length = end - start;
        if (FDiscarding) {
            FDiscarding = false; // counted when it outgrew the bound
        } else if (length > FMaxLine) {
            ++FDiscarded;
        } else if (length > 0) {
            lines.append(FBuffer.mid(start, length));
        }
        start = end + 2;
    }
    FBuffer.remove(0, start);
    // A trailing CR may be the first half of the CR LF that ends the line: it does not count
    // towards the line's length, and it is kept when the rest is dropped.
    const bool endsWithCr = FBuffer.endsWith(QLatin1Char('\r'));
    if (!FDiscarding && FBuffer.size() - (endsWithCr ? 1 : 0) > FMaxLine) {
        FDiscarding = true;
        ++FDiscarded;
    }
    if (FDiscarding)
        FBuffer = endsWithCr ? QStringLiteral("\r") : QString();
    return lines;
}

void TCrLfLineSplitter::Clear()
{
    FBuffer.clear();
    FDiscarding = false;
}

qsizetype TCrLfLineSplitter::TakeDiscarded()
{
    return std::exchange(FDiscarded, 0);
}
