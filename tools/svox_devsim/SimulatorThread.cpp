/*
 * Hosts a Simulator on its own QThread: a context object moved there parents it, and blocking
 * queued calls create, query and delete it on that thread while the caller waits. Start must run
 * before Run.
 */
#include "SimulatorThread.h"

namespace devsim {

SimulatorThread::SimulatorThread(Options options) : FOptions(std::move(options)) {}

SimulatorThread::~SimulatorThread()
{
    if (FContext) {
        // Deleting the context on its own thread also deletes the simulator it parents.
        QMetaObject::invokeMethod(
            FContext, [this] { delete FContext; }, Qt::BlockingQueuedConnection);
        FContext = nullptr;
        FSim = nullptr;
    }
    FThread.quit();
    FThread.wait();
}

bool SimulatorThread::Start(QString *error)
{
    FThread.start();
    FContext = new QObject;
    FContext->moveToThread(&FThread);
    bool ok = false;
    // Capturing locals by reference works because the caller blocks until the lambda returns.
    QMetaObject::invokeMethod(
        FContext,
        [&] {
            FSim = new Simulator(FOptions, FContext);
            ok = FSim->Start(error);
            FPtyPath = FSim->PtyPath();
            FTcpPort = FSim->TcpPort();
        },
        Qt::BlockingQueuedConnection);
    return ok;
}

void SimulatorThread::Run(const std::function<void(Simulator &)> &fn)
{
    QMetaObject::invokeMethod(
        FContext, [&] { fn(*FSim); }, Qt::BlockingQueuedConnection);
}

} // namespace devsim
