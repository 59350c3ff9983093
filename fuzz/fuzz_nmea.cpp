// Arbitrary received lines through both classifiers and every sentence decoder. The JSON
// renderers dispatch by sentence type to the decoders, so one call reaches all of them.
#include "CrLfLineSplitter.h"
#include "RecordJson.h"
#include "uMR_NMEA_Class.h"
#include "uMR_NMEA_Codec.h"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

void decodeAs(TNMEA_Typ typ, const QStringList &fields)
{
    TJsonWriter out;
    try {
        (void)ConfigRecordJson(out, typ, fields);
    } catch (const std::exception &) {
        // Malformed replies raise; the tool drops such lines.
    }
    try {
        (void)StatusRecordJson(out, typ, fields);
    } catch (const std::exception &) {
    }
}

} // namespace

// Input: one byte that names a sentence type, then the line, as long as the links let through.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 1 + size_t(TCrLfLineSplitter::DefaultMaxLine))
        return 0; // the links hand over lines of bounded length
    const auto chosen = static_cast<TNMEA_Typ>(data[0] % NMEA_TYP_COUNT);
    // Latin-1 keeps every byte value, so checksums over arbitrary bytes are exercised too.
    const QString line =
        QString::fromLatin1(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    TNMEA2_QuickEval quick;
    quick.Check(line);

    QStringList fields;
    decodeAs(NMEA_Classify(line, fields), fields);
    // The chosen type's decoder gets the same field list: decoders meet arbitrary lists
    // without the fuzzer having to hit an item name and its checksum first.
    decodeAs(chosen, fields);

    // The same line with its checksum put right reaches the decoders through classification.
    if (!line.isEmpty()) {
        const QString body = line.mid(1).section(u'*', 0, 0);
        const QString framed = line[0] + body + u'*' + NMEA_Checksum(body);
        decodeAs(NMEA_Classify(framed, fields), fields);
    }
    return 0;
}
