#pragma once
// Ends the event loop on SIGINT and SIGTERM, so the program leaves the way it does on
// --quit-after (the link to the pseudo-terminal removed). Nothing in Qt may be called from a
// signal handler: the handler only writes a byte to a pipe, and a notifier on the pipe's other
// end quits the loop.
#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace devsim {

class SignalQuit : public QObject {
    Q_OBJECT
public:
    explicit SignalQuit(QObject *parent = nullptr);
    // Restores the default handlers. One instance at a time.
    ~SignalQuit() override;

    // Installs the handlers; false with the reason when the pipe or a handler cannot be set up.
    bool Install(QString *error);

private:
    void OnSignal();

    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
};

} // namespace devsim
