// Bytes from the serial port cut into lines: no line holds CR LF, none is empty or longer than
// the bound, and the unfinished rest stays within the bound (and a CR) whatever arrives.
#include "CrLfLineSplitter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr qsizetype kBound = 64; // small, so that inputs up to the links' 4096 overflow it
    TCrLfLineSplitter splitter(kBound);
    // The first byte chooses how the rest is cut into reads.
    const size_t chunk = size ? 1 + data[0] % 17 : 1;
    for (size_t at = size ? 1 : 0; at < size; at += chunk) {
        const size_t n = std::min(chunk, size - at);
        const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data + at), qsizetype(n));
        for (const QString &line : splitter.Append(text))
            if (line.isEmpty() || line.size() > kBound || line.contains(QLatin1String("\r\n")))
                std::abort();
        if (splitter.Pending() > kBound + 1)
            std::abort();
    }
    return 0;
}
