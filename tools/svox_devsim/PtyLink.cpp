#include "PtyLink.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cerrno>
#include <unistd.h>

namespace devsim {

PtyLink::PtyLink(QObject *parent) : LineLink(parent) {}

PtyLink::~PtyLink()
{
    Close();
    RemoveOwnLink();
}

void PtyLink::RemoveOwnLink()
{
    // Only while the path still holds the link made here: whatever else is there now (a file
    // the user put there, another program's link) is not ours to delete.
    if (FLinkMade && QFile::symLinkTarget(FLinkPath) == FPty.SlavePath())
        QFile::remove(FLinkPath);
    FLinkMade = false;
}

bool PtyLink::Open(const QString &linkPath, QString *error)
{
    FLinkPath = linkPath;
    return Create(error);
}

bool PtyLink::Create(QString *error)
{
    if (!FPty.Open(error))
        return false;
    if (!FLinkPath.isEmpty()) {
        const QFileInfo info(FLinkPath);
        if (info.exists() || info.isSymLink()) {
            if (!info.isSymLink()) {
                *error = QStringLiteral("%1 exists and is not a symbolic link").arg(FLinkPath);
                Close();
                return false;
            }
            QFile::remove(FLinkPath);
        }
        FLinkMade = QFile::link(FPty.SlavePath(), FLinkPath);
        if (!FLinkMade) {
            *error = QStringLiteral("cannot create the link %1").arg(FLinkPath);
            Close();
            return false;
        }
    }
    FReadNotifier = std::make_unique<QSocketNotifier>(FPty.Master(), QSocketNotifier::Read);
    connect(FReadNotifier.get(), &QSocketNotifier::activated, this, &PtyLink::OnReadable);
    FWriteNotifier = std::make_unique<QSocketNotifier>(FPty.Master(), QSocketNotifier::Write);
    FWriteNotifier->setEnabled(false);
    connect(FWriteNotifier.get(), &QSocketNotifier::activated, this, &PtyLink::Flush);
    ResetInput();
    return true;
}

void PtyLink::Close()
{
    FReadNotifier.reset();
    FWriteNotifier.reset();
    FPending.clear();
    FPty.Close();
}

void PtyLink::OnReadable()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(FPty.Master(), buf, sizeof buf);
        if (n > 0) {
            Feed(QByteArray(buf, n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: drained; EIO cannot happen while the slave is held open
    }
}

void PtyLink::SendLine(const QString &line)
{
    if (!FPty.IsOpen() || FHangingUp)
        return;
    const QByteArray bytes = line.toLatin1() + "\r\n";
    if (FPending.size() + bytes.size() > MaxPending)
        return; // nobody reads: the device's output buffer overflows, like the real one's
    FPending += bytes;
    Flush();
}

void PtyLink::Flush()
{
    while (!FPending.isEmpty()) {
        const ssize_t n = ::write(FPty.Master(), FPending.constData(), size_t(FPending.size()));
        if (n > 0) {
            FPending.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (FWriteNotifier)
        FWriteNotifier->setEnabled(!FPending.isEmpty());
}

void PtyLink::Drop()
{
    // Closing both ends hangs up the tool's open port and discards what it has not read yet:
    // give it a moment to read the last answer, and send nothing more meanwhile.
    if (FHangingUp || !FPty.IsOpen())
        return;
    FHangingUp = true;
    QTimer::singleShot(kHangUpDelayMs, this, [this] {
        FHangingUp = false;
        Close();
        QString error;
        if (Create(&error))
            emit ConnectionChanged(QStringLiteral("usb hung up, new terminal ") + FPty.SlavePath(), true);
        else
            emit ConnectionChanged(QStringLiteral("usb hung up, no new terminal: ") + error, true);
    });
}

} // namespace devsim
