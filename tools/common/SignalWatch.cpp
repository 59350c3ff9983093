/*
 * Turns SIGINT and SIGTERM into Received signals. Install makes a non-blocking pipe, watches its
 * read end with a notifier, publishes the write end and only then installs the handler, which
 * writes the signal number as one byte; OnReadable drains the pipe. The destructor restores the
 * default handlers before it unpublishes the write end and closes the pipe.
 */
#include "SignalWatch.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// Written before the handlers are installed and cleared after they are removed.
volatile std::sig_atomic_t gWriteEnd = -1;

extern "C" void OnSignalHandler(int signo)
{
    // Only async-signal-safe calls here; errno belongs to the code that was interrupted.
    const int saved = errno;
    // Signal numbers fit in one byte, so each delivery adds one byte to the pipe.
    const unsigned char byte = static_cast<unsigned char>(signo);
    if (gWriteEnd >= 0)
        (void)!::write(gWriteEnd, &byte, 1); // a full pipe already holds a wake-up
    errno = saved;
}

} // namespace

TSignalWatch::TSignalWatch(QObject *parent) : QObject(parent) {}

TSignalWatch::~TSignalWatch()
{
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    gWriteEnd = -1;
    FNotifier.reset();
    for (int fd : FPipe)
        if (fd >= 0)
            ::close(fd);
}

bool TSignalWatch::Install(QString *error)
{
    if (::pipe2(FPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        *error = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    FNotifier = std::make_unique<QSocketNotifier>(FPipe[0], QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, &TSignalWatch::OnReadable);
    gWriteEnd = FPipe[1];
    struct sigaction action {};
    action.sa_handler = OnSignalHandler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes a system call that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals) {
        if (::sigaction(sig, &action, nullptr) != 0) {
            *error = QStringLiteral("sigaction: ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    return true;
}

void TSignalWatch::OnReadable()
{
    unsigned char bytes[64];
    ssize_t n = 0;
    // The read end is non-blocking, so the loop ends once the pipe is empty; signals that arrived
    // together are emitted in order.
    while ((n = ::read(FPipe[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            emit Received(bytes[i]);
}
