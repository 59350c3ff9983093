#pragma once
// SIGINT and SIGTERM as events of the event loop. Nothing in Qt may be called from a signal
// handler: the handler only writes the signal's number to a pipe, and a notifier on the pipe's
// other end reports it on the thread that installed the watch.
#include <QObject>
#include <QSocketNotifier>
#include <memory>

class TSignalWatch : public QObject {
    Q_OBJECT
public:
    explicit TSignalWatch(QObject *parent = nullptr);
    // Restores the default handlers. One instance at a time.
    ~TSignalWatch() override;

    // Installs the handlers; false with the reason when the pipe or a handler cannot be set up.
    bool Install(QString *error);

signals:
    void Received(int signo);

private:
    void OnReadable();

    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
};
