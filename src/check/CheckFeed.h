#pragma once
// Received lines to the installation check: each line the device sent, with its UTC receive
// time, is classified and decoded by the tool's own decoders, and what the check reads goes to
// it. A line that does not decode is ignored.
#include "InstallCheck.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Routing.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Feeds one received line to `check`.
void CheckFeedLine(TInstallCheck &check, const QDateTime &utc, const QString &line);

// What the device reported about itself in its replies: its version (model, serial, firmware)
// and the configuration the check compares with (MMSI, static and voyage data, silent mode),
// from the read-out at connection and the read-back after every save.
struct TCheckDevice {
    std::optional<TNMEA_VER> Version;
    std::optional<TNMEA_MMSI> MMSI;
    std::optional<TNMEA_SSD> SSD;
    std::optional<TNMEA_VSD> VSD;
    std::optional<TNMEA_SILENT> Silent;

    // Takes the line when it is one of these replies.
    void Add(const QString &line);
    // The configuration as reported; what the device has not reported comes from `fallback`
    // (the settings model).
    TCheckConfig Config(const TCheckConfig &fallback) const;
};
