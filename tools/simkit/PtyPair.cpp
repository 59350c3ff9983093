#include "PtyPair.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace devsim {

namespace {

// Pairs tried before one is taken whatever the locks say.
constexpr int MaxTries = 16;

// Whether a serial port's lock file names the terminal at `slavePath`. The kernel hands a
// terminal's number out again as soon as its master closes, while a tool may still hold the
// old slave and its lock (a device that went away, not yet noticed): a client could not open
// the new one.
bool PortLockNames(const QString &slavePath)
{
    QString name = slavePath;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name.replace(u'/', u'_');
    for (const char *dir : {"/var/lock", "/run/lock", "/tmp"})
        if (QFileInfo::exists(QStringLiteral("%1/LCK..%2").arg(QLatin1String(dir), name)))
            return true;
    return false;
}

} // namespace

PtyPair::~PtyPair()
{
    Close();
}

bool PtyPair::Open(QString *error)
{
    // A pair whose number a lock still names stays open until another came up, so that the
    // kernel hands out a different number.
    std::vector<int> held;
    bool opened = OpenOnce(error);
    for (int tries = 1; opened && tries < MaxTries && PortLockNames(FSlavePath); ++tries) {
        held.insert(held.end(), {FSlave, FMaster});
        FSlave = FMaster = -1;
        opened = OpenOnce(error);
    }
    for (int fd : held)
        ::close(fd);
    return opened;
}

bool PtyPair::OpenOnce(QString *error)
{
    Close();
    const auto fail = [&](const char *what) {
        *error =
            QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        Close();
        return false;
    };
    FMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (FMaster < 0)
        return fail("posix_openpt");
    if (grantpt(FMaster) != 0 || unlockpt(FMaster) != 0)
        return fail("grantpt/unlockpt");
    const char *name = ptsname(FMaster);
    if (!name)
        return fail("ptsname");
    FSlavePath = QString::fromLocal8Bit(name);
    FSlave = ::open(name, O_RDWR | O_NOCTTY);
    if (FSlave < 0)
        return fail("open slave");
    termios tio{};
    if (tcgetattr(FSlave, &tio) != 0)
        return fail("tcgetattr");
    cfmakeraw(&tio);
    cfsetispeed(&tio, B38400);
    cfsetospeed(&tio, B38400);
    if (tcsetattr(FSlave, TCSANOW, &tio) != 0)
        return fail("tcsetattr");
    return true;
}

void PtyPair::Close()
{
    if (FSlave >= 0)
        ::close(FSlave);
    if (FMaster >= 0)
        ::close(FMaster);
    FSlave = FMaster = -1;
}

} // namespace devsim
