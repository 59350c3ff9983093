#include "CrLfLineSplitter.h"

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
        if (fDiscarding)
            fDiscarding = false;
        else if (end > start)
            lines.append(fBuffer.mid(start, end - start));
        start = end + 2;
    }
    fBuffer.remove(0, start);
    if (fBuffer.size() > fMaxLine) {
        // Keep a trailing CR: it may be the first half of the CR LF that ends the long line.
        const bool endsWithCr = fBuffer.endsWith(QLatin1Char('\r'));
        fBuffer = endsWithCr ? QStringLiteral("\r") : QString();
        fDiscarding = true;
    }
    return lines;
}

void TCrLfLineSplitter::Clear()
{
    fBuffer.clear();
    fDiscarding = false;
}
