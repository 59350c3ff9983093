/*
 * Builds the byte frames sent to the bootloader and checks the answers it returns. A command
 * (command byte plus payload) gets its CRC-16 appended low byte first, each SOH, EOT or DLE byte
 * in it is preceded by a DLE, and the result is framed by report number 0, SOH and EOT. Answers
 * arrive without the report number; Unstuff removes the DLE escapes for a fixed answer length,
 * CheckCRC compares the last two bytes, and the Eval methods store the outcome in FVersion and
 * FErased. GetProgCmd first turns one Intel-HEX line into bytes, then frames them like the other
 * commands.
 */
#include "MRV_Bootloader.h"

#include "MRV_HexFile.h"

namespace {

// Sixteen entries, indexed by a four-bit value; each data byte is fed through in two steps, high
// nibble first.
constexpr uint16_t CrcTable[16] = {
    0x0000, 0x1021, 0x2042, 0x3063, 0x4084, 0x50A5, 0x60C6, 0x70E7,
    0x8108, 0x9129, 0xA14A, 0xB16B, 0xC18C, 0xD1AD, 0xE1CE, 0xF1EF,
};

bool NeedsEscape(uint8_t b)
{
    return b == BOOT_SOH || b == BOOT_EOT || b == BOOT_DLE;
}

// Collects `count` unstuffed bytes from `start`: a DLE is stepped over and the byte behind
// it taken as it is. Returns an empty array when the answer ends too early.
QByteArray Unstuff(QByteArrayView answer, qsizetype start, int count)
{
    QByteArray out;
    qsizetype pos = start;
    while (out.size() < count) {
        // A DLE as the very last byte moves pos past the end, so the next check returns an empty
        // array instead of reading beyond the answer.
        if (pos < answer.size() && uint8_t(answer[pos]) == BOOT_DLE)
            ++pos;
        if (pos >= answer.size())
            return {};
        out.append(answer[pos++]);
    }
    return out;
}

} // namespace

uint16_t MRV_Bootloader_CalcCRC(QByteArrayView bytes)
{
    uint16_t crc = 0;
    for (char ch : bytes) {
        const uint8_t b = uint8_t(ch);
        // The top nibble of the running CRC XOR the data nibble picks the entry; the cast drops
        // the bits shifted out above 16.
        crc = uint16_t((crc << 4) ^ CrcTable[(crc >> 12) ^ (b >> 4)]);
        crc = uint16_t((crc << 4) ^ CrcTable[(crc >> 12) ^ (b & 0x0F)]);
    }
    return crc;
}

bool TBootSVOX::CheckCRC(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return false;
    const qsizetype n = bytes.size() - 2;
    // The CRC is stored low byte first, the order AddCmdToFrame writes it in.
    const uint16_t got = uint16_t(uint8_t(bytes[n]) | (uint8_t(bytes[n + 1]) << 8));
    return MRV_Bootloader_CalcCRC(bytes.first(n)) == got;
}

QByteArray TBootSVOX::AddCmdToFrame(QByteArrayView cmd)
{
    QByteArray body(cmd.data(), cmd.size());
    const uint16_t crc = MRV_Bootloader_CalcCRC(cmd);
    body.append(char(crc & 0xFF));
    body.append(char(crc >> 8));

    QByteArray frame;
    // Worst case: every body byte escaped, plus report number, SOH and EOT.
    frame.reserve(2 * body.size() + 3);
    frame.append('\0');
    frame.append(char(BOOT_SOH));
    for (char b : body) {
        if (NeedsEscape(uint8_t(b)))
            frame.append(char(BOOT_DLE));
        frame.append(b);
    }
    frame.append(char(BOOT_EOT));
    return frame;
}

QByteArray TBootSVOX::GetVersionCmd()
{
    return AddCmdToFrame(QByteArray(1, char(BOOT_CMD_VERSION)));
}

QByteArray TBootSVOX::GetEraseCmd()
{
    return AddCmdToFrame(QByteArray(1, char(BOOT_CMD_ERASE)));
}

QByteArray TBootSVOX::GetJumpAppCmd()
{
    return AddCmdToFrame(QByteArray(1, char(BOOT_CMD_JUMP)));
}

QByteArray TBootSVOX::GetProgCmd(const QString &IntelHexLine)
{
    // An 11-character line gives (11 - 1) / 2 = 5 bytes; a 12-character line also gives 5, its
    // last character unused.
    const qsizetype n = IntelHexLine.isEmpty() ? 0 : (IntelHexLine.size() - 1) / 2;
    QByteArray cmd;
    cmd.reserve(n + 1);
    cmd.append(char(BOOT_CMD_PROGRAM));
    for (qsizetype i = 0; i < n; ++i) {
        const int hi = HexDigitValue(IntelHexLine[2 * i + 1]);
        const int lo = HexDigitValue(IntelHexLine[2 * i + 2]);
        if (hi < 0 || lo < 0)
            throw EConvertError("'" + IntelHexLine.mid(2 * i + 1, 2).toStdString() +
                                "' is not a valid hexadecimal value");
        cmd.append(char(hi * 16 + lo));
    }
    return AddCmdToFrame(cmd);
}

void TBootSVOX::EvalVersionResponse(QByteArrayView answer)
{
    // The echoed command 0x01 is stuffed as DLE 0x01; starting at 2 takes the 0x01 itself.
    const QByteArray bytes = Unstuff(answer, 2, BOOT_VERSION_ANSWER_LEN);
    // Unstuff returns exactly five bytes or none, so bytes[1] and bytes[2] exist whenever CheckCRC
    // is reached.
    if (!bytes.isEmpty() && CheckCRC(bytes))
        FVersion = QStringLiteral("Bootloader-Version: %1.%2").arg(uint8_t(bytes[1])).arg(uint8_t(bytes[2]));
    else
        FVersion = QStringLiteral("n.a.");
}

void TBootSVOX::EvalEraseResponse(QByteArrayView answer)
{
    // Starting at 1 steps over the SOH at index 0 of the answer.
    const QByteArray bytes = Unstuff(answer, 1, BOOT_ERASE_ANSWER_LEN);
    FErased = !bytes.isEmpty() && CheckCRC(bytes);
}
