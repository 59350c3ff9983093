#pragma once
// The transmitter and antenna verdict the device's power readings give: the Status tab shows it
// and the installation check relies on it.
#include <QString>
#include <cstdint>
#include <optional>

// Transmitter and antenna texts from the forward and reflected power; none when the reflected
// power is 0 (both keep their texts).
struct TTxVerdict {
    QString Transmitter;
    QString Antenna;
    bool operator==(const TTxVerdict &) const = default;
};
std::optional<TTxVerdict> TxAntennaVerdict(int32_t pwrFw, int32_t pwrRev, bool errorActive);
