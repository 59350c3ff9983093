// Any file handed to svox_devsim --replay: every line it will play is a whole non-empty line
// within the record bound, each answer waits no longer than the bound after its query and never
// overtakes the one before it, the lines that come by themselves are in time order, and no record
// is played twice or made up.
#include "Replay.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {
void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckLine(const QString &line)
{
    Check(!line.isEmpty() && line.size() <= devsim::kMaxReplayRecord && !line.contains(u'\n'));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const devsim::ReplayScript script = devsim::ParseReplay(file);

    qsizetype records = 0;
    for (const devsim::ReplayScript::Query &query : script.Queries) {
        CheckLine(query.Line);
        qint64 before = 0;
        for (const devsim::ReplayScript::Timed &answer : query.Answers) {
            CheckLine(answer.Line);
            Check(answer.AtMs >= before && answer.AtMs <= devsim::kMaxAnswerDelayMs);
            before = answer.AtMs;
        }
        records += 1 + qsizetype(query.Answers.size());
    }
    qint64 before = 0;
    for (const devsim::ReplayScript::Timed &line : script.Unsolicited) {
        CheckLine(line.Line);
        Check(line.AtMs >= before);
        before = line.AtMs;
    }
    records += qsizetype(script.Unsolicited.size()) + script.Skipped;
    Check(script.Skipped >= 0 && records <= bytes.count('\n') + 1);
    return 0;
}
