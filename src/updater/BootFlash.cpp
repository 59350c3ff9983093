#include "BootFlash.h"

#include "Hid.h"
#include "MRV_Bootloader.h"
#include "UpdateTiming.h"

#include <QDeadlineTimer>

namespace {

constexpr int ANSWER_BUFFER = 256;
constexpr int PUBLISH_EVERY = 200;

// Sends of a line go out one limit apart, so the answers still due to them come about one
// limit apart as well: each is given two.
constexpr int OWED_ANSWER_LIMITS = 2;

// Reads the answers still due to the extra sends of the line before. One that does not come
// in time is taken as lost, and so are those sent after it.
TAnswer CollectOwedAnswers(THid &hid, const TTiming &timing, int owed, int limitMs,
                           const std::atomic<bool> &abort)
{
    for (; owed > 0; --owed) {
        const TAnswer answer = AwaitAnswer(hid, timing, OWED_ANSWER_LIMITS * limitMs, abort);
        if (answer == TAnswer::anSilent)
            break;
        if (answer != TAnswer::anAnswered)
            return answer;
    }
    return TAnswer::anAnswered;
}

} // namespace

TAnswer AwaitAnswer(THid &hid, const TTiming &timing, int limitMs, const std::atomic<bool> &abort,
                    QByteArray *answer)
{
    const int window = timing.Interval(UpdateInterval::ProgramAnswer);
    const QDeadlineTimer deadline(limitMs);
    try {
        for (;;) {
            if (abort.load())
                return TAnswer::anAborted;
            // The last read runs with what is left, down to a look without waiting, so an
            // answer that came just before the limit is still taken.
            const int slice = int(std::min<qint64>(window, deadline.remainingTime()));
            uint8_t buf[ANSWER_BUFFER];
            const int n = hid.Read(buf, sizeof buf, slice);
            if (n < 0)
                return TAnswer::anDeviceError;
            if (n > 0) {
                if (answer)
                    *answer = QByteArray(reinterpret_cast<const char *>(buf), std::min(n, ANSWER_BUFFER));
                return TAnswer::anAnswered;
            }
            if (slice == 0)
                return TAnswer::anSilent;
        }
    } catch (const EHidError &) {
        return TAnswer::anDeviceError;
    }
}

TAnswer ExchangeFrame(THid &hid, const TTiming &timing, const QByteArray &frame, int limitMs,
                      const std::atomic<bool> &abort, QByteArray *answer)
{
    if (abort.load())
        return TAnswer::anAborted;
    try {
        if (hid.Write(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size())) < 0)
            return TAnswer::anDeviceError;
    } catch (const EHidError &) {
        return TAnswer::anDeviceError;
    }
    return AwaitAnswer(hid, timing, limitMs, abort, answer);
}

QString AnswerFaultText(TAnswer answer)
{
    switch (answer) {
    case TAnswer::anSilent: return QStringLiteral("the device does not answer");
    case TAnswer::anDeviceError: return QStringLiteral("the device is not connected any more");
    case TAnswer::anAnswered:
    case TAnswer::anAborted: break;
    }
    return {};
}

TFlashResult FlashRun(THid &hid, const TTiming &timing, const QStringList &lines,
                      const std::function<void(int)> &publish, const std::atomic<bool> &abort)
{
    TFlashResult result;
    const int limitMs = timing.Interval(UpdateInterval::ProgramAnswerLimit);
    int owed = 0; // answers still due to extra sends of the line before
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray frame;
        try {
            frame = TBootSVOX::GetProgCmd(lines[i]);
        } catch (const EConvertError &) {
            result.Fault = QStringLiteral("the line is not an Intel-HEX record");
            break;
        }
        TAnswer answer = CollectOwedAnswers(hid, timing, owed, limitMs, abort);
        int sends = 0;
        if (answer == TAnswer::anAnswered) {
            answer = TAnswer::anSilent;
            for (; sends < PROGRAM_LINE_SENDS && answer == TAnswer::anSilent; ++sends)
                answer = ExchangeFrame(hid, timing, frame, limitMs, abort);
        }
        if (answer == TAnswer::anAborted) {
            result.Aborted = true;
            break;
        }
        if (answer != TAnswer::anAnswered) {
            result.Fault = AnswerFaultText(answer);
            break;
        }
        owed = sends - 1;
        result.LinesSent = i + 1;
        if (i % PUBLISH_EVERY == 0)
            publish(i);
    }
    publish(result.LinesSent);
    return result;
}
