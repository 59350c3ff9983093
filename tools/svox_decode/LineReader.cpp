/*
 * Reads lines with plain read calls on the stream's descriptor into a 64 KiB block, so the FILE's
 * own buffer is never used. fill refills the block once Next has used it up. Next appends each
 * piece of the block up to the next LF, keeping at most one character past the limit. It then
 * strips a CR and cuts the line to the limit. FPos and FEnd carry the unread rest of a block from
 * one call to the next.
 */
#include "LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
constexpr std::size_t kBlock = 1 << 16;
}

TBoundedLineReader::TBoundedLineReader(std::FILE *stream, std::size_t maxLength)
    : FDescriptor(fileno(stream)), FMaxLength(maxLength), FBuffer(kBlock)
{
}

bool TBoundedLineReader::fill()
{
    for (;;) {
        // A read cut short by a signal is tried again. A count of 0 is the end of input and leaves
        // FPos == FEnd == 0, so a later Next reads once more, which lets a live feed go on.
        const ssize_t n = ::read(FDescriptor, FBuffer.data(), FBuffer.size());
        if (n >= 0) {
            FPos = 0;
            FEnd = static_cast<std::size_t>(n);
            return n > 0;
        }
        if (errno != EINTR) {
            FError = errno;
            return false;
        }
    }
}

bool TBoundedLineReader::Next(std::string &line, bool &clipped)
{
    line.clear();
    clipped = false;
    // One character more than the limit is kept, for the CR of a CR LF line end.
    const std::size_t keep = FMaxLength + 1;
    bool any = false;
    for (;;) {
        if (FPos == FEnd && !fill()) {
            if (!any)
                return false;
            break; // the last line has no line end
        }
        any = true;
        const char *start = FBuffer.data() + FPos;
        const auto *newline = static_cast<const char *>(std::memchr(start, '\n', FEnd - FPos));
        const std::size_t length = newline ? static_cast<std::size_t>(newline - start) : FEnd - FPos;
        // line never grows past keep, so room cannot wrap. With maxLength 1000, a line already
        // 1001 long gets room 0, and the rest of every later piece up to the LF is skipped.
        const std::size_t room = keep - line.size();
        line.append(start, std::min(length, room));
        clipped = clipped || length > room;
        FPos += length;
        if (newline) {
            ++FPos;
            break;
        }
    }
    // On a clipped line the last kept character is not the line's true end, so it is not taken for
    // a CR LF ending.
    if (!clipped && !line.empty() && line.back() == '\r')
        line.pop_back();
    // A 1000-character line with CR LF is 1001 long before the CR goes and is not clipped. A
    // 1001-character line without CR is cut to 1000 here and marked clipped.
    if (line.size() > FMaxLength) {
        line.resize(FMaxLength);
        clipped = true;
    }
    return true;
}
