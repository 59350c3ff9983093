#include "BootFlash.h"

#include "Hid.h"
#include "MRV_Bootloader.h"
#include "UpdateTiming.h"

namespace {

constexpr int ANSWER_BUFFER = 256;
constexpr int PUBLISH_EVERY = 200;

} // namespace

TAnswer ExchangeFrame(THid &hid, const QByteArray &frame, int timeoutMs, QByteArray *answer) {
    try {
        if (hid.Write(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size())) < 0)
            return TAnswer::anDeviceError;
        uint8_t buf[ANSWER_BUFFER];
        const int n = hid.Read(buf, sizeof buf, timeoutMs);
        if (n < 0) return TAnswer::anDeviceError;
        if (n == 0) return TAnswer::anSilent;
        if (answer) *answer = QByteArray(reinterpret_cast<const char *>(buf), std::min(n, ANSWER_BUFFER));
        return TAnswer::anAnswered;
    } catch (const EHidError &) {
        return TAnswer::anDeviceError;
    }
}

QString AnswerFaultText(TAnswer answer) {
    switch (answer) {
    case TAnswer::anSilent: return QStringLiteral("the device does not answer");
    case TAnswer::anDeviceError: return QStringLiteral("the device is not connected any more");
    case TAnswer::anAnswered: break;
    }
    return {};
}

TFlashResult FlashRun(THid &hid, const QStringList &lines, const std::function<void(int)> &publish,
                      const std::atomic<bool> &abort) {
    TFlashResult result;
    const int timeoutMs = TUpdateTiming::Ms(TUpdateInterval::ProgramAnswer);
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray frame;
        try {
            frame = TBootSVOX::GetProgCmd(lines[i]);
        } catch (const EConvertError &) {
            result.Fault = QStringLiteral("the line is not an Intel-HEX record");
            break;
        }
        TAnswer answer = TAnswer::anSilent;
        for (int send = 0; send < PROGRAM_LINE_SENDS && answer == TAnswer::anSilent; ++send) {
            if (abort.load()) {
                result.Aborted = true;
                break;
            }
            answer = ExchangeFrame(hid, frame, timeoutMs);
        }
        if (result.Aborted) break;
        if (answer != TAnswer::anAnswered) {
            result.Fault = AnswerFaultText(answer);
            break;
        }
        result.LinesSent = i + 1;
        if (i % PUBLISH_EVERY == 0) publish(i);
    }
    publish(result.LinesSent);
    return result;
}
