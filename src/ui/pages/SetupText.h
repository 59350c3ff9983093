#pragma once
// Texts shared by the alarm pages.
namespace SetupText {
inline constexpr auto HardwareActive = "Hardware switch active";
inline constexpr auto HardwareRefused = "Hardware switch active!";
inline constexpr auto Active = "active";
inline constexpr auto NotActive = "not active";
} // namespace SetupText
