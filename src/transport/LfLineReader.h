#pragma once
// Cuts the bytes the WiFi link receives into lines: LF ends a line and a CR just before it is
// dropped; every byte above 127 reads as "?" (the module's text is 7-bit). A line, or an
// unfinished rest, longer than the bound is an error: the link ends rather than wait for a line
// end that may never come. No I/O, so any bytes can be handed in.
#include <QByteArray>
#include <QString>

// The module's text is 7-bit: every byte above 127 stands as "?".
QByteArray SevenBitText(QByteArray bytes);

class TLfLineReader {
public:
    explicit TLfLineReader(qsizetype maxLine) : FMaxLine(maxLine) {}

    void Append(const QByteArray &bytes);

    enum class TNext { Line, NoLine, TooLong };
    // Takes the next complete line into `line`. TooLong: the next line, or the unfinished rest
    // when no line is complete (without a CR at its end), is longer than the bound; it stays so
    // until Clear.
    TNext Next(QString &line);
    // Forgets everything received (the link closes).
    void Clear();
    // Bytes received and not yet taken as lines.
    qsizetype Pending() const { return FBuffer.size() - FStart; }

private:
    qsizetype FMaxLine;
    QByteArray FBuffer;
    qsizetype FStart = 0; // where the bytes not yet taken begin
};
