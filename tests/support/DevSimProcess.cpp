#include "DevSimProcess.h"

#include <QDeadlineTimer>
#include <QFile>

namespace {
QString DevSimBinary()
{
    return qEnvironmentVariable("SVOX_BINARY_DIR") + QStringLiteral("/tools/svox_devsim/svox_devsim");
}
} // namespace

bool TDevSimProcess::Start(const QStringList &extraArgs)
{
    QStringList args = {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--quiet"),
                        QStringLiteral("--trace-file"), fDir.filePath(QStringLiteral("trace.log")),
                        QStringLiteral("--store"), StorePath()};
    args += extraArgs;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SVOX_LOOPBACK"), QStringLiteral("1"));
    fProcess.setProcessEnvironment(env);
    fProcess.setProcessChannelMode(QProcess::SeparateChannels);
    fProcess.start(DevSimBinary(), args);
    if (!fProcess.waitForStarted(5000)) {
        fError = QStringLiteral("cannot start ") + DevSimBinary();
        return false;
    }
    QDeadlineTimer deadline(10000);
    QByteArray out;
    while (!deadline.hasExpired()) {
        if (!fProcess.canReadLine() && !fProcess.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (fProcess.canReadLine()) {
            const QString line = QString::fromUtf8(fProcess.readLine()).trimmed();
            if (line.startsWith(QLatin1String("pty ")))
                fPty = line.mid(4);
            else if (line == QLatin1String("ready"))
                return !fPty.isEmpty();
        }
    }
    fError = QStringLiteral("no ready line: ") + QString::fromUtf8(fProcess.readAllStandardError());
    return false;
}

TDevSimProcess::~TDevSimProcess()
{
    if (fProcess.state() != QProcess::NotRunning) {
        fProcess.terminate();
        if (!fProcess.waitForFinished(3000)) {
            fProcess.kill();
            fProcess.waitForFinished(3000);
        }
    }
}

QStringList TDevSimProcess::ReceivedLines() const
{
    QFile file(fDir.filePath(QStringLiteral("trace.log")));
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // "<seconds> <link> < <line>"
    while (!file.atEnd()) {
        const QString entry = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype mark = entry.indexOf(QLatin1String(" < "));
        if (mark > 0 && !entry.contains(QLatin1String(" note ")))
            lines.append(entry.mid(mark + 3));
    }
    return lines;
}
