#pragma once
// Framing of the lines the simulated device sends and receives. Kept independent of the tool's
// own codec on purpose: a test peer that shares the tool's framing code would hide its faults.
#include <QString>
#include <QStringList>
#include <optional>

namespace devsim {

// XOR of the low 8 bits of every character, as two uppercase hexadecimal digits.
QString Checksum(const QString &body);

// start + body + "*" + checksum (no line end). `start` is '$' or '!'.
QString Frame(const QString &body, QChar start = QLatin1Char('$'));

// The same line with checksum digits that cannot match (fault injection).
QString CorruptChecksum(const QString &line);

// A received line without its line end: "$" or "!", the body, "*", two hex digits (either
// case). Returns the fields (the address field without its start character first), or nothing
// when the framing or the checksum is wrong.
std::optional<QStringList> ParseLine(const QString &line);

} // namespace devsim
