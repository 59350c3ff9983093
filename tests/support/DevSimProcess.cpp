/*
 * Runs svox_devsim as a child process inside a private temporary directory, where its trace and
 * flash store files are written. Start passes a loopback TCP address with port 0 and reads the
 * simulator's standard output for lines naming its pty, TCP and UDP endpoints, returning at the
 * "ready" line. The getters in the header return those endpoints only after a successful Start.
 * Stop, also run by the destructor, ends the process. ReceivedLines, Notes and StoredItem then
 * parse the trace and the JSON store back into strings.
 */
#include "DevSimProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TDevSimProcess::TDevSimProcess()
    : FBinary(qEnvironmentVariable("SVOX_BINARY_DIR") + QStringLiteral("/tools/svox_devsim/svox_devsim"))
{
}

bool TDevSimProcess::Start(const QStringList &extraArgs)
{
    // Port 0 lets the system pick a free port, which the simulator reports on its "tcp" line.
    QStringList args = {QStringLiteral("--tcp"),
                        QStringLiteral("127.0.0.1:0"),
                        QStringLiteral("--quiet"),
                        QStringLiteral("--trace-file"),
                        TracePath(),
                        QStringLiteral("--store"),
                        StorePath()};
    args += extraArgs;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SVOX_LOOPBACK"), QStringLiteral("1"));
    FProcess.setProcessEnvironment(env);
    // Standard error stays separate, so only standard output is parsed for endpoint lines, and
    // standard error can be quoted in FError on failure.
    FProcess.setProcessChannelMode(QProcess::SeparateChannels);
    FProcess.start(FBinary, args);
    if (!FProcess.waitForStarted(5000)) {
        FError = QStringLiteral("cannot start ") + FBinary;
        return false;
    }
    QDeadlineTimer deadline(10000);
    QByteArray out;
    while (!deadline.hasExpired()) {
        // Waits only when no whole line is buffered, using the remaining time, so the whole
        // handshake shares one 10-second deadline. No data in time ends the loop.
        if (!FProcess.canReadLine() && !FProcess.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (FProcess.canReadLine()) {
            const QString line = QString::fromUtf8(FProcess.readLine()).trimmed();
            if (line.startsWith(QLatin1String("pty ")))
                FPty = line.mid(4);
            else if (line.startsWith(QLatin1String("tcp ")))
                FTcpPort = line.section(QLatin1Char(':'), -1).toUShort();
            else if (line.startsWith(QLatin1String("udp ")))
                FUdpPort = line.section(QLatin1Char(':'), -1).toUShort();
            else if (line == QLatin1String("ready"))
                return !FPty.isEmpty();
        }
    }
    FError = QStringLiteral("no ready line: ") + QString::fromUtf8(FProcess.readAllStandardError());
    return false;
}

TDevSimProcess::~TDevSimProcess()
{
    Stop();
}

void TDevSimProcess::Stop()
{
    if (FProcess.state() != QProcess::NotRunning) {
        // Asks the process to end first, and only kills it if it is still running after three
        // seconds.
        FProcess.terminate();
        if (!FProcess.waitForFinished(3000)) {
            FProcess.kill();
            FProcess.waitForFinished(3000);
        }
    }
}

QStringList TDevSimProcess::ReceivedLines() const
{
    QFile file(TracePath());
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // "<seconds> <link> < <line>"
    while (!file.atEnd()) {
        const QString entry = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype mark = entry.indexOf(QLatin1String(" < "));
        // mark > 0 requires text before " < ". Lines carrying " note " are left to Notes.
        if (mark > 0 && !entry.contains(QLatin1String(" note ")))
            lines.append(entry.mid(mark + 3));
    }
    return lines;
}

QStringList TDevSimProcess::Notes() const
{
    QFile file(FDir.filePath(QStringLiteral("trace.log")));
    QStringList notes;
    if (!file.open(QIODevice::ReadOnly))
        return notes;
    // "<seconds> note <text>"
    const QLatin1String mark(" note ");
    while (!file.atEnd()) {
        const QString entry = QString::fromUtf8(file.readLine()).trimmed();
        if (const qsizetype at = entry.indexOf(mark); at > 0)
            notes << entry.mid(at + mark.size());
    }
    return notes;
}

QString TDevSimProcess::StoredItem(const char *item) const
{
    QFile store(StorePath());
    if (!store.open(QIODevice::ReadOnly))
        return QString();
    QStringList fields;
    // A missing or unparsable store gives an empty object and so an empty result. Array elements
    // that are not strings become empty fields, since QJsonValue::toString returns an empty string
    // for them.
    for (const QJsonValue &v :
         QJsonDocument::fromJson(store.readAll()).object().value(QLatin1String(item)).toArray())
        fields << v.toString();
    return fields.join(QLatin1Char(','));
}
