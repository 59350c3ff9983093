#pragma once
// The shape both links to the device share (USB serial, WiFi TCP): the window sends, closes
// and hands received lines to the dispatcher through it without asking which link it is.
// Every signal is emitted on the user-interface thread; receivers there run synchronously,
// so a line reaches the dispatcher before the next one is read.
#include <QObject>
#include <QString>

class TDeviceLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True while the link can carry sentences (port open, TCP client connected).
    virtual bool IsOpen() const = 0;
    // Frames `body` ("$" body "*" checksum), appends CR LF and writes it at once; errors are
    // dropped and nothing is written while the link is not open.
    virtual void WriteSentence(const QString &body) = 0;
    // Stops reading and closes at once, after the pending writes (the window closes).
    virtual void Close() = 0;

signals:
    // One line for the connection log, and scrolling the log to its end.
    void LinkLog(const QString &text);
    void LinkScrollLog();
    // The link has been opened for a connection: start the read-out.
    void ReadoutRequested();
    // One received line without its line end. Receivers must live on this thread: the next
    // line is read only after every receiver has returned.
    void LineReceived(const QString &line);
    // One framed sentence as it was written, without its line end (every writer goes through
    // WriteSentence, so this is the whole of what is sent).
    void LineSent(const QString &line);
    // The link has gone: show the disconnected state.
    void LinkDisconnected();
    // The link failed under a running session (cable pulled, server closed): it is closed
    // already; end what runs on it. `reason` is the system's text.
    void LinkLost(const QString &reason);
    // The closing sentences (GPS output, store, reports off) with their pauses, sent by a
    // receiver before the reader stops.
    void ClosingSequenceWanted();
};
