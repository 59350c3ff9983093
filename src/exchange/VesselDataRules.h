#pragma once
// What may be stored as the vessel's name, call sign and antenna position. The basic setup page
// and a restored configuration copy both check with these rules, so a file cannot put on the
// wire what the page would refuse.
#include <QString>
#include <array>

namespace VesselDataRules {

inline constexpr int NameLength = 20;
inline constexpr int CallSignLength = 7;
// The antenna's distances from bow, stern, port and starboard: whole metres up to these.
inline constexpr std::array<int, 4> AntennaLimits{511, 511, 63, 63};

// True for a sign of the six-bit AIS text alphabet (blank to "_") that the sentence framing
// leaves alone; "@" is AIS padding. Lower-case letters are not in the alphabet.
bool Sendable(QChar c);

// Empty when `text` may be stored as the name or call sign the operator knows as `label`: at
// most `maxLength` signs of the alphabet above, and not blanks alone (an empty text stands for
// none). Otherwise the operator's message.
QString TextError(const QString &label, const QString &text, int maxLength);

enum class TAntennaCheck { Ok, NotFigures, OutOfRange };
// A, B, C and D as entered: figures only, each within its limit.
TAntennaCheck CheckAntenna(const std::array<QString, 4> &abcd);

} // namespace VesselDataRules
