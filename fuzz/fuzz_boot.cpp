// Update-file lines and bootloader answers: the updater's two kinds of outside input.
#include "MRV_Bootloader.h"
#include "MRV_HexFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    // As a bootloader answer.
    TBootSVOX boot;
    boot.EvalVersionResponse(bytes);
    boot.EvalEraseResponse(bytes);
    TBootSVOX::CheckCRC(bytes);

    // As a whole update file: every line of a file that passes the check must frame.
    const THexFileCheck file = CheckHexText(bytes);
    for (const QString &record : file.Lines)
        TBootSVOX::GetProgCmd(record);

    // As one line of an update file: a line that passes the check must frame without error.
    const QString line = QString::fromLatin1(bytes.first(qMin<qsizetype>(bytes.size(), 600)));
    if (HexRecordFault(line).isEmpty())
        TBootSVOX::GetProgCmd(line);
    else {
        try {
            TBootSVOX::GetProgCmd(line);
        } catch (const EConvertError &) {
        }
    }
    return 0;
}
