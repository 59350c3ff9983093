#include "PtyPair.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace devsim {

PtyPair::~PtyPair()
{
    Close();
}

bool PtyPair::Open(QString *error)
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
