#include "PtyDevice.h"

#include "uMR_NMEA_Codec.h"

#include <cerrno>
#include <unistd.h>

TPtyDevice::TPtyDevice()
{
    QString error;
    if (!fPty.Open(&error))
        return;
    fNotifier = std::make_unique<QSocketNotifier>(fPty.Master(), QSocketNotifier::Read);
    connect(fNotifier.get(), &QSocketNotifier::activated, this, &TPtyDevice::OnReadable);
    fWriteNotifier = std::make_unique<QSocketNotifier>(fPty.Master(), QSocketNotifier::Write);
    fWriteNotifier->setEnabled(false);
    connect(fWriteNotifier.get(), &QSocketNotifier::activated, this, &TPtyDevice::OnWritable);
}

TPtyDevice::~TPtyDevice()
{
    fNotifier.reset();
    fWriteNotifier.reset();
}

void TPtyDevice::Write(const QByteArray &bytes)
{
    fOutgoing += bytes;
    OnWritable();
}

void TPtyDevice::OnWritable()
{
    while (!fOutgoing.isEmpty()) {
        const ssize_t n = ::write(fPty.Master(), fOutgoing.constData(), size_t(fOutgoing.size()));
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
        const ssize_t n = ::read(fPty.Master(), buf, sizeof buf);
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
