#pragma once
// The search for the device's WiFi module: "HLK" to the broadcast address of every network of
// the PC, 200 ms later from the second listener to the module's own network, then two seconds
// of listening; each answer names the module's address (the last one wins). Sockets and timers
// on the event loop of the owner's thread, so a search never blocks the window.
#include "DiscoveryScope.h"
#include "NetworkDefaults.h"
#include "Timing.h"

#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

class TModuleDiscovery : public QObject {
    Q_OBJECT
public:
    static constexpr int SecondProbeDelayMs = 200;
    static constexpr int AnswerWindowMs = 2000;
    // Longer datagrams are cut: only the sender counts, and whether it is a probe.
    static constexpr qint64 MaxDatagramBytes = 512;

    TModuleDiscovery(const NetworkDefaults &net, TTiming timing, QObject *parent = nullptr);

    // Starts a search and returns at once; a search still running is ended first, so its
    // sockets have let go of their ports before the new ones bind.
    void FindIPwithUDP();
    bool Searching() const { return FSecondProbe.isActive() || FAnswerWindow.isActive(); }
    // The address of the last module that answered in this search; empty until one does.
    QString FoundIP() const { return FFoundIP; }
    // The PC's IPv4 address at the start of the last search.
    QString LocalIP() const { return FLocalIP; }

signals:
    void Found(const QString &ip);
    // A line for the connection log.
    void Log(const QString &line);

private:
    std::unique_ptr<QUdpSocket> Listen(const QHostAddress &address, quint16 port);
    void BindFirstListener();
    void SendSecondProbe();
    void ReadAnswers(QUdpSocket *socket);
    void EndSearch();

    NetworkDefaults FNet;
    TTiming FTiming;
    TDiscoveryScope FScope;
    std::unique_ptr<QUdpSocket> FFirst;
    std::unique_ptr<QUdpSocket> FSecond;
    QTimer FSecondProbe;
    QTimer FAnswerWindow;
    QString FFoundIP;
    QString FLocalIP;
    // The window keeps one search object for the program's run: the fallback port is told once.
    bool FFallbackLogged = false;
};
