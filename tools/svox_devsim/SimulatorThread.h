#pragma once
// A simulator on a thread of its own, for tests whose code under test blocks its own thread
// (waits while the device is expected to answer).
#include "Simulator.h"

#include <QThread>
#include <functional>

namespace devsim {

class SimulatorThread {
public:
    explicit SimulatorThread(Options options);
    ~SimulatorThread(); // stops the simulator and joins its thread

    // Starts the thread and the simulator; returns when the links are open.
    bool Start(QString *error);
    QString PtyPath() const { return FPtyPath; }
    quint16 TcpPort() const { return FTcpPort; }
    // Runs `fn` on the simulator's thread and waits for it (read or change the device state).
    void Run(const std::function<void(Simulator &)> &fn);

private:
    Options FOptions;
    QThread FThread;
    QObject *FContext = nullptr; // lives in FThread; parent of the simulator
    Simulator *FSim = nullptr;
    QString FPtyPath;
    quint16 FTcpPort = 0;
};

} // namespace devsim
