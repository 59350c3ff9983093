#include "PtyDevice.h"

#include "uMR_NMEA_Codec.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

TPtyDevice::TPtyDevice()
{
    fMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fMaster < 0)
        return;
    if (grantpt(fMaster) != 0 || unlockpt(fMaster) != 0) {
        ::close(fMaster);
        fMaster = -1;
        return;
    }
    termios tio{};
    if (tcgetattr(fMaster, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fMaster, TCSANOW, &tio);
    }
    fSlavePath = QString::fromLocal8Bit(ptsname(fMaster));
    // Holding the slave open keeps the master from reporting a hang-up while the tool has
    // its port closed; nothing is ever read from this descriptor.
    fSlaveHold = ::open(ptsname(fMaster), O_RDWR | O_NOCTTY | O_NONBLOCK);
    fNotifier = std::make_unique<QSocketNotifier>(fMaster, QSocketNotifier::Read);
    connect(fNotifier.get(), &QSocketNotifier::activated, this, &TPtyDevice::OnReadable);
    fWriteNotifier = std::make_unique<QSocketNotifier>(fMaster, QSocketNotifier::Write);
    fWriteNotifier->setEnabled(false);
    connect(fWriteNotifier.get(), &QSocketNotifier::activated, this, &TPtyDevice::OnWritable);
}

TPtyDevice::~TPtyDevice()
{
    fNotifier.reset();
    fWriteNotifier.reset();
    if (fSlaveHold >= 0)
        ::close(fSlaveHold);
    if (fMaster >= 0)
        ::close(fMaster);
}

void TPtyDevice::Write(const QByteArray &bytes)
{
    fOutgoing += bytes;
    OnWritable();
}

void TPtyDevice::OnWritable()
{
    while (!fOutgoing.isEmpty()) {
        const ssize_t n = ::write(fMaster, fOutgoing.constData(), size_t(fOutgoing.size()));
        if (n > 0) {
            fOutgoing.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            fOutgoing.clear(); // the terminal is gone
        break;
    }
    // What the terminal cannot take now goes out when it has room again.
    fWriteNotifier->setEnabled(!fOutgoing.isEmpty());
}

void TPtyDevice::SendSentence(const QString &body)
{
    Write((NMEA_BuildSentence(body) + QLatin1String("\r\n")).toLatin1());
}

void TPtyDevice::OnReadable()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fMaster, buf, sizeof buf);
        if (n <= 0)
            break;
        fPending.append(buf, n);
    }
    qsizetype end;
    while ((end = fPending.indexOf("\r\n")) >= 0) {
        const QString line = QString::fromLatin1(fPending.left(end));
        fPending.remove(0, end + 2);
        fReceived.append(line);
        if (OnLine)
            OnLine(line);
    }
}
