/*
 * Plays the device end of a pseudo-terminal pair opened at construction; if opening fails, no
 * notifiers are made and IsValid is false. A read notifier drains the master side, splits the
 * bytes at CR LF, records each line and passes it to OnLine. Writes are queued and flushed at
 * once, and a write notifier is enabled only while queued bytes remain.
 */
#include "PtyDevice.h"

#include "uMR_NMEA_Codec.h"

#include <cerrno>
#include <unistd.h>

TPtyDevice::TPtyDevice()
{
    QString error;
    if (!FPty.Open(&error))
        return;
    FNotifier = std::make_unique<QSocketNotifier>(FPty.Master(), QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, &TPtyDevice::OnReadable);
    FWriteNotifier = std::make_unique<QSocketNotifier>(FPty.Master(), QSocketNotifier::Write);
    FWriteNotifier->setEnabled(false);
    connect(FWriteNotifier.get(), &QSocketNotifier::activated, this, &TPtyDevice::OnWritable);
}

TPtyDevice::~TPtyDevice()
{
    FNotifier.reset();
    FWriteNotifier.reset();
}

void TPtyDevice::Write(const QByteArray &bytes)
{
    FOutgoing += bytes;
    OnWritable();
}

void TPtyDevice::OnWritable()
{
    // Partial writes drop what was taken and retry. EINTR retries, and EAGAIN stops with the rest
    // kept for OnWritable.
    while (!FOutgoing.isEmpty()) {
        const ssize_t n = ::write(FPty.Master(), FOutgoing.constData(), size_t(FOutgoing.size()));
        if (n > 0) {
            FOutgoing.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            FOutgoing.clear(); // the terminal is gone
        break;
    }
    // What the terminal cannot take now goes out when it has room again.
    FWriteNotifier->setEnabled(!FOutgoing.isEmpty());
}

void TPtyDevice::SendSentence(const QString &body)
{
    Write((NMEA_BuildSentence(body) + QLatin1String("\r\n")).toLatin1());
}

void TPtyDevice::OnReadable()
{
    char buf[4096];
    for (;;) {
        // Reads until read returns no bytes, gathering everything available before splitting.
        const ssize_t n = ::read(FPty.Master(), buf, sizeof buf);
        if (n <= 0)
            break;
        FPending.append(buf, n);
    }
    qsizetype end;
    // A trailing line with no CR LF yet stays in FPending until a later read completes it.
    while ((end = FPending.indexOf("\r\n")) >= 0) {
        const QString line = QString::fromLatin1(FPending.left(end));
        FPending.remove(0, end + 2);
        FReceived.append(line);
        // OnLine may reply through Write while this loop still holds further lines.
        if (OnLine)
            OnLine(line);
    }
}
