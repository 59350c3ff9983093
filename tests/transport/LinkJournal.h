#pragma once
// Records what a link reports, in order, as the window's handlers receive it. The link
// outlives no journal in these tests, so the connections need no context object.
#include "DeviceLink.h"

#include <QCoreApplication>
#include <QStringList>
#include <functional>

class TLinkJournal {
public:
    QStringList journal;
    QStringList lines;
    std::function<void()> closing;
    QString lostReason;

    void Attach(TDeviceLink &link)
    {
        QObject::connect(&link, &TDeviceLink::LinkLog,
                         [this](const QString &text) { journal << "log:" + text; });
        QObject::connect(&link, &TDeviceLink::ReadoutRequested, [this] { journal << "readout"; });
        QObject::connect(&link, &TDeviceLink::LineReceived, [this](const QString &line) { lines << line; });
        QObject::connect(&link, &TDeviceLink::LinkDisconnected, [this] { journal << "disconnected"; });
        QObject::connect(&link, &TDeviceLink::LinkLost, [this](const QString &reason) {
            journal << "lost";
            lostReason = reason;
            // Like the window's connection display, which processes pending events.
            QCoreApplication::processEvents();
        });
        QObject::connect(&link, &TDeviceLink::ClosingSequenceWanted, [this] {
            journal << "closing";
            if (closing)
                closing();
        });
    }
};
