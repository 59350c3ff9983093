// Any file offered as a configuration copy: an item that the reading accepts goes into the
// settings model, and the set sentence built from there is exactly one well-framed sentence: one
// "$" at its start, one "*" before two checksum digits that match, printable 7-bit text, no CR or
// LF, within the 82 characters of a sentence. An accepted copy is written and read back with the
// same items.
#include "ConfigBackup.h"
#include "Unit_SVOX.h"
#include "uMR_ExchangeItems.h"
#include "uMR_NMEA_Codec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
void Check(bool ok)
{
    if (!ok)
        std::abort();
}

constexpr auto kModel = "SVOX-B";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TConfigBackupRead read = ConfigBackup::Read(bytes, QString::fromLatin1(kModel));
    if (!read.Backup)
        return 0;
    const TConfigBackup &backup = *read.Backup;
    for (const auto &[item, values] : backup.Items) {
        TSVOX_Setting settings;
        Check(ConfigBackup::ApplyToSettings(item, values, settings));
        const TExchangeItem *row = ExchangeItem(item);
        Check(row && row->SetBody);
        QString sentence;
        try {
            sentence = NMEA_BuildSentence(row->SetBody(settings));
        } catch (const ENMEA_Error &) {
            Check(false); // accepted, yet its sentence cannot be built
        }
        Check(sentence.startsWith(u'$') && sentence.count(u'$') == 1);
        Check(sentence.count(u'*') == 1 && sentence.indexOf(u'*') == sentence.size() - 3);
        Check(std::all_of(sentence.begin(), sentence.end(), [](QChar c) { return c >= u' ' && c <= u'~'; }));
        Check(NMEA_ChecksumOK(sentence) && sentence.size() + 2 <= 82);
    }
    const TConfigBackupRead again =
        ConfigBackup::Read(ConfigBackup::Write(backup), QString::fromLatin1(kModel));
    Check(again.Backup.has_value());
    // The date is written to the second.
    Check(again.Backup->Items == backup.Items && again.Backup->SerialNumber == backup.SerialNumber &&
          again.Backup->FirmwareVersion == backup.FirmwareVersion);
    return 0;
}
