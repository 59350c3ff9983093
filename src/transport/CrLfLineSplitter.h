#pragma once
// Cuts the text received from the serial port into lines. Only the pair CR LF ends a line; a
// lone CR or LF stays part of the line. Empty lines are dropped. A line longer than the bound
// is discarded whole, whether it arrives in one read or grows over many without its CR LF, so
// nothing longer than the bound reaches the decoders and the buffer cannot grow without limit.
// The owner learns how many lines were discarded, to log it.
#include <QString>
#include <QStringList>

class TCrLfLineSplitter {
public:
    static constexpr qsizetype DefaultMaxLine = 4096;
    explicit TCrLfLineSplitter(qsizetype maxLine = DefaultMaxLine);

    // Appends received text; returns the complete non-empty lines of at most the bound, in
    // arrival order.
    QStringList Append(const QString &text);
    // Forgets the unfinished rest (the link closes).
    void Clear();
    qsizetype Pending() const { return FBuffer.size(); }
    // Over-long lines discarded since the last call; resets the count.
    qsizetype TakeDiscarded();

private:
    qsizetype FMaxLine;
    QString FBuffer;
    bool FDiscarding = false; // inside an over-long line, waiting for its CR LF
    qsizetype FDiscarded = 0;
};
