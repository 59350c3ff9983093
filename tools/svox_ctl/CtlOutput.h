#pragma once
// Where svox_ctl writes: data on standard output, messages and progress on standard error.
// Progress (the read-out's phases) appears only on a terminal and without --quiet; notes only
// without --quiet; errors always.
#include <QByteArray>
#include <QString>

class TCtlOutput {
public:
    TCtlOutput(bool json, bool quiet);

    bool Json() const { return FJson; }

    // Data: the text as it stands, a line end added when it has none.
    void Data(const QString &text);
    void DataBytes(const QByteArray &bytes);
    // False when data could not be written (a closed pipe, a full disk).
    bool DataWritten() const { return !FFailed; }

    void Error(const QString &text);
    void Note(const QString &text);
    // A progress line, and text for the end of the last one (the read-out's dots).
    void Progress(const QString &line);
    void ProgressText(const QString &text);
    // A progress line that replaces the last one of its kind in place (a count-down), cut to
    // the terminal's width.
    void ProgressStatus(const QString &line);

private:
    void ToStderr(const QByteArray &bytes);
    // Ends a progress line still open, so that a message starts on a line of its own.
    void EndProgressLine();

    bool FJson;
    bool FQuiet;
    bool FProgress;
    bool FProgressLineOpen = false;
    bool FStatusLineOpen = false; // the open progress line is a status line
    bool FFailed = false;
};
