#pragma once
// svox_devsim as a child process for the integration tests: started on loopback with its
// pseudo-terminal (the "USB" port) and a trace file of every line it receives and sends.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The simulator's faults of a device with heavy AIS traffic at connect: its backlog in one go
// before the first answer (as a WiFi module delivers it), or a steady flood.
inline const QList<QStringList> &AisTrafficAtConnect()
{
    static const QList<QStringList> faults = {{QStringLiteral("--burst"), QStringLiteral("2000")},
                                              {QStringLiteral("--flood"), QStringLiteral("1500")}};
    return faults;
}

class TDevSimProcess {
public:
    // The simulator the build made (under SVOX_BINARY_DIR), or the program at `binary`.
    TDevSimProcess();
    explicit TDevSimProcess(QString binary) : FBinary(std::move(binary)) {}
    // Starts the simulator with `extraArgs`; false (with the reason in Error()) when it did
    // not report ready within a few seconds.
    bool Start(const QStringList &extraArgs = {});
    ~TDevSimProcess();
    // Ends the simulator (its trace is complete afterwards); nothing when it is not running.
    void Stop();

    QString PtyPath() const { return FPty; }
    // The port of its WiFi side on 127.0.0.1.
    quint16 TcpPort() const { return FTcpPort; }
    // The UDP port on 127.0.0.1 where it answers the WiFi module search; 0 unless started
    // with HlkUdpArgs().
    quint16 UdpPort() const { return FUdpPort; }
    // The arguments that make it answer the module search on `port` (0: a free port).
    static QStringList HlkUdpArgs(quint16 port = 0)
    {
        return {QStringLiteral("--hlk-udp"), QString::number(port)};
    }
    QString Error() const { return FError; }
    // Lines the simulator received from the tool, in order (from its trace).
    QStringList ReceivedLines() const;
    // The simulator's trace: "<seconds> <link> <direction> <line>" for every line.
    QString TracePath() const { return FDir.filePath(QStringLiteral("trace.log")); }
    // The simulator's event notes, in order (from its trace).
    QStringList Notes() const;
    // The simulator's saved settings as it wrote them to its flash file (empty before SAVE).
    QString StorePath() const { return FDir.filePath(QStringLiteral("flash.json")); }
    // The stored values of one item, joined by ","; empty before SAVE or for an item not stored.
    QString StoredItem(const char *item) const;

private:
    QString FBinary;
    QTemporaryDir FDir;
    QProcess FProcess;
    QString FPty;
    quint16 FTcpPort = 0;
    quint16 FUdpPort = 0;
    QString FError;
};
