#pragma once
// JSON renderings of decoded lines for svox_decode, one group of sentence types per file. Each
// writes whole objects, "sentence" included, into a TJsonWriter.
#include "JsonWriter.h"
#include "uMR_NMEA_Items.h"

#include <array>
#include <string>
#include <string_view>

// Member name of a sentence type ("nmRMC"), converted once.
inline std::string_view SentenceName(TNMEA_Typ typ)
{
    static const auto names = [] {
        std::array<std::string, NMEA_TYP_COUNT> all;
        for (int t = 0; t < NMEA_TYP_COUNT; ++t)
            all[static_cast<size_t>(t)] = NMEA_TypName(static_cast<TNMEA_Typ>(t)).toStdString();
        return all;
    }();
    return names[static_cast<size_t>(typ)];
}

// Member name of an enumeration value, by a list of every member up to `Last` in order; a
// value outside the enumeration is written as its number.
template <auto Last, size_t N>
void WriteEnum(TJsonWriter &out, decltype(Last) value, const char *const (&names)[N])
{
    static_assert(N == static_cast<size_t>(Last) + 1, "one name per member");
    const auto index = static_cast<size_t>(value);
    if (index < N)
        out.Value(names[index]);
    else
        out.Value(index);
}

inline void WriteJson(TJsonWriter &out, const TAIS_GPS_Pos &p)
{
    out.BeginObject();
    out.Member("A", p.A).Member("B", p.B).Member("C", p.C).Member("D", p.D);
    out.EndObject();
}

// Configuration, routing, transmitter and storage replies and the lamp state: the records that
// NMEA_DecodeReply gives (ConfigJson.cpp). False, with nothing written, when `typ` has none;
// raises ENMEA_Error (or any std::exception) when the decoder does, before writing.
bool ConfigRecordJson(TJsonWriter &out, TNMEA_Typ typ, const QStringList &fields);

// Status reports and GNSS sentences (StatusJson.cpp); same contract.
bool StatusRecordJson(TJsonWriter &out, TNMEA_Typ typ, const QStringList &fields);

// AIS (AisJson.cpp): feeds one !AIVDM or !AIVDO line, classified as `typ`, and writes the
// objects of the messages it completes (multi-sentence messages complete on their last part);
// returns how many. With `all`, message types without a record of their own are written as
// {"msgtype": code, "sentence": ...}.
int AisLineJson(TJsonWriter &out, TNMEA_Typ typ, const QString &line, bool all);
// The same decoding without rendering, for --count: the number of messages AisLineJson would
// write for this line (it feeds the multi-sentence table just the same).
int AisLineCount(const QString &line, bool all);
