#pragma once
// The "USB" side: a pseudo-terminal in raw mode whose slave the tool opens as its serial port.
#include "LineLink.h"
#include "PtyPair.h"

#include <QSocketNotifier>
#include <memory>

namespace devsim {

class PtyLink : public LineLink {
    Q_OBJECT
public:
    explicit PtyLink(QObject *parent = nullptr);
    ~PtyLink() override;

    // Creates the pseudo-terminal; with a link path, also a symbolic link to its slave (an
    // existing symbolic link there is replaced, any other file is left alone and is an error).
    // The link is removed when the link object goes, if it is still the one made here.
    bool Open(const QString &linkPath, QString *error);

    QString Name() const override { return QStringLiteral("usb"); }
    QString Address() const override { return FPty.SlavePath(); }
    void SendLine(const QString &line) override;
    void Drop() override;

    // Output waiting for the reader; bounded, whole lines beyond it are dropped.
    static constexpr qsizetype MaxPending = 4096;

private:
    bool Create(QString *error);
    void Close();
    void OnReadable();
    void Flush();
    void RemoveOwnLink();

    static constexpr int kHangUpDelayMs = 250;

    PtyPair FPty;
    QString FLinkPath;
    bool FLinkMade = false; // the symbolic link at FLinkPath is ours
    QByteArray FPending;
    bool FHangingUp = false;
    std::unique_ptr<QSocketNotifier> FReadNotifier;
    std::unique_ptr<QSocketNotifier> FWriteNotifier;
};

} // namespace devsim
