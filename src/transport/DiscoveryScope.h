#pragma once
// Who the module search probes and whom it believes. The answer datagram carries nothing that
// identifies the module, so its sender is the only evidence: the PC's own addresses and the
// tool's second listener are never the module, nor is a sender outside the PC's networks,
// and a probe (the tool's own echo, or another tool searching) is never an answer. Built from
// the PC's networks at the start of each search; pure, so any set of networks can be handed in.
#include "NetworkDefaults.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>

class TDiscoveryScope {
public:
    static constexpr char ProbeText[] = "HLK";

    // The PC's IPv4 networks now: interfaces that are up, running and can broadcast.
    static QList<QNetworkAddressEntry> SystemNetworks();

    TDiscoveryScope(const NetworkDefaults &net, QList<QNetworkAddressEntry> networks);

    // The PC's own IPv4 address (the first network's); 127.0.0.1 in loopback mode; null
    // without a network.
    QHostAddress LocalIP() const;
    // The broadcast address of every network that has one (its address with all host bits
    // set), each once; 127.0.0.1 alone in loopback mode.
    QList<QHostAddress> ProbeTargets() const;
    // Whether a datagram from `sender` holding `payload` is a module's answer.
    bool IsAnswer(const QHostAddress &sender, const QByteArray &payload) const;

    // `address` as plain IPv4 (also from its IPv6-mapped form); null when it is not IPv4.
    static QHostAddress AsIPv4(const QHostAddress &address);

private:
    NetworkDefaults FNet;
    QList<QNetworkAddressEntry> FNetworks; // IPv4 only
};
