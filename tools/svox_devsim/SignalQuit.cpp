#include "SignalQuit.h"

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace devsim {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// Written before the handlers are installed and cleared after they are removed.
volatile std::sig_atomic_t gWriteEnd = -1;

extern "C" void OnSignalHandler(int)
{
    // Only async-signal-safe calls here; errno belongs to the code that was interrupted.
    const int saved = errno;
    const char byte = 1;
    if (gWriteEnd >= 0)
        (void)!::write(gWriteEnd, &byte, 1); // a full pipe already holds a wake-up
    errno = saved;
}

} // namespace

SignalQuit::SignalQuit(QObject *parent) : QObject(parent) {}

SignalQuit::~SignalQuit()
{
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    gWriteEnd = -1;
    FNotifier.reset();
    for (int fd : FPipe)
        if (fd >= 0)
            ::close(fd);
}

bool SignalQuit::Install(QString *error)
{
    if (::pipe2(FPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        *error = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    FNotifier = std::make_unique<QSocketNotifier>(FPipe[0], QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, &SignalQuit::OnSignal);
    gWriteEnd = FPipe[1];
    struct sigaction action {};
    action.sa_handler = OnSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals) {
        if (::sigaction(sig, &action, nullptr) != 0) {
            *error = QStringLiteral("sigaction: ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    return true;
}

void SignalQuit::OnSignal()
{
    char buf[64];
    while (::read(FPipe[0], buf, sizeof buf) > 0) {
    }
    QCoreApplication::quit();
}

} // namespace devsim
