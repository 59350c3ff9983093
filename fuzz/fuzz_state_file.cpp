// The tool's state file as someone else may have left it: any bytes decode without reading
// outside the data, and a decoded state encodes and decodes to itself.
#include "StateFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TToolState defaults{QStringLiteral("k"), QStringLiteral("h"), QStringLiteral("p")};
    const TToolState state =
        TStateFile::Decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), defaults);
    if (TStateFile::Decode(TStateFile::Encode(state), defaults) != state)
        std::abort();
    return 0;
}
