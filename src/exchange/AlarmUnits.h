#pragma once
// Unit conversions of the CPA and anchor pages. The device keeps the CPA distance in
// hundredths of a nautical mile and the anchor radius in metres; the pages show metres (and
// the radius in feet as well).
#include <QString>
#include <cstdint>
#include <optional>

namespace AlarmUnits {

// Metres per hundredth of a nautical mile.
inline constexpr double MetresPerUnit = 18.52;
inline constexpr double FeetPerMetre = 3.28;

// The CPA distance as the page shows it: metres with two decimals and "." (15 gives "277.80").
QString CpaMetresText(int32_t hundredthsNM);
// Metres typed on the page ("." as separator, blanks around allowed) in hundredths of a
// nautical mile, rounded to the nearest whole number, halves to even. Nothing when the text is
// not a finite number of at least 0 or its result does not fit the device's field.
std::optional<int32_t> CpaUnitsFromMetres(const QString &text);
// The tCPA field as whole minutes (at least 0); nothing for anything else.
std::optional<int32_t> TcpaMinutes(const QString &text);
// "( 328 feet )" for a radius of 100 metres, read in the system's number format. Nothing when
// the radius is empty or not a number.
std::optional<QString> FeetText(const QString &radius);
// A radius the device takes: one or more of the digits 0-9 and nothing else.
bool RadiusDigitsOnly(const QString &radius);

} // namespace AlarmUnits
