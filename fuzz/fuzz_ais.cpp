// Arbitrary payloads through the type recognition, the condensed decode and every per-type
// decoder, and arbitrary degree texts through the position texts.
#include "CrLfLineSplitter.h"
#include "uMR_AIS_Codec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(TCrLfLineSplitter::DefaultMaxLine))
        return 0; // no payload is longer than a line the links let through
    // Latin-1 keeps every byte value, so characters outside the armour alphabet are covered.
    const QString payload = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)AIS_MsgType(payload);
    TAIS_ShipMsg msg;
    AIS_Decode(payload, msg);
    (void)AIS_DecodeMsg1(payload);
    (void)AIS_DecodeMsg5(payload);
    (void)AIS_DecodeMsg14(payload);
    (void)AIS_DecodeMsg18(payload);
    (void)AIS_DecodeMsg24A(payload);
    (void)AIS_DecodeMsg24B(payload);
    (void)AIS_DecodeMsg27(payload);
    (void)AIS_LatDegStrToDM(payload);
    (void)AIS_LonDegStrToDM(payload);
    return 0;
}
