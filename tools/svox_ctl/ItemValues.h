#pragma once
// The items `set` takes and `read` prints as ITEM=VALUE. The settings the pages edit go by
// short names in the pages' own units and with the pages' rules (name="SEA BREEZE",
// cpa.distance=500m, anchor.radius=75, silent=on); every item of a configuration copy goes by
// its name in the file, with the copy's rules, as the value fields of its set sentence
// (NMEA1=1,0,0,0,1,1,0). Values go into the settings model, from which the save builds the
// set sentences; nothing here sends anything.
#include "ConfigBackup.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

class TSVOX_Setting;

namespace ItemValues {

// Puts one "ITEM=VALUE" into `model`: the item whose set sentence carries it, or the refusal,
// which names the item and the rule its value breaks.
std::variant<TScanReq, QString> Assign(const QString &assignment, TSVOX_Setting &model);

// The item whose on/off switch the assignment sets when the device's own hardware switch may
// hold it on (the CPA and anchor alarms); the pages refuse such a change while it does.
std::optional<TScanReq> HardwareSwitchItem(const QString &assignment);

// The configuration `device` holds, as "ITEM=VALUE" lines that Assign takes back (the MMSI as
// "mmsi=...", which only `set --mmsi` writes), in the order the device is read.
QStringList Lines(const TConfigBackup &device);

// One line per short name with its rule, then the names of the copy's items, for --help.
QString Help();

} // namespace ItemValues
