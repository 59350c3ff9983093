// svox_ctl: the transponder's configuration from the command line, over its USB serial port or
// its WiFi module, with the dialogue, pacing and closing of the configuration tool's window.
#include "Commands.h"
#include "CtlArgs.h"
#include "CtlOutput.h"
#include "CtlSession.h"
#include "ProgramInfo.h"
#include "SignalWatch.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// The tests run the dialogue's intervals faster, as the window's tests do; nothing else sets it.
TTiming TimingFromEnvironment()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("SVOX_CTL_TIME_SCALE").toDouble(&ok);
    return TTiming{ok && scale >= 0.01 && scale <= 1.0 ? scale : 1.0};
}

// The check's PDF report lays its text out with Qt's fonts, which only a GUI application
// has; svox_ctl never shows a window, so it needs no display.
std::unique_ptr<QCoreApplication> MakeApplication(const std::optional<TCtlArgs> &args, int &argc, char **argv)
{
    if (args && args->Command == TCtlCommandKind::Check &&
        args->Report.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    if (const auto status = ProgramInfo::Answer(argc, argv, "svox_ctl"))
        return *status;
    // A reader that went away is a failed write, not the end of the program: the closing
    // sentences must still go out.
    std::signal(SIGPIPE, SIG_IGN);
    // The arguments as QCoreApplication decodes them on Unix; the application follows from them.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TCtlParse parse = CtlArgs::Parse(arguments);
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
    const std::unique_ptr<QCoreApplication> app = MakeApplication(parse.Args, argc, argv);
    TCtlOutput out(parse.Args->Json, parse.Args->Quiet);
    const std::unique_ptr<TCtlCommand> command = MakeCtlCommand(*parse.Args);
    if (QString refusal = command->Check(); !refusal.isEmpty()) {
        // The reason may be a whole sentence of the file's reader.
        if (refusal.endsWith(u'.'))
            refusal.chop(1);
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
