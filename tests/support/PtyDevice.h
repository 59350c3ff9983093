#pragma once
// The device end of a pseudo-terminal, for tests of the USB link: the tool opens SlavePath()
// as its serial port; the test reads what the tool wrote and writes what a device would send.
#include "PtyPair.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <functional>
#include <memory>

class TPtyDevice : public QObject {
    Q_OBJECT
public:
    TPtyDevice();
    ~TPtyDevice() override;

    bool IsValid() const { return FPty.IsOpen(); }
    QString SlavePath() const { return FPty.SlavePath(); }

    // Raw bytes to the tool; what the terminal cannot take yet is sent from the event loop.
    void Write(const QByteArray &bytes);
    // "$" body "*" checksum CR LF to the tool.
    void SendSentence(const QString &body);

    // Every CR LF terminated line the tool wrote so far, without CR LF.
    QStringList Received() const { return FReceived; }
    void ClearReceived() { FReceived.clear(); }

    // Called for every received line; replies go back through Write/SendSentence.
    std::function<void(const QString &line)> OnLine;

private:
    void OnReadable();
    void OnWritable();

    devsim::PtyPair FPty;
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::unique_ptr<QSocketNotifier> FWriteNotifier;
    QByteArray FOutgoing;
    QByteArray FPending;
    QStringList FReceived;
};
