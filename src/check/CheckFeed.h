#pragma once
// Received lines to the installation check: each line the device sent, with its UTC receive
// time, is classified and decoded by the tool's own decoders, and what the check reads goes to
// it. A line that does not decode is ignored.
#include "uMR_NMEA_Codec.h"

#include <QDateTime>
#include <QString>

class TInstallCheck;

// Feeds one received line to `check`.
void CheckFeedLine(TInstallCheck &check, const QDateTime &utc, const QString &line);
// The device's identity when `line` is its version reply (model, serial, firmware).
std::optional<TNMEA_VER> CheckIdentityOf(const QString &line);
