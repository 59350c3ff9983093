// Arbitrary received lines through both classifiers and every sentence decoder. The JSON
// renderers dispatch by sentence type to the decoders, so one call reaches all of them.
#include "RecordJson.h"
#include "uMR_NMEA_Class.h"
#include "uMR_NMEA_Codec.h"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

void decodeAs(TNMEA_Typ typ, const QStringList &fields) {
    try {
        (void)ConfigRecordJson(typ, fields);
    } catch (const std::exception &) {
        // Malformed replies raise; the tool drops such lines.
    }
    try {
        (void)StatusRecordJson(typ, fields);
    } catch (const std::exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 300)
        return 0; // the links hand over lines of bounded length
    // Latin-1 keeps every byte value, so checksums over arbitrary bytes are exercised too.
    const QString line = QString::fromLatin1(reinterpret_cast<const char *>(data),
                                             static_cast<qsizetype>(size));

    TNMEA2_QuickEval quick;
    quick.Check(line);

    QStringList fields;
    const TNMEA_Typ typ = NMEA_Classify(line, fields);
    decodeAs(typ, fields);

    // Decoders also see lines whose checksum failed or whose type is a neighbour's: the
    // field list is the same either way, so try every type on it.
    if (fields.size() >= 3) {
        for (int t = 0; t < NMEA_TYP_COUNT; ++t)
            decodeAs(static_cast<TNMEA_Typ>(t), fields);
    }
    return 0;
}
