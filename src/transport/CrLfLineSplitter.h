#pragma once
// Cuts the text received from the serial port into lines. Only the pair CR LF ends a line; a
// lone CR or LF stays part of the line. Empty lines are dropped. A line that grows beyond the
// bound without its CR LF is discarded up to the next CR LF, so a device that never ends its
// lines cannot make the buffer grow without limit.
#include <QString>
#include <QStringList>

class TCrLfLineSplitter {
public:
    static constexpr qsizetype DefaultMaxLine = 4096;
    explicit TCrLfLineSplitter(qsizetype maxLine = DefaultMaxLine);

    // Appends received text; returns the complete non-empty lines, in arrival order.
    QStringList Append(const QString &text);
    // Forgets the unfinished rest (the link closes).
    void Clear();
    qsizetype Pending() const { return fBuffer.size(); }

private:
    qsizetype fMaxLine;
    QString fBuffer;
    bool fDiscarding = false; // inside an over-long line, waiting for its CR LF
};
