#include "CtlOutput.h"

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The terminal's width in columns (80 when it does not tell).
int TerminalColumns()
{
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= 20)
        return size.ws_col;
    return 80;
}

} // namespace

TCtlOutput::TCtlOutput(bool json, bool quiet)
    : FJson(json), FQuiet(quiet), FProgress(!quiet && isatty(STDERR_FILENO) != 0)
{
}

void TCtlOutput::Data(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    DataBytes(bytes);
}

void TCtlOutput::DataBytes(const QByteArray &bytes)
{
    EndProgressLine();
    if (FFailed)
        return;
    // Each piece goes out at once: a monitor's lines are read as they come.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0)
        FFailed = true;
}

void TCtlOutput::Error(const QString &text)
{
    EndProgressLine();
    ToStderr(QStringLiteral("svox_ctl: %1\n").arg(text).toUtf8());
}

void TCtlOutput::Note(const QString &text)
{
    if (FQuiet)
        return;
    EndProgressLine();
    ToStderr(text.toUtf8() + '\n');
}

void TCtlOutput::Progress(const QString &line)
{
    if (!FProgress)
        return;
    EndProgressLine();
    ToStderr(line.toUtf8());
    FProgressLineOpen = true;
}

void TCtlOutput::ProgressText(const QString &text)
{
    if (FProgress && FProgressLineOpen && !FStatusLineOpen)
        ToStderr(text.toUtf8());
}

void TCtlOutput::ProgressStatus(const QString &line)
{
    if (!FProgress)
        return;
    if (!FStatusLineOpen)
        EndProgressLine();
    // One column short of the width: a full line would wrap and "\r" return to the new one.
    const int columns = TerminalColumns() - 1;
    const QString shown = line.size() > columns ? line.left(columns - 3) + QStringLiteral("...") : line;
    ToStderr("\r" + shown.toUtf8() + "\x1b[K");
    FProgressLineOpen = true;
    FStatusLineOpen = true;
}

void TCtlOutput::EndProgressLine()
{
    if (!FProgressLineOpen)
        return;
    FProgressLineOpen = false;
    FStatusLineOpen = false;
    ToStderr("\n");
}

void TCtlOutput::ToStderr(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
