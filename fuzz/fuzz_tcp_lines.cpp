// Bytes from the WiFi module cut into lines, however they are cut into reads: until the reader
// calls a line too long, its lines are exactly the LF-ended parts of the 7-bit input (one CR
// before the LF dropped), none holds an LF or a byte above 127 or is longer than the bound, what
// waits for its LF stays within the bound (and a CR), and only a line longer than the bound is
// called too long.
#include "LfLineReader.h"

#include <QList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
void Check(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr qsizetype kBound = 64; // small, so that inputs up to the links' 4096 overflow it
    if (size == 0)
        return 0;
    // The first byte chooses how the rest is cut into reads.
    const size_t chunk = 1 + data[0] % 17;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    // The lines the whole input holds, read at once.
    QList<QByteArray> expected = SevenBitText(input).split('\n');
    const QByteArray rest = expected.takeLast();
    for (QByteArray &line : expected)
        if (line.endsWith('\r'))
            line.chop(1);

    TLfLineReader reader(kBound);
    qsizetype taken = 0;
    bool tooLong = false;
    for (qsizetype at = 0; at < input.size() && !tooLong; at += qsizetype(chunk)) {
        reader.Append(input.mid(at, qsizetype(chunk)));
        QString line;
        TLfLineReader::TNext next;
        while ((next = reader.Next(line)) == TLfLineReader::TNext::Line) {
            Check(taken < expected.size() && line.toLatin1() == expected[taken]);
            Check(line.size() <= kBound && !line.contains(u'\n'));
            Check(std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 127; }));
            ++taken;
        }
        tooLong = next == TLfLineReader::TNext::TooLong;
        Check(tooLong || reader.Pending() <= kBound + 1);
    }
    if (!tooLong) {
        Check(taken == expected.size());
        Check(reader.Pending() == rest.size());
    } else {
        // Called too long only for a line that is: the next complete one, or else the rest (a CR
        // at its end may be the first half of the line end).
        QByteArray next = taken < expected.size() ? expected[taken] : rest;
        if (taken == expected.size() && next.endsWith('\r'))
            next.chop(1);
        Check(next.size() > kBound);
    }
    reader.Clear();
    Check(reader.Pending() == 0);
    return 0;
}
