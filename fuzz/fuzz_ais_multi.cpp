// Arbitrary lines into the shared multi-sentence table: once as they are, and once framed as
// "!AIVDM," + the bytes with a correct checksum, so the fields behind the checksum test are
// reached too. Completed payloads go on to the decoder.
#include "CrLfLineSplitter.h"
#include "uMR_AIS_Codec.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Multi.h"

#include <cstddef>
#include <cstdint>

namespace {

void offer(const QString &line)
{
    TNMEA2_MultiEval eval;
    if (eval.VDM_MultiSentence(line)) {
        TAIS_ShipMsg msg;
        AIS_Decode(eval.VDx_Payload(), msg);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(TCrLfLineSplitter::DefaultMaxLine))
        return 0; // the links hand over lines of bounded length
    const QString bytes = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    offer(bytes);
    const QString body = "AIVDM," + bytes;
    offer(u'!' + body + u'*' + NMEA_Checksum(body));
    return 0;
}
