#pragma once
// The simulator's log: event notes on stderr, and on request a trace of every line.
#include <QElapsedTimer>
#include <QFile>
#include <QString>

namespace devsim {

class Log {
public:
    // `traceLines`: log every line; `traceFile` empty: to stderr. `quiet`: no notes on stderr.
    bool Open(bool traceLines, const QString &traceFile, bool quiet, QString *error);
    void Note(const QString &text);
    // `direction` is '<' for a received line, '>' for a sent one.
    void Line(const QString &link, QChar direction, const QString &line);

private:
    void Write(QFile &to, const QString &text);

    QElapsedTimer FClock;
    QFile FErr;
    QFile FTrace;
    bool FTraceLines = false;
    bool FQuiet = false;
};

} // namespace devsim
