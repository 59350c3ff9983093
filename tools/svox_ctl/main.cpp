// svox_ctl: the transponder's configuration from the command line, over its USB serial port or
// its WiFi module, with the dialogue, pacing and closing of the configuration tool's window.
#include "Commands.h"
#include "CtlArgs.h"
#include "CtlOutput.h"
#include "CtlSession.h"
#include "ProgramInfo.h"
#include "SignalWatch.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

namespace {

// The tests run the dialogue's intervals faster, as the window's tests do; nothing else sets it.
TTiming TimingFromEnvironment()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("SVOX_CTL_TIME_SCALE").toDouble(&ok);
    return TTiming{ok && scale >= 0.01 && scale <= 1.0 ? scale : 1.0};
}

} // namespace

int main(int argc, char **argv)
{
    if (const auto status = ProgramInfo::Answer(argc, argv, "svox_ctl"))
        return *status;
    // A reader that went away is a failed write, not the end of the program: the closing
    // sentences must still go out.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    const TCtlParse parse = CtlArgs::Parse(QCoreApplication::arguments().mid(1));
    if (!parse.Help.isEmpty()) {
        const QByteArray help = parse.Help.toUtf8();
        return std::fwrite(help.constData(), 1, size_t(help.size()), stdout) == size_t(help.size()) &&
                       std::fflush(stdout) == 0
                   ? CtlExit::Done
                   : CtlExit::Refused;
    }
    if (!parse.Args) {
        std::fputs(parse.Error.toLocal8Bit().constData(), stderr);
        return CtlExit::Usage;
    }
    TCtlOutput out(parse.Args->Json, parse.Args->Quiet);
    const std::unique_ptr<TCtlCommand> command = MakeCtlCommand(*parse.Args);
    if (const QString refusal = command->Check(); !refusal.isEmpty()) {
        out.Error(refusal + QStringLiteral("; nothing was sent"));
        return CtlExit::Usage;
    }
    TCtlSession session(*parse.Args, out, TimingFromEnvironment());
    TSignalWatch stop;
    QString error;
    if (!stop.Install(&error)) {
        out.Error(error);
        return CtlExit::Refused;
    }
    QObject::connect(&stop, &TSignalWatch::Received, &session, &TCtlSession::Interrupt);
    command->Start(session);
    const int status = QCoreApplication::exec();
    if (!out.DataWritten() && status == CtlExit::Done) {
        out.Error(QStringLiteral("the output could not be written"));
        return CtlExit::Refused;
    }
    return status;
}
