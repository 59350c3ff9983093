/*
 * Stamps each message with the seconds since Open and flushes it at once. Notes go to stderr
 * unless quiet, and also to the trace file. Lines go to the trace file when one is open, otherwise
 * to stderr.
 */
#include "Log.h"

#include <cstdio>

namespace devsim {

bool Log::Open(bool traceLines, const QString &traceFile, bool quiet, QString *error)
{
    FClock.start();
    FQuiet = quiet;
    // A trace file implies tracing lines.
    FTraceLines = traceLines || !traceFile.isEmpty();
    // Once stderr is open it stays open across later calls.
    if (!FErr.isOpen() && !FErr.open(stderr, QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write to stderr");
        return false;
    }
    if (!traceFile.isEmpty()) {
        FTrace.setFileName(traceFile);
        if (!FTrace.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            *error = QStringLiteral("cannot write the trace file %1").arg(traceFile);
            return false;
        }
    }
    return true;
}

void Log::Write(QFile &to, const QString &text)
{
    if (!to.isOpen())
        return;
    // Seconds to the millisecond, right-aligned in nine columns: 12345 ms gives "   12.345 text".
    to.write(QStringLiteral("%1 %2\n").arg(FClock.elapsed() / 1000.0, 9, 'f', 3).arg(text).toUtf8());
    to.flush();
}

void Log::Note(const QString &text)
{
    if (!FQuiet)
        Write(FErr, QStringLiteral("devsim: ") + text);
    Write(FTrace, QStringLiteral("note ") + text);
}

void Log::Line(const QString &link, QChar direction, const QString &line)
{
    if (!FTraceLines)
        return;
    const QString text = link + QLatin1Char(' ') + direction + QLatin1Char(' ') + line;
    Write(FTrace.isOpen() ? FTrace : FErr, text);
}

} // namespace devsim
