#pragma once
// The simulated transponder: its device state and reports behind a pseudo-terminal and a TCP
// server, with the fault injection of the command line. Event-driven; lives in one thread.
#include "Device.h"
#include "Log.h"
#include "Reports.h"
#include "SimOptions.h"

#include <QObject>
#include <QSet>
#include <QTimer>
#include <memory>

namespace devsim {

class HlkResponder;
class LineLink;
class PtyLink;
class ReplayPlayer;
class TcpLink;

class Simulator : public QObject {
    Q_OBJECT
public:
    explicit Simulator(Options options, QObject *parent = nullptr);
    ~Simulator() override;

    // Loads the scenario and the saved settings, opens the links and starts the clock.
    bool Start(QString *error);

    QString PtyPath() const;    // empty without a pseudo-terminal
    QString TcpAddress() const; // "127.0.0.1:port", empty without a TCP server
    quint16 TcpPort() const;
    QString UdpAddress() const; // "127.0.0.1:port" of the module search answer, or empty
    Device &Dev() { return *FDevice; }

    // One simulated second (the clock calls it; tests may call it directly).
    void Tick();

signals:
    void LineReceived(const QString &link, const QString &line);
    void LineSent(const QString &link, const QString &line);
    void Note(const QString &text);

private:
    void Attach(LineLink *link);
    void OnLine(LineLink *link, const QString &line);
    void Send(LineLink *link, const QString &line);
    bool Carries(const LineLink *link, const Output &out) const;
    bool Answers(const QString &item) const;
    // The item a set sentence writes ("ANCHOR" for "$PMRV,SET,ANCHOR,...", "SSD" for "$AISSD,..."),
    // empty for any other line.
    static QString SetItemOf(const QString &line);
    void Emit(const std::vector<Output> &outputs);
    void Flood();
    void Store();
    void AddNote(const QString &text);
    bool StartReplay(QString *error);

    Options FOptions;
    Log FLog;
    std::unique_ptr<Device> FDevice;
    std::unique_ptr<Reports> FReports;
    PtyLink *FPty = nullptr;
    TcpLink *FTcp = nullptr;
    HlkResponder *FHlk = nullptr;
    ReplayPlayer *FReplay = nullptr; // set: a recording answers, the simulated device is silent
    QTimer FClock;
    QTimer FFloodTimer;
    QTimer FReboot; // running: the device restarts and neither hears nor sends
    double FFloodDebt = 0;
    qint64 FSentCount = 0;
    QHash<const LineLink *, int> FReceivedOnConnection;
    QSet<const LineLink *> FBurstSent; // connections that had their --burst
};

} // namespace devsim
