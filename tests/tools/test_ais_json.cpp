// svox_decode's AIS rendering: which lines yield which message objects.
#include "AisPayloadBuilder.h"
#include "RecordJson.h"
#include "uMR_NMEA_Multi.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The objects the line completes, written as !AIVDM messages.
std::vector<nlohmann::json> feed(const QString &line, bool all = false)
{
    // AisLineJson returns 0 when the line completes no message; the writer must then hold no text.
    // Otherwise the text parses as exactly one object.
    TJsonWriter out;
    if (AisLineJson(out, TNMEA_Typ::nmVDM, line, all) == 0) {
        EXPECT_EQ(out.Text(), "");
        return {};
    }
    return {nlohmann::json::parse(out.Text())};
}

} // namespace

TEST(AisJson, OneSentenceLinesAndOwnTransmissions)
{
    const auto msg18 = feed("!AIVDM,1,1,,A,B6CdCm0t3`tba35f@V9faHi7kP06,0*58");
    ASSERT_EQ(msg18.size(), 1u);
    EXPECT_EQ(msg18[0]["msgtype"], 18);
    EXPECT_EQ(msg18[0]["iMMSI"], 423302100);
    EXPECT_EQ(msg18[0]["sSOG"], "1.4");

    // A hand-built own transmission: a two-bit field at bit 38 set to 1 yields msgtype 241, and
    // the 9-bit field at bit 132 shows up as both Laenge and antenna distance A.
    const QString own = AisSentence(
        "AIVDO,1,1,,A," +
        AisPayloadBuilder(24, 168).Set(8, 30, 211000123).Set(38, 2, 1).Set(132, 9, 7).Payload() + ",0");
    const auto b = feed(own);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]["msgtype"], 241);
    EXPECT_EQ(b[0]["iMMSI"], 211000123);
    EXPECT_EQ(b[0]["Dimension"]["Laenge"], "7");
    EXPECT_EQ(b[0]["GPS_AntPos"]["A"], "7");

    // Messages 2 and 3 keep their own code in the output.
    const auto m3 = feed(AisSentence("AIVDM,1,1,,B," + AisPayloadBuilder(3).Set(8, 30, 5).Payload() + ",0"));
    ASSERT_EQ(m3.size(), 1u);
    EXPECT_EQ(m3[0]["msgtype"], 3);
    EXPECT_EQ(m3[0]["sNavStatus"], "under way using engine");
}

TEST(AisJson, LinesThatYieldNothing)
{
    // Each of these yields nothing even with all set: a wrong checksum, an own line with an empty
    // channel, a non-AIS sentence, a bare tag and an empty line.
    const QString lines[] = {
        "!AIVDM,1,1,,A,B6CdCm0t3`tba35f@V9faHi7kP06,0*59", // bad checksum
        "!AIVDO,1,1,,,B6CdCm0t3`tba35f@V9faHi7kP06,0*58",  // own line without channel
        "$GPRMC,,V,,,,,,,,,,N*53",
        "!AIVDM",
        "",
    };
    for (const QString &line : lines)
        EXPECT_TRUE(feed(line, true).empty()) << line.toStdString();
}

TEST(AisJson, MultiPartMessageOnItsLastPartAndUndecodedTypesWithAll)
{
    // The first of two parts is only stored. The second, with the same sequence identifier 3,
    // completes message 5.
    EXPECT_TRUE(feed("!AIVDM,2,1,3,B,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0*3E").empty());
    const auto five = feed("!AIVDM,2,2,3,B,1@0000000000000,2*55");
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five[0]["msgtype"], 5);
    EXPECT_EQ(five[0]["sCallSign"], "WDA9674");
    EXPECT_EQ(five[0]["Dimension"], (nlohmann::json{{"Laenge", "180"}, {"Breite", "20"}}));

    // Type 4 is not rendered by default. With all set, it yields an object holding only msgtype
    // and sentence.
    const QString baseStation = AisSentence("AIVDM,1,1,,A," + AisPayloadBuilder(4).Payload() + ",0");
    EXPECT_TRUE(feed(baseStation).empty());
    const auto all = feed(baseStation, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], (nlohmann::json{{"msgtype", 4}, {"sentence", "nmVDM"}}));
}

// The count-only path sees the same messages as the rendering path, line by line.
TEST(AisJson, CountAgreesWithRendering)
{
    const QString lines[] = {
        "!AIVDM,1,1,,A,B6CdCm0t3`tba35f@V9faHi7kP06,0*58",
        "!AIVDM,1,1,,A,B6CdCm0t3`tba35f@V9faHi7kP06,0*59",
        AisSentence("AIVDM,2,2,8,B,1@0000000000000,2"),
        AisSentence("AIVDM,2,1,8,B,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0"),
        AisSentence("AIVDM,1,1,,A," + AisPayloadBuilder(4).Payload() + ",0"),
        AisSentence("AIVDO,1,1,,B," + AisPayloadBuilder(27, 96).Payload() + ",0"),
    };
    for (bool all : {false, true}) {
        std::vector<int> rendered, counted;
        // Called before each pass, so counting starts from the same multi-part state that
        // rendering did. A part stored during rendering would otherwise still be pending.
        NMEA_VDx_MultiList().SetUsed(8, 0);
        for (const QString &line : lines)
            rendered.push_back(int(feed(line, all).size()));
        NMEA_VDx_MultiList().SetUsed(8, 0);
        for (const QString &line : lines)
            counted.push_back(AisLineCount(line, all));
        EXPECT_EQ(counted, rendered);
        // Part 2 arrives before part 1 here and yields nothing, and part 1 then completes the
        // message. Type 4 counts only with all set.
        EXPECT_EQ(rendered, (std::vector<int>{1, 0, 0, 1, all ? 1 : 0, 1}));
    }
}
