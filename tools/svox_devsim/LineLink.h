#pragma once
// One transport of the simulated device: it cuts received bytes into lines and writes lines
// ended by CR LF.
#include <QByteArray>
#include <QObject>
#include <QString>

namespace devsim {

// Splits a byte stream at CR or LF. A line longer than the bound is discarded up to its end, so
// a peer that never sends a line end cannot grow memory.
class LineAssembler {
public:
    static constexpr qsizetype MaxLine = 512;

    template <typename Sink>
    void Feed(const QByteArray &bytes, Sink &&sink)
    {
        for (char c : bytes) {
            if (c == '\r' || c == '\n') {
                if (!FOverflow && !FLine.isEmpty())
                    sink(QString::fromLatin1(FLine));
                FLine.clear();
                FOverflow = false;
            } else if (FOverflow) {
                continue;
            } else if (FLine.size() >= MaxLine) {
                FLine.clear();
                FOverflow = true;
                ++FDiscarded;
            } else {
                FLine.append(c);
            }
        }
    }
    int Discarded() const { return FDiscarded; }
    void Reset()
    {
        FLine.clear();
        FOverflow = false;
    }

private:
    QByteArray FLine;
    bool FOverflow = false;
    int FDiscarded = 0;
};

class LineLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // "usb" or "wifi": the output the device's routing settings call it.
    virtual QString Name() const = 0;
    // Where a client connects: the pseudo-terminal's path or "address:port".
    virtual QString Address() const = 0;
    virtual void SendLine(const QString &line) = 0;
    // Hangs up the current connection (fault injection); the link stays available for the next.
    virtual void Drop() = 0;

signals:
    void LineReceived(const QString &line);
    // `fresh`: a connection began or ended, so per-connection counts start again.
    void ConnectionChanged(const QString &description, bool fresh);
    void Overlong();

protected:
    void Feed(const QByteArray &bytes)
    {
        const int before = FAssembler.Discarded();
        FAssembler.Feed(bytes, [this](const QString &l) { emit LineReceived(l); });
        if (FAssembler.Discarded() != before)
            emit Overlong();
    }
    void ResetInput() { FAssembler.Reset(); }

private:
    LineAssembler FAssembler;
};

} // namespace devsim
