#pragma once
// Plays a recorded session back as the device. A recording holds one record a line,
//   <ISO time UTC> <RX|TX> <line>
// as the tool writes it (RX: what the tool received, TX: what it sent). Each line the tool
// sends now is looked up among the recorded TX lines; the RX lines that followed that one up to
// the next TX line are sent back in their order and with their recorded spacing (bounded).
// AIS and GNSS lines and alarms are not answers: they go out at their recorded times, counted
// from the first line the tool sends.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QIODevice;

namespace devsim {

class LineLink;

struct ReplayScript {
    struct Timed {
        qint64 AtMs; // from the first TX record
        QString Line;
    };
    struct Query {
        QString Line;
        std::vector<Timed> Answers; // AtMs from the query
    };
    std::vector<Query> Queries;
    std::vector<Timed> Unsolicited;
    int Skipped = 0; // malformed or over-long record lines
};

// The longest record line that is read (a sentence is at most 82 characters).
constexpr qsizetype kMaxReplayRecord = 1024;
// An answer never waits longer than this after its query, whatever the recording says.
constexpr qint64 kMaxAnswerDelayMs = 1000;
// A larger file is refused: the recorder rotates at a few MiB.
constexpr qint64 kMaxReplayFileBytes = 64 * 1024 * 1024;

ReplayScript ParseReplay(QIODevice &in);
// Reads a recording: a regular file (or a link to one) of at most kMaxReplayFileBytes. Anything
// else (a FIFO, a device, a folder) is refused at once, without waiting for a writer.
bool LoadReplay(const QString &path, ReplayScript &script, QString *error);

class ReplayPlayer : public QObject {
    Q_OBJECT
public:
    using Send = std::function<void(LineLink *link, const QString &line)>;
    // `send` writes one line on a link; `broadcast` one line on every link with a client.
    ReplayPlayer(ReplayScript script, Send send, std::function<void(const QString &)> broadcast,
                 QObject *parent = nullptr);

    // A line from the tool. False when no recorded TX line matches it (nothing is sent).
    bool Answer(LineLink *link, const QString &line);

private:
    // Sends the answers due at `atMs` after their query, from `from` on, and waits for the next.
    void Deliver(const QPointer<LineLink> &to, const std::vector<ReplayScript::Timed> &answers, size_t from,
                 qint64 atMs);
    void PlayUnsolicited();

    ReplayScript FScript;
    Send FSend;
    std::function<void(const QString &)> FBroadcast;
    size_t FNextQuery = 0;
    size_t FNextUnsolicited = 0;
    bool FStarted = false;
    qint64 FPlayedAtMs = 0;
    QTimer FUnsolicited;
};

} // namespace devsim
