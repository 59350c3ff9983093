// Routing, transmitter and storage items.
#include "uMR_NMEA_Routing.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using B = TNMEA_BAUDRATE;
using S = TNMEA_GPS_SENTENCE;

// Frames the body with NMEA_BuildSentence and splits it with NMEA_Classify, as a received reply
// would be. The expectation fails the test when the body is refused, so no decoder is silently fed
// an empty list. Field 0 is "$PMRV", so item values start at index 3.
QStringList fieldsOf(const QString &body)
{
    QStringList fields;
    EXPECT_NE(NMEA_Classify(NMEA_BuildSentence(body), fields), TNMEA_Typ::nmNONE_NMEA) << body.toStdString();
    return fields;
}

using Decoder = void (*)(const QStringList &, TNMEA_OUTPUT &);
using Encoder = QString (*)(const TNMEA_OUTPUT &);

struct RoutingCase {
    const char *values; // fields 3, 4, ... of the reply
    // The record expected after decoding, starting from the all-true record set in
    // DecodeRoutingItems.
    TNMEA_OUTPUT expected;
};

// Couples a reply item with its decoder and encoder. The first case must be complete, since
// EncodeRoutingItemsRoundTrip encodes only that one.
struct RoutingItem {
    const char *name;
    Decoder decode;
    Encoder encode;
    std::vector<RoutingCase> cases;
};

// {baud, NMEA1, NMEA2, NMEA3, USB, WIFI, N2K, LAN}
const RoutingItem kItems[] = {
    {"NMEA1",
     NMEA_DecodeNMEA1,
     NMEA_EncodeNMEA1,
     {{"1,1,0,1,0,1,1", {B::baud38400, true, false, true, false, true, false, true}},
      {"0,0,1,0,1,0,0", {B::baud4800, false, true, false, true, false, false, false}},
      {"2,1,1,1,1,1,1", {B::baud115200, true, true, true, true, true, false, true}},
      {"7,2,0,0,0,0,0", {B::baud38400, false, false, false, false, false, false, false}},
      {",1,1,1,1,1,1", {B::baud38400, true, true, true, true, true, false, true}},
      // a missing field gives the default, whatever the fields present said
      {"0,1,1,1,1,1", {B::baud38400, false, false, false, false, false, false, false}}}},
    {"NMEA2",
     NMEA_DecodeNMEA2,
     NMEA_EncodeNMEA2,
     {{"0,1,1,0,0,0,1", {B::baud4800, true, true, false, false, false, false, true}},
      {"2", {B::baud38400, false, false, false, false, false, false, false}}}},
    {"MUX",
     NMEA_DecodeMUX,
     NMEA_EncodeMUX,
     {{"0,1,0,0,1,0,0", {B::baud4800, true, false, false, true, false, false, false}},
      {"1,0,0,0,0,0,0", {B::baud38400, false, false, false, false, false, false, false}},
      {"2,0,0,0,0,1,0", {B::baud115200, false, false, false, false, true, false, false}},
      {"7,0,0,0,0,0,0", {B::baud4800, false, false, false, false, false, false, false}},
      {"2,0,0", {B::baud4800, true, true, true, true, true, false, true}}}},
    {"USB",
     NMEA_DecodeUSB,
     NMEA_EncodeUSB,
     {{"1,0,1,0,1", {B::baud4800, true, false, true, false, false, false, true}},
      {"1,1,1,1", {B::baud4800, false, false, false, false, false, false, false}}}},
    {"WIFI_CONF",
     NMEA_DecodeWIFI,
     NMEA_EncodeWIFI,
     {{"2,1,0,0,1,0", {B::baud115200, true, false, false, true, false, false, false}},
      {"0,0,0,0,0,1", {B::baud4800, false, false, false, false, false, false, true}},
      {"", {B::baud38400, true, true, true, true, false, false, true}}}},
    {"AIS_CONF",
     NMEA_DecodeAIS,
     NMEA_EncodeAIS,
     {{"1,0,1,0,1,1,0", {B::baud4800, true, false, true, false, true, true, false}},
      {"0,0,0,0,0,0", {B::baud4800, true, true, false, true, true, true, true}}}},
};

// The rows fix the per-item rules. Where an item carries a baud field, codes 0, 1 and 2 give 4800,
// 38400 and 115200, and an unknown code or an empty field gives that item's default baud. A flag
// other than 1 reads as false. Too few values replace the whole record with an item-specific
// fallback: NMEA1 with six values gives 38400 and all flags false, while MUX with three gives 4800
// with most flags set. USB and AIS_CONF decode baud4800, and only AIS_CONF sets toN2K.
TEST(RoutingCodec, DecodeRoutingItems)
{
    for (const RoutingItem &item : kItems) {
        for (const RoutingCase &c : item.cases) {
            const QString body = QString("PMRV,RES,%1,%2").arg(item.name, c.values);
            SCOPED_TRACE(body.toStdString());
            // Every member starts at 115200 or true, so a decoder that skips a member, toN2K
            // included, fails the comparison.
            TNMEA_OUTPUT out{B::baud115200, true, true, true, true, true, true, true};
            item.decode(fieldsOf(body), out);
            EXPECT_EQ(out, c.expected);
        }
    }
}

// The first case of every item is complete: encoding its record gives back the same values,
// and flags the item does not carry are not sent.
TEST(RoutingCodec, EncodeRoutingItemsRoundTrip)
{
    for (const RoutingItem &item : kItems) {
        const RoutingCase &c = item.cases.front();
        // The same values come back in the same order, with "SET" in place of "RES". Later cases
        // are fallbacks and would not round-trip.
        EXPECT_EQ(item.encode(c.expected), QString("PMRV,SET,%1,%2").arg(item.name, c.values));
        TNMEA_OUTPUT withExtras = c.expected;
        // Turns toN2K on for every item except AIS_CONF, the one that carries it. The encoded body
        // must stay the same, so the other encoders ignore that flag.
        withExtras.toN2K = withExtras.toN2K || item.name != QString("AIS_CONF");
        EXPECT_EQ(item.encode(withExtras), item.encode(c.expected)) << item.name;
    }
}

TEST(RoutingCodec, GpsConf)
{
    TNMEA_GPS_OUTPUT gps;
    // The first wire value is a plain number and the other seven are output codes. The two decodes
    // show that 0, 1, 2 and 3 give gpsOUT_NONE, gpsOUT_RMC, gpsOUT_RMC_GLL_GGS and gpsOUT_ALL.
    NMEA_DecodeGPSCONF(fieldsOf("PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2"), gps);
    const TNMEA_GPS_OUTPUT expected{0,
                                    S::gpsOUT_ALL,
                                    S::gpsOUT_RMC_GLL_GGS,
                                    S::gpsOUT_RMC_GLL_GGS,
                                    S::gpsOUT_ALL,
                                    S::gpsOUT_ALL,
                                    S::gpsOUT_NONE,
                                    S::gpsOUT_RMC_GLL_GGS};
    EXPECT_EQ(gps, expected);
    EXPECT_EQ(NMEA_EncodeGPSCONF(gps), "PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2");

    // Wire order NMEA1, NMEA3, USB, NMEA2, WiFi, LAN, N2K: distinct values show each position.
    NMEA_DecodeGPSCONF(fieldsOf("PMRV,RES,GPSCONF,5,0,1,2,3,0,1,2"), gps);
    // The record holds the outputs in the order NMEA1, NMEA2, NMEA3, USB, WiFi, LAN, N2K, so the
    // decoder reorders them. For example, wire value 3 in fourth place (NMEA2) becomes the
    // record's second output, gpsOUT_ALL.
    EXPECT_EQ(gps, (TNMEA_GPS_OUTPUT{5, S::gpsOUT_NONE, S::gpsOUT_ALL, S::gpsOUT_RMC, S::gpsOUT_RMC_GLL_GGS,
                                     S::gpsOUT_NONE, S::gpsOUT_RMC, S::gpsOUT_RMC_GLL_GGS}));
    EXPECT_EQ(NMEA_EncodeGPSCONF(gps), "PMRV,SET,GPSCONF,5,0,1,2,3,0,1,2");

    // The whole record is replaced when any field is bad. The rows cover one value short, a
    // non-digit, code 4, a negative code, a first number too large to convert and a leading space.
    // Each row starts from expected, so keeping old values would fail.
    const TNMEA_GPS_OUTPUT fallback{0,
                                    S::gpsOUT_ALL,
                                    S::gpsOUT_NONE,
                                    S::gpsOUT_NONE,
                                    S::gpsOUT_ALL,
                                    S::gpsOUT_ALL,
                                    S::gpsOUT_ALL,
                                    S::gpsOUT_RMC};
    for (const char *bad :
         {"PMRV,RES,GPSCONF,0,3,2,3,2,3,0", "PMRV,RES,GPSCONF,0,3,x,3,2,3,0,2",
          "PMRV,RES,GPSCONF,0,3,2,3,2,3,0,4", "PMRV,RES,GPSCONF,0,3,2,3,-1,3,0,2",
          "PMRV,RES,GPSCONF,99999999999,3,2,3,2,3,0,2", "PMRV,RES,GPSCONF,0,3,2,3,2,3,0, 2"}) {
        TNMEA_GPS_OUTPUT g = expected;
        NMEA_DecodeGPSCONF(fieldsOf(bad), g);
        EXPECT_EQ(g, fallback) << bad;
    }
}

TEST(RoutingCodec, DistanceFilter)
{
    struct Case {
        const char *values;
        TNMEA_DFILT expected;
        const char *encoded; // nullptr: same as values
    };
    // A value of 65535 in either distance field decodes to -1, and -1 encodes back to 65535. The
    // third value is a mask: 1 sets the first flag, 2 the second, 3 both. A mask of 7, a
    // non-number and an empty field all read as 0 and encode as 0. A leading space makes the
    // number 0, while a leading '+' is accepted.
    const Case cases[] = {
        {"65535,9,2", {-1, 9, false, true}, nullptr},    {"4,65535,1", {4, -1, true, false}, nullptr},
        {"36,144,3", {36, 144, true, true}, nullptr},    {"36,144,0", {36, 144, false, false}, nullptr},
        {"x,144,7", {0, 144, false, false}, "0,144,0"},  {"36,,", {36, 0, false, false}, "36,0,0"},
        {" 36,+144,3", {0, 144, true, true}, "0,144,3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values);
        // Starts from non-default values, so the decode must write each member.
        TNMEA_DFILT f{1, 1, true, true};
        NMEA_DecodeNDFILT(fieldsOf(QString("PMRV,RES,NDFILT,") + c.values), f);
        EXPECT_EQ(f, c.expected);
        EXPECT_EQ(NMEA_EncodeNDFILT(f), QString("PMRV,SET,NDFILT,") + (c.encoded ? c.encoded : c.values));
    }
    // Five fields or fewer: the record keeps what it had.
    const TNMEA_DFILT prior{16, 25, true, false};
    // The second body has four fields, the last one empty.
    for (const char *shortBody : {"PMRV,RES,NDFILT,65535,9", "PMRV,RES,NDFILT,"}) {
        TNMEA_DFILT f = prior;
        NMEA_DecodeNDFILT(fieldsOf(shortBody), f);
        EXPECT_EQ(f, prior) << shortBody;
    }
}

TEST(RoutingCodec, FlagItems)
{
    struct Case {
        const char *body;
        std::function<void(const QStringList &)> check;
    };
    // Values are compared exactly. ALM reads "0" as true; SM reads "0" as true in both values.
    // SAIS takes 2 as true, and LOG takes "1" as true. SD gives SD_LOG only for uppercase "LOG"
    // and SD_MSD otherwise. Empty values read as false or SD_MSD without raising.
    const Case cases[] = {
        // ALM: "0" on the wire means alarm sentences go out.
        {"PMRV,RES,ALM,0", [](const QStringList &f) { EXPECT_TRUE(NMEA_DecodeALM(f)); }},
        {"PMRV,RES,ALM,1", [](const QStringList &f) { EXPECT_FALSE(NMEA_DecodeALM(f)); }},
        {"PMRV,RES,ALM,", [](const QStringList &f) { EXPECT_FALSE(NMEA_DecodeALM(f)); }},
        {"PMRV,RES,SAIS,2", [](const QStringList &f) { EXPECT_TRUE(NMEA_DecodeSAIS(f)); }},
        {"PMRV,RES,SAIS,0", [](const QStringList &f) { EXPECT_FALSE(NMEA_DecodeSAIS(f)); }},
        {"PMRV,RES,LOG,1", [](const QStringList &f) { EXPECT_TRUE(NMEA_DecodeLOG(f)); }},
        {"PMRV,RES,LOG,0", [](const QStringList &f) { EXPECT_FALSE(NMEA_DecodeLOG(f)); }},
        {"PMRV,RES,SD,LOG",
         [](const QStringList &f) { EXPECT_EQ(NMEA_DecodeSD(f), TNMEA_SD_STATUS::SD_LOG); }},
        {"PMRV,RES,SD,MSD",
         [](const QStringList &f) { EXPECT_EQ(NMEA_DecodeSD(f), TNMEA_SD_STATUS::SD_MSD); }},
        {"PMRV,RES,SD,log",
         [](const QStringList &f) { EXPECT_EQ(NMEA_DecodeSD(f), TNMEA_SD_STATUS::SD_MSD); }},
        {"PMRV,RES,SD,", [](const QStringList &f) { EXPECT_EQ(NMEA_DecodeSD(f), TNMEA_SD_STATUS::SD_MSD); }},
        {"PMRV,RES,SM,0,1",
         [](const QStringList &f) {
             TNMEA_SILENT s{false, true, true};
             NMEA_DecodeSM(f, s);
             EXPECT_EQ(s, (TNMEA_SILENT{true, false, true})); // bSilentMode untouched
         }},
        {"PMRV,RES,SM,5,0",
         [](const QStringList &f) {
             TNMEA_SILENT s;
             NMEA_DecodeSM(f, s);
             EXPECT_EQ(s, (TNMEA_SILENT{false, true, false}));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        c.check(fieldsOf(c.body));
    }
}

TEST(RoutingCodec, FlagItemsRaiseOnMissingValue)
{
    QStringList fields = fieldsOf("PMRV,RES,LOG,1");
    fields.removeLast(); // only "$PMRV", "RES", "LOG" left
    // With the value field gone, each flag decoder raises ENMEA_Error rather than reading past the
    // three header fields.
    EXPECT_THROW(NMEA_DecodeALM(fields), ENMEA_Error);
    EXPECT_THROW(NMEA_DecodeSAIS(fields), ENMEA_Error);
    EXPECT_THROW(NMEA_DecodeSD(fields), ENMEA_Error);
    EXPECT_THROW(NMEA_DecodeLOG(fields), ENMEA_Error);
    TNMEA_SILENT s{true, true, true};
    // SM needs two values. With one it raises, and the record stays unchanged, so it reads both
    // before writing any member.
    EXPECT_THROW(NMEA_DecodeSM(fieldsOf("PMRV,RES,SM,0"), s), ENMEA_Error);
    EXPECT_EQ(s, (TNMEA_SILENT{true, true, true}));
}

TEST(RoutingCodec, SetBodies)
{
    // Encoders return bodies without framing. NMEA_EncodeSM writes one value from the first
    // member, inverted like ALM, and NMEA_EncodeSD(true) gives MSD. WIFI_CMD puts the text length
    // as two uppercase hex digits before the flag: "+++" is 3 characters and gives 03, the
    // 26-character command gives 1A and the 31-character one gives 1F. Commas in the text go out
    // unchanged.
    const std::pair<QString, const char *> cases[] = {
        {NMEA_EncodeALM(true), "PMRV,SET,ALM,0"},
        {NMEA_EncodeALM(false), "PMRV,SET,ALM,1"},
        {NMEA_EncodeSM({true, false, true}), "PMRV,SET,SM,0"},
        {NMEA_EncodeSM({false, true, false}), "PMRV,SET,SM,1"},
        {NMEA_EncodeSAIS(true), "PMRV,SET,SAIS,1"},
        {NMEA_EncodeSAIS(false), "PMRV,SET,SAIS,0"},
        {NMEA_EncodeSD(true), "PMRV,SET,SD,MSD"},
        {NMEA_EncodeSD(false), "PMRV,SET,SD,LOG"},
        {NMEA_EncodeLOG(true), "PMRV,SET,LOG,1"},
        {NMEA_EncodeLOG(false), "PMRV,SET,LOG,0"},
        {NMEA_EncodeSD_FORMAT(), "PMRV,SET,SD,FORMAT"},
        {NMEA_EncodeWIFI_NMEA(false), "PMRV,SET,WIFI_NMEA,0"},
        {NMEA_EncodeWIFI_NMEA(true), "PMRV,SET,WIFI_NMEA,1"},
        {NMEA_EncodeWIFI_CMD("+++", false), "PMRV,SET,WIFI_CMD,03,0,+++"},
        {NMEA_EncodeWIFI_CMD("at+remoteip=192.168.16.254", true),
         "PMRV,SET,WIFI_CMD,1A,1,at+remoteip=192.168.16.254"},
        {NMEA_EncodeWIFI_CMD("at+RapWIFI=boat,wpa2_aes,secret", true),
         "PMRV,SET,WIFI_CMD,1F,1,at+RapWIFI=boat,wpa2_aes,secret"},
    };
    for (const auto &[body, expected] : cases)
        EXPECT_EQ(body, expected);
}

TEST(RoutingCodec, WifiCommandRefusesFramingCharacters)
{
    // Each of these characters ('*', '$', '!', backslash, '^', '~', CR, LF) must be refused with
    // ENMEA_Error whose message starts with "text:"; rfind at position 0 is a prefix test.
    for (const char *text : {"at+x=*", "at$", "a!", "a\\b", "a^", "a~", "at\r", "at\nreboot"}) {
        try {
            NMEA_EncodeWIFI_CMD(text, true);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ENMEA_Error &e) {
            EXPECT_EQ(std::string(e.what()).rfind("text:", 0), 0u) << e.what();
        }
    }
}

} // namespace
