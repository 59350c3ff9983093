#include "Replay.h"

#include "LineLink.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devsim {

namespace {

// AIS, GNSS and alarm sentences come by themselves, not as answers.
bool Unsolicited(const QString &line)
{
    if (line.startsWith(u'!'))
        return true;
    static const char *const kTalkers[] = {"$GP", "$GN", "$GL", "$GA", "$GB", "$BD", "$AIALR"};
    for (const char *t : kTalkers)
        if (line.startsWith(QLatin1String(t)))
            return true;
    return false;
}

struct Record {
    QDateTime At;
    bool Tx;
    QString Line;
};

bool ParseRecord(const QByteArray &raw, Record &out)
{
    const QString text = QString::fromUtf8(raw).trimmed();
    const qsizetype first = text.indexOf(u' ');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u' ', first + 1);
    if (second < 0)
        return false;
    out.At = QDateTime::fromString(text.left(first), Qt::ISODateWithMs);
    const QString dir = text.mid(first + 1, second - first - 1);
    out.Tx = dir == QLatin1String("TX");
    out.Line = text.mid(second + 1);
    return out.At.isValid() && (out.Tx || dir == QLatin1String("RX")) && !out.Line.isEmpty();
}

} // namespace

ReplayScript ParseReplay(QIODevice &in)
{
    ReplayScript script;
    QDateTime start;           // the first TX record
    QDateTime queryTime;       // the TX record the next answers belong to
    std::vector<Record> early; // RX records before the first TX
    while (!in.atEnd()) {
        QByteArray raw = in.readLine(kMaxReplayRecord + 1);
        if (!raw.endsWith('\n') && !in.atEnd()) {
            // Over-long: the rest of the line goes unread, up to its end.
            while (!in.atEnd() && !in.readLine(kMaxReplayRecord + 1).endsWith('\n')) {
            }
            ++script.Skipped;
            continue;
        }
        Record r;
        if (raw.trimmed().isEmpty())
            continue;
        if (!ParseRecord(raw, r)) {
            ++script.Skipped;
            continue;
        }
        if (r.Tx) {
            if (!start.isValid())
                start = r.At;
            queryTime = r.At;
            script.Queries.push_back({r.Line, {}});
        } else if (!start.isValid()) {
            early.push_back(r);
        } else if (Unsolicited(r.Line) || script.Queries.empty()) {
            script.Unsolicited.push_back({qMax<qint64>(0, start.msecsTo(r.At)), r.Line});
        } else {
            const qint64 delay = std::clamp<qint64>(queryTime.msecsTo(r.At), 0, kMaxAnswerDelayMs);
            auto &answers = script.Queries.back().Answers;
            // Never ahead of the answer before it: the order is kept.
            answers.push_back({answers.empty() ? delay : qMax(delay, answers.back().AtMs), r.Line});
        }
    }
    // What the device said before the tool's first line goes out as soon as the tool speaks.
    std::vector<ReplayScript::Timed> head;
    for (const Record &r : early)
        if (Unsolicited(r.Line))
            head.push_back({0, r.Line});
    script.Unsolicited.insert(script.Unsolicited.begin(), head.begin(), head.end());
    std::stable_sort(script.Unsolicited.begin(), script.Unsolicited.end(),
                     [](const auto &a, const auto &b) { return a.AtMs < b.AtMs; });
    return script;
}

bool LoadReplay(const QString &path, ReplayScript &script, QString *error)
{
    const auto refuse = [&](const QString &why) {
        *error = QStringLiteral("cannot read the recording ") + path + QStringLiteral(": ") + why;
        return false;
    };
    // Without blocking: a FIFO would wait in open() for a writer, before the event loop that
    // hears SIGTERM; it opens at once this way and is refused below with anything else that is
    // not a regular file (a device, a folder).
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(f.errorString());
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        return refuse(QStringLiteral("not a regular file"));
    if (st.st_size > kMaxReplayFileBytes) {
        *error =
            QStringLiteral("the recording %1 is larger than %2 bytes").arg(path).arg(kMaxReplayFileBytes);
        return false;
    }
    script = ParseReplay(f);
    return true;
}

ReplayPlayer::ReplayPlayer(ReplayScript script, Send send, std::function<void(const QString &)> broadcast,
                           QObject *parent)
    : QObject(parent), FScript(std::move(script)), FSend(std::move(send)), FBroadcast(std::move(broadcast))
{
    FUnsolicited.setSingleShot(true);
    connect(&FUnsolicited, &QTimer::timeout, this, &ReplayPlayer::PlayUnsolicited);
}

bool ReplayPlayer::Answer(LineLink *link, const QString &line)
{
    if (!FStarted) {
        FStarted = true;
        PlayUnsolicited();
    }
    const size_t n = FScript.Queries.size();
    // The next recorded occurrence from where the last one matched, so a query asked again (a
    // page shown twice, a retry) gets the answer it got that time.
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (FNextQuery + k) % n;
        if (FScript.Queries[i].Line != line)
            continue;
        FNextQuery = i + 1;
        Deliver(QPointer<LineLink>(link), FScript.Queries[i].Answers, 0, 0);
        return true;
    }
    return false;
}

void ReplayPlayer::Deliver(const QPointer<LineLink> &to, const std::vector<ReplayScript::Timed> &answers,
                           size_t from, qint64 atMs)
{
    // One timer at a time per answer: equal delays keep their recorded order.
    size_t i = from;
    for (; to && i < answers.size() && answers[i].AtMs <= atMs; ++i)
        FSend(to, answers[i].Line);
    if (!to || i == answers.size())
        return;
    const qint64 next = answers[i].AtMs;
    QTimer::singleShot(int(next - atMs), this,
                       [this, to, &answers, i, next] { Deliver(to, answers, i, next); });
}

void ReplayPlayer::PlayUnsolicited()
{
    const auto &lines = FScript.Unsolicited;
    while (FNextUnsolicited < lines.size() && lines[FNextUnsolicited].AtMs <= FPlayedAtMs)
        FBroadcast(lines[FNextUnsolicited++].Line);
    if (FNextUnsolicited < lines.size()) {
        const qint64 next = lines[FNextUnsolicited].AtMs;
        FUnsolicited.start(int(qMin<qint64>(next - FPlayedAtMs, 24 * 3600 * 1000)));
        FPlayedAtMs = next;
    }
}

} // namespace devsim
