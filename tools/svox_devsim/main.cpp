// svox_devsim: a simulated transponder on a pseudo-terminal and a TCP port.
#include "ProgramInfo.h"
#include "SignalWatch.h"
#include "Simulator.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    if (const auto status = ProgramInfo::Answer(argc, argv, "svox_devsim"))
        return *status;
    QCoreApplication app(argc, argv);
    devsim::Options options;
    QString error, help;
    if (!devsim::ParseCommandLine(app.arguments(), options, &error, &help)) {
        if (!help.isEmpty()) {
            std::fputs(help.toLocal8Bit().constData(), stdout);
            return 0;
        }
        std::fprintf(stderr, "svox_devsim: %s\n", qPrintable(error));
        return 2;
    }
    // Before the link exists and "ready" is printed: a SIGINT or SIGTERM from then on ends the
    // program cleanly, removing the link.
    TSignalWatch signalQuit;
    if (!signalQuit.Install(&error)) {
        std::fprintf(stderr, "svox_devsim: %s\n", qPrintable(error));
        return 1;
    }
    QObject::connect(&signalQuit, &TSignalWatch::Received, &app, &QCoreApplication::quit);
    devsim::Simulator sim(options);
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "svox_devsim: %s\n", qPrintable(error));
        return 1;
    }
    if (!sim.PtyPath().isEmpty())
        std::printf("pty %s\n", qPrintable(sim.PtyPath()));
    if (!sim.TcpAddress().isEmpty())
        std::printf("tcp %s\n", qPrintable(sim.TcpAddress()));
    if (!sim.UdpAddress().isEmpty())
        std::printf("udp %s\n", qPrintable(sim.UdpAddress()));
    std::printf("ready\n");
    std::fflush(stdout);
    if (options.QuitAfter > 0)
        QTimer::singleShot(int(options.QuitAfter * 1000), &app, &QCoreApplication::quit);
    return app.exec();
}
