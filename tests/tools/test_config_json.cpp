// JSON of the configuration, routing, transmitter and storage replies.
#include "RecordJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Frames the body with its checksum, classifies it and renders the record. An empty writer text
// gives a null JSON value, so a failed conversion compares unequal to every expected object
// instead of making parse throw.
nlohmann::json decode(const QString &body)
{
    QStringList fields;
    const TNMEA_Typ typ = NMEA_Classify(NMEA_BuildSentence(body), fields);
    TJsonWriter out;
    EXPECT_TRUE(ConfigRecordJson(out, typ, fields)) << body.toStdString();
    return out.Text().empty() ? nlohmann::json() : nlohmann::json::parse(out.Text());
}

TEST(ConfigJson, RecordsByFieldName)
{
    // Each pair is a reply body and the JSON it must give. The expectations pin the conversions:
    // trailing @ padding is cut from call sign and name, 65535 in NDFILT comes out as -1, ALM 0
    // reads as enabled, GPSCONF codes 3, 2 and 0 name the all, RMC/GLL/GGS and none sets, and MUX
    // baud code 2 names 115200.
    const std::pair<const char *, const char *> cases[] = {
        {"AISSD,DAB12@@,MY BOAT@@,12,3,1,2,0,AI",
         R"({"sentence":"nmSSD","CallSign":"DAB12","Name":"MY BOAT","GPS_AntPos":{"A":"12","B":"3","C":"1","D":"2"}})"},
        {"AIVSD,37,,,,,,,,", R"({"sentence":"nmVSD","ShipType":37})"},
        {"PMRV,RES,MMSI,002111234", R"({"sentence":"nmMMSI","iMMSI":2111234,"sMMSI":"002111234"})"},
        {"PMRV,RES,PRODDATE,2023-05-17T10:20:30Z",
         R"({"sentence":"nmPRODDATE","Date_Time":"2023-05-17T10:20:30Z","UNIX_Time":"0x6464AA6E","DateTimeType":"2023-05-17T10:20:30Z"})"},
        {"PMRV,RES,CPA,150,30,1,0",
         R"({"sentence":"nmCPA","tCPA":30,"dCPA":150,"SWenabled":true,"HWenabled":false})"},
        {"PMRV,RES,KEY,A1B2", R"({"sentence":"nmKEY","sValue":"A1B2","sPIN":""})"},
        {"PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2",
         R"({"sentence":"nmGPSCONF","GPS_Source":0,"toNMEA_1":"gpsOUT_ALL","toNMEA_2":"gpsOUT_RMC_GLL_GGS","toNMEA_3":"gpsOUT_RMC_GLL_GGS","toUSB":"gpsOUT_ALL","toWIFI":"gpsOUT_ALL","toLAN":"gpsOUT_NONE","toN2K":"gpsOUT_RMC_GLL_GGS"})"},
        {"PMRV,RES,MUX,2,1,0,0,1,0,1",
         R"({"sentence":"nmMUX","baudRate":"baud115200","toNMEA_1":true,"toNMEA_2":false,"toNMEA_3":false,"toUSB":true,"toWIFI":false,"toN2K":false,"toLAN":true})"},
        {"PMRV,RES,NDFILT,65535,9,2",
         R"({"sentence":"nmNDFILT","DistFlt1_Limit":-1,"DistFlt2_Limit":9,"DistFltOut1_en":false,"DistFltOut2_en":true})"},
        {"PMRV,RES,ALM,0", R"({"sentence":"nmALM","enabled":true})"},
        {"PMRV,RES,SM,1,0", R"({"sentence":"nmSIL","HWenabled":false,"SWenabled":true,"bSilentMode":false})"},
        {"PMRV,RES,SD,MSD", R"({"sentence":"nmSD","Status":"SD_MSD"})"},
    };
    for (const auto &[body, expected] : cases)
        EXPECT_EQ(decode(body), nlohmann::json::parse(expected)) << body;
}

TEST(ConfigJson, OtherTypesAndMalformedReplies)
{
    QStringList fields;
    const TNMEA_Typ rmc = NMEA_Classify(NMEA_BuildSentence("GPRMC,1,A,2,N,3,E,4,5,6,7,W"), fields);
    TJsonWriter out;
    // A navigation sentence is not a configuration reply, so the converter returns false rather
    // than throwing.
    EXPECT_FALSE(ConfigRecordJson(out, rmc, fields));
    EXPECT_FALSE(ConfigRecordJson(out, TNMEA_Typ::nmNONE_NMEA, fields));

    // Three fields short of a CPA reply; the classifier refills the same list. The conversion must
    // throw and leave the shared writer empty, which also shows that the two refused calls above
    // wrote nothing.
    NMEA_Classify(NMEA_BuildSentence("PMRV,RES,CPA,150"), fields);
    EXPECT_THROW(ConfigRecordJson(out, TNMEA_Typ::nmCPA, fields), ENMEA_Error);
    EXPECT_EQ(out.Text(), "");
}

} // namespace
