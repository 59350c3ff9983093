#pragma once
// svox_devsim as a child process for the integration tests: started on loopback with its
// pseudo-terminal (the "USB" port) and a trace file of every line it receives and sends.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class TDevSimProcess {
public:
    // Starts the simulator with `extraArgs`; false (with the reason in Error()) when it did
    // not report ready within a few seconds.
    bool Start(const QStringList &extraArgs = {});
    ~TDevSimProcess();

    QString PtyPath() const { return FPty; }
    // The port of its WiFi side on 127.0.0.1.
    quint16 TcpPort() const { return FTcpPort; }
    QString Error() const { return FError; }
    // Lines the simulator received from the tool, in order (from its trace).
    QStringList ReceivedLines() const;
    // The simulator's saved settings as it wrote them to its flash file (empty before SAVE).
    QString StorePath() const { return FDir.filePath(QStringLiteral("flash.json")); }

private:
    QTemporaryDir FDir;
    QProcess FProcess;
    QString FPty;
    quint16 FTcpPort = 0;
    QString FError;
};
