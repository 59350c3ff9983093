/*
 * Turns a failed serial port open into text for the operator. Probe records the port and the
 * trimmed reason and, on Unix, checks read-write access. Only when that check fails with EACCES
 * does it look up the device's group and the account name, which Describe then puts into a usermod
 * hint. On other systems AccessDenied stays false, and Describe gives the reason alone.
 */
#include "SerialOpenError.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace {

#ifdef Q_OS_UNIX
// Large enough for the group and passwd entries of ordinary systems; a larger entry leaves the
// default name.
constexpr size_t kEntryBuffer = 16384;

QString OwningGroup(const QByteArray &path)
{
    struct stat st {};
    // A failed stat or a root-owned device falls back to the default group name.
    if (::stat(path.constData(), &st) != 0 || st.st_gid == 0)
        return QString::fromLatin1(SerialOpenError::DefaultGroup);
    std::vector<char> buffer(kEntryBuffer);
    struct group entry {};
    struct group *found = nullptr;
    if (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString::fromLatin1(SerialOpenError::DefaultGroup);
    return QString::fromLocal8Bit(found->gr_name);
}

QString AccountName()
{
    std::vector<char> buffer(kEntryBuffer);
    struct passwd entry {};
    struct passwd *found = nullptr;
    // The effective user is looked up; without an entry, USER is used, and the literal "$USER"
    // when that is unset too.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER", QStringLiteral("$USER"));
}
#endif

} // namespace

namespace SerialOpenError {

TSerialOpenFailure Probe(const QString &port, const QString &reason)
{
    TSerialOpenFailure failure{port, reason.trimmed(), false, QString(), QString()};
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(port);
    // errno is read only when access failed, and only EACCES counts; a missing port or any other
    // error is not reported as a permission problem.
    failure.AccessDenied = ::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES;
    if (failure.AccessDenied) {
        failure.Group = OwningGroup(path);
        failure.User = AccountName();
    }
#endif
    return failure;
}

QString Describe(const TSerialOpenFailure &failure)
{
    QString reason = failure.Reason.isEmpty() ? QStringLiteral("the system gave no reason") : failure.Reason;
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    QString text = QStringLiteral("Port %1: %2").arg(failure.Port, reason);
    if (!failure.AccessDenied)
        return text;
    text += QStringLiteral("\r\nYour user account may not use this port: serial ports belong to the "
                           "group \"%1\". Add the account to it with\r\n"
                           "    sudo usermod -aG %1 %2\r\n"
                           "then log out and log in again.")
                .arg(failure.Group, failure.User);
    return text;
}

} // namespace SerialOpenError
