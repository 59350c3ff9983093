#pragma once
// What the version popup derives from the device's replies and checks of the operator's input;
// no widgets, so it is tested without a display.
#include <QString>

#include <cstdint>

// The two fixed values the WiFi module's default password is built from. Kept here, and only
// here, so that a module generation with other values changes one place.
struct TWifiPasswordRule {
    int64_t Offset = 24680;    // added to the serial number for the first group
    int64_t Reference = 97531; // the second group is the distance of the serial number to it
};

namespace VersionText {
inline constexpr auto NoSerial = "no SN!";
// A value the device has not reported yet.
inline constexpr auto NotRead = "(not read)";
inline constexpr auto NetworkPrefix = "Marivo_";
inline constexpr auto PinIncorrect = "PIN is incorrect!\r\nPlease check the PIN again.";
inline constexpr auto PinEmpty = "The PIN Field is empty!";
inline constexpr auto NoKey = "No Key generated yet!";
inline constexpr auto PinLength = "The PIN has to be 4 digits long!";
inline constexpr auto AskNewKey = "Do you want to request a new Key? ATTENTION: A new PIN will be required!";
inline constexpr int32_t PinChars = 4;
inline constexpr int32_t KeyChars = 16;
} // namespace VersionText

// The production date as the popup shows it: "2024-01-17 09:25:44 UTC" when the device's text
// is "0x" and up to 16 hexadecimal digits of seconds since 1970 (before 1970 in two's
// complement), otherwise the text as it came.
QString ProductionDateText(const QString &unixTime);

// The serial number without its leading zeros; "no SN!" when the device reported none.
QString SerialText(const QString &serNo);

// The WiFi module's default password for a serial text: two groups of at least five digits,
// S + offset, then |S - reference|. A serial text that is no decimal number (none reported,
// only zeros, letters, too long to add to) gives "no SN!": there is no password to show.
QString DefaultWifiPassword(const QString &serialText, const TWifiPasswordRule &rule = {});

// The first complaint about the reset input, in the order the operator should fix it; empty
// when the key and a four-character PIN are there.
QString ResetInputProblem(const QString &key, const QString &pin);

// Whether `pin` can be a one-time PIN for `key`. The maker's rule is not known to this tool,
// and the device refuses a wrong PIN itself, so only the form is checked here: four decimal
// digits. Building a guessed secret into the program would add nothing but a false refusal.
bool VerifyResetPIN(const QString &key, const QString &pin);
