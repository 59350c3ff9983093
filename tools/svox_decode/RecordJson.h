#pragma once
// JSON renderings of decoded lines for svox_decode, one group of sentence types per file.
#include "uMR_NMEA_Items.h"

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

inline nlohmann::json toJson(const QString &text)
{
    return text.toStdString();
}

// Member name of an enumeration value, by a list of every member up to `Last` in order; a
// value outside the enumeration is rendered as its number.
template <auto Last, size_t N>
nlohmann::json enumJson(decltype(Last) value, const char *const (&names)[N])
{
    static_assert(N == static_cast<size_t>(Last) + 1, "one name per member");
    const auto index = static_cast<size_t>(value);
    return index < N ? nlohmann::json(names[index]) : nlohmann::json(index);
}

// Configuration, routing, transmitter and storage replies and the lamp state: the records that
// NMEA_DecodeReply gives (ConfigJson.cpp). nullopt when `typ` has none; raises ENMEA_Error (or
// any std::exception) when the decoder does.
std::optional<nlohmann::json> ConfigRecordJson(TNMEA_Typ typ, const QStringList &fields);

// Status reports and GNSS sentences (StatusJson.cpp); same contract.
std::optional<nlohmann::json> StatusRecordJson(TNMEA_Typ typ, const QStringList &fields);

// AIS (AisJson.cpp): feeds one !AIVDM or !AIVDO line; returns the objects of the messages it
// completes (multi-sentence messages complete on their last part). With `all`, message types
// without a record of their own are returned as {"msgtype": code}.
std::vector<nlohmann::json> AisLineJson(const QString &line, bool all);
// The same decoding without rendering, for --count: the number of messages AisLineJson would
// return for this line (it feeds the multi-sentence table just the same).
int AisLineCount(const QString &line, bool all);
