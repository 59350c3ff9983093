#pragma once
// Frames of the bootloader's HID protocol: command byte, payload and CRC-16, wrapped in
// SOH ... EOT with DLE stuffing, preceded by the HID report number 0.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <stdexcept>

inline constexpr uint8_t BOOT_SOH = 0x01;
inline constexpr uint8_t BOOT_EOT = 0x04;
inline constexpr uint8_t BOOT_DLE = 0x10;

inline constexpr uint8_t BOOT_CMD_VERSION = 0x01;
inline constexpr uint8_t BOOT_CMD_ERASE = 0x02;
inline constexpr uint8_t BOOT_CMD_PROGRAM = 0x03;
inline constexpr uint8_t BOOT_CMD_JUMP = 0x05;

// Unstuffed lengths of the answers: command, [major, minor,] CRC low, CRC high.
inline constexpr int BOOT_VERSION_ANSWER_LEN = 5;
inline constexpr int BOOT_ERASE_ANSWER_LEN = 3;

// Raised by GetProgCmd for a character pair that is not hexadecimal.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// CRC-16/XMODEM (polynomial 0x1021, start 0, no reflection), computed nibble by nibble.
uint16_t MRV_Bootloader_CalcCRC(QByteArrayView bytes);

class TBootSVOX {
public:
    // True when the CRC of all bytes but the last two equals those two (low byte first).
    static bool CheckCRC(QByteArrayView bytes);
    // Frame of the command bytes (command and payload): report number, SOH, stuffed body
    // with the CRC appended, EOT.
    static QByteArray AddCmdToFrame(QByteArrayView cmd);

    static QByteArray GetVersionCmd();
    static QByteArray GetEraseCmd();
    static QByteArray GetJumpAppCmd();
    // Program frame of one Intel-HEX line: the first character is skipped, then every
    // complete character pair is one byte; a trailing odd character is dropped. Raises
    // EConvertError for a pair that is not hexadecimal.
    static QByteArray GetProgCmd(const QString &IntelHexLine);

    // The answers start with SOH (the HID layer drops the report number).
    void EvalVersionResponse(QByteArrayView answer);
    void EvalEraseResponse(QByteArrayView answer);

    const QString &Version() const { return FVersion; }
    void SetVersion(const QString &v) { FVersion = v; }
    bool Erased() const { return FErased; }
    void SetErased(bool e) { FErased = e; }

private:
    QString FVersion;
    bool FErased = false;
};
