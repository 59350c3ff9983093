#pragma once
// What the device's readings and alarms say of its transmitter, antenna and supply, as the
// Diagnostics page shows it. QtCore only.
#include <QString>
#include <cstdint>
#include <optional>

// The alarm number of the antenna's standing-wave ratio (VSWR).
inline constexpr auto VswrAlarmId = "002";

// Transmitter and antenna texts from the forward and reflected power; none when the reflected
// power is 0 (both keep their texts).
struct TTxVerdict {
    QString Transmitter;
    QString Antenna;
    bool operator==(const TTxVerdict &) const = default;
};
std::optional<TTxVerdict> TxAntennaVerdict(int32_t pwrFw, int32_t pwrRev, bool errorActive);

// True when the idle supply text of an ADC report ("<volts> V") reads 0 volts: the device runs
// from USB power alone.
bool IdleSupplyIsZero(const QString &sIdleVolt);
