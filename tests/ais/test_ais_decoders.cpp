// Message decoders: published real-world sentences with independently decoded values, and
// tables of the limits, text rules and sub-fields.
#include "AisPayloadBuilder.h"
#include "uMR_AIS_Codec.h"

#include <gtest/gtest.h>

namespace {

// Takes the payload field out of a whole sentence; the sentences are plain ASCII, which Latin-1
// reads unchanged.
QString payloadOf(const char *line)
{
    return AIS_PayloadOf(QString::fromLatin1(line));
}

// Fixed-width texts keep their padding, so expectations are written as the visible text plus this
// many spaces.
QString spaces(int n)
{
    return QString(n, u' ');
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Real-world sentences

TEST(AisDecodeRealWorld, Msg1ClassAPosition)
{
    const TAIS_Msg1 m = AIS_DecodeMsg1(payloadOf("!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C"));
    EXPECT_EQ(m.iMMSI, 477553000);
    EXPECT_EQ(m.iNavStatus, 5);
    EXPECT_EQ(m.sNavStatus, "moored");
    EXPECT_EQ(m.sROT, "0");
    EXPECT_EQ(m.iSOG, 0);
    EXPECT_EQ(m.sPA, "0");
    EXPECT_EQ(m.iLon, -73407500);
    EXPECT_EQ(m.iLat, 28549700);
    // The text goes through six decimal degrees: -122.345833 and 47.582833.
    EXPECT_EQ(m.sLon, u"122\u00B0 20.7499' W");
    EXPECT_EQ(m.sLat, u"47\u00B0 34.9699' N");
    // iCOG is in tenths of a degree (510 is 51.0), while iTH is in whole degrees.
    EXPECT_EQ(m.iCOG, 510);
    EXPECT_EQ(m.iTH, 181);
    EXPECT_EQ(m.iTimeStamp, 15);
    EXPECT_EQ(m.iSpMan, 0);
    EXPECT_EQ(m.sRAIM, "0");
    // Radio status 149208: sync state 1, slot time-out 1, UTC 3:54.
    EXPECT_EQ(m.iSyncState, 1);
    EXPECT_EQ(m.iSlotTO, 1);
    EXPECT_EQ(m.sUTC_h_min, "3:54");
}

TEST(AisDecodeRealWorld, Msg5StaticAndVoyageFromTwoParts)
{
    // The joined payloads of !AIVDM,2,1,3,B,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0*3E
    // and !AIVDM,2,2,3,B,1@0000000000000,2*55.
    const QString payload = QStringLiteral("55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53"
                                           "1@0000000000000");
    // ASSERT stops the test here if the type read from the joined payload is wrong, before any
    // field is compared.
    ASSERT_EQ(AIS_MsgType(payload), 5);
    const TAIS_Msg5 m = AIS_DecodeMsg5(payload);
    EXPECT_EQ(m.iMMSI, 369190000);
    EXPECT_EQ(m.sIMO, "6710932");
    EXPECT_EQ(m.sCallSign, "WDA9674");
    // Name and destination are 20-character fields: 11 visible characters plus 9 spaces, and 7
    // plus 13 below.
    EXPECT_EQ(m.sShipName, "MT.MITCHELL" + spaces(9));
    EXPECT_EQ(m.iShipsType, 99);
    EXPECT_EQ(m.sShipsType, "Unknown Vessel");
    // GPS_AntPos keeps the four distances; Dimension holds their sums, 90 + 90 = 180 for the
    // length and 10 + 10 = 20 for the beam.
    EXPECT_EQ(m.GPS_AntPos, (TAIS_GPS_Pos{"90", "90", "10", "10"}));
    EXPECT_EQ(m.Dimension, (TAIS_Dimension{"180", "20"}));
    EXPECT_EQ(m.iGNSS, 1);
    EXPECT_EQ(m.sGNSS, "GPS");
    EXPECT_EQ(m.sETA, "2. Jan. 8:00 UTC");
    EXPECT_EQ(m.iDraught, 60);
    EXPECT_EQ(m.sDestination, "SEATTLE" + spaces(13));
}

TEST(AisDecodeRealWorld, Msg14SafetyText)
{
    const TAIS_Msg14 m = AIS_DecodeMsg14(payloadOf("!AIVDM,1,1,,A,>5?Per18=HB1U:1@E=B0m<L,2*51"));
    EXPECT_EQ(m.iMMSI, 351809000);
    EXPECT_EQ(m.sSRM_Text, "RCVD YR TEST MSG");
}

TEST(AisDecodeRealWorld, Msg18ClassBPosition)
{
    const TAIS_Msg18 m = AIS_DecodeMsg18(payloadOf("!AIVDM,1,1,,A,B6CdCm0t3`tba35f@V9faHi7kP06,0*58"));
    EXPECT_EQ(m.iMMSI, 423302100);
    EXPECT_EQ(m.iSp1, 15);
    EXPECT_EQ(m.iSOG, 14);
    EXPECT_EQ(m.sSOG, "1.4");
    EXPECT_EQ(m.sPA, "corrected");
    EXPECT_EQ(m.iLon, 31806598);
    EXPECT_EQ(m.iLat, 24003170);
    EXPECT_EQ(m.sLon, u"053\u00B0 00.6598' E");
    EXPECT_EQ(m.sLat, u"40\u00B0 00.3169' N");
    EXPECT_EQ(m.iCOG, 1770);
    EXPECT_EQ(m.sCOG, "177");
    EXPECT_EQ(m.iTH, 177);
    EXPECT_EQ(m.iTimeStamp, 34);
    EXPECT_EQ(m.iSp2, 0);
    for (const QString &bit : {m.sCB_Unit, m.sCB_Disp, m.sCB_DSC, m.sCB_Band, m.sCB_M22})
        EXPECT_EQ(bit, "1");
    EXPECT_EQ(m.sMode, "autonomous");
    EXPECT_EQ(m.sRAIM, "0");
    // Radio field 917510: communication-state flag 1, state 393222.
    EXPECT_EQ(m.sComm_Flag, "1");
    EXPECT_EQ(m.sComm_State, "393222");
}

TEST(AisDecodeRealWorld, Msg24PartsAAndB)
{
    const QString a = payloadOf("!AIVDM,1,1,,A,H5N7L0104<THT>1A84@E8000000,2*62");
    // Message 24 is reported as 240 for part A and 241 for part B rather than as 24.
    ASSERT_EQ(AIS_MsgType(a), 240);
    const TAIS_Msg24A ma = AIS_DecodeMsg24A(a);
    EXPECT_EQ(ma.iMMSI, 367123456);
    EXPECT_EQ(ma.sName, "PACIFIC TRADER" + spaces(6));

    const QString b = payloadOf("!AIVDM,1,1,,A,H5N7L05@0000000G43ijkl000000,0*5F");
    ASSERT_EQ(AIS_MsgType(b), 241);
    const TAIS_Msg24B mb = AIS_DecodeMsg24B(b);
    EXPECT_EQ(mb.iMMSI, 367123456);
    EXPECT_EQ(mb.iShipType, 80);
    EXPECT_EQ(mb.sShipType, "Tanker");
    // A vendor ID made only of '@' reads "n.a.".
    EXPECT_EQ(mb.sVendorID, "n.a.");
    EXPECT_EQ(mb.sCallSign, "WDC1234");
    EXPECT_EQ(mb.GPS_AntPos, (TAIS_GPS_Pos{"0", "0", "0", "0"}));
    EXPECT_EQ(mb.Dimension, (TAIS_Dimension{"0", "0"})); // no "n.a." form, unlike message 5
    EXPECT_EQ(mb.iSp, 0);
}

TEST(AisDecodeRealWorld, Msg27LongRange)
{
    const TAIS_Msg27 w = AIS_DecodeMsg27(payloadOf("!AIVDM,1,1,,B,K815>P8=5EikdUet,0*6B"));
    EXPECT_EQ(w.iMMSI, 538005120);
    EXPECT_EQ(w.sMMSI, "538005120");
    EXPECT_EQ(w.sPA, "1");
    EXPECT_EQ(w.sRAIM, "0");
    EXPECT_EQ(w.iNavStatus, 0);
    EXPECT_EQ(w.sNavStatus, "0"); // the number, not the term
    EXPECT_EQ(w.iLon, -47785000); // western longitude: negative, in 1/10000 minute
    EXPECT_EQ(w.sLon, u"079\u00B0 38.5000' W");
    EXPECT_EQ(w.iLat, 14809000);
    EXPECT_EQ(w.sLat, u"24\u00B0 40.9000' N");
    EXPECT_EQ(w.iSOG, 110);
    // iSOG 110 is ten times the field value 11, matching the tenth steps of the other messages,
    // while sSOG keeps the field's own "11".
    EXPECT_EQ(w.sSOG, "11");
    EXPECT_EQ(w.iCOG, 2230);
    EXPECT_EQ(w.sCOG, "223");
    EXPECT_EQ(w.sCurrPos, "Current Pos.");

    // A second sentence with an eastern position (positive iLon) and a nonzero navigation status.
    const TAIS_Msg27 e = AIS_DecodeMsg27(payloadOf("!AIVDM,1,1,,B,KC5E2b@U19PFdLbMuc5=ROv62<7m,0*16"));
    EXPECT_EQ(e.iMMSI, 206914217);
    EXPECT_EQ(e.iNavStatus, 2);
    EXPECT_EQ(e.iLon, 82214000);
    EXPECT_EQ(e.iLat, 2904000);
    EXPECT_EQ(e.iSOG, 570);
    EXPECT_EQ(e.iCOG, 1670);
}

// ---------------------------------------------------------------------------------------------
// Limits and not-available values

TEST(AisDecodeLimits, Msg1SpeedCourseHeading)
{
    // Each row holds raw speed (10 bits), course (12 bits) and heading (9 bits) and the integers
    // expected back; message 1 turns only 511 of the heading into not available, so 510 returns
    // unchanged, while course 3600 and 4095 and speed 1023 are not available.
    const struct {
        int sog, cog, th;
        int32_t iSOG, iCOG, iTH;
    } cases[] = {
        {1022, 3599, 510, 1022, 3599, 510},
        {1023, 3600, 511, AIS_SOG_NA, AIS_COG_NA, AIS_TH_NA},
        {0, 4095, 0, 0, AIS_COG_NA, 0},
    };
    for (const auto &c : cases) {
        // Offsets 50, 116 and 128 place the three fields; every other bit of the payload stays
        // zero.
        const TAIS_Msg1 m = AIS_DecodeMsg1(
            AisPayloadBuilder(1).Set(50, 10, c.sog).Set(116, 12, c.cog).Set(128, 9, c.th).Payload());
        // Streaming the raw value names the failing row in the test output.
        EXPECT_EQ(m.iSOG, c.iSOG) << c.sog;
        EXPECT_EQ(m.iCOG, c.iCOG) << c.cog;
        EXPECT_EQ(m.iTH, c.iTH) << c.th;
    }
}

TEST(AisDecodeLimits, Msg18SpeedCourseHeadingAndTexts)
{
    // Message 18 also yields texts: speed in tenths with one decimal, course rounded to whole
    // degrees (3599 reads "360"), and heading 360 and above is not available, unlike message 1.
    const struct {
        int sog, cog, th;
        int32_t iSOG;
        const char *sSOG;
        int32_t iCOG;
        const char *sCOG;
        int32_t iTH;
    } cases[] = {
        {1022, 3599, 359, 1022, "102.2", 3599, "360", 359},
        {1023, 3600, 360, AIS_SOG_NA, "n.a.", AIS_COG_NA, "n.a.", AIS_TH_NA},
        {5, 1774, 0, 5, "0.5", 1774, "177", 0},
        {0, 1775, 511, 0, "0.0", 1775, "178", AIS_TH_NA}, // halves round up
    };
    for (const auto &c : cases) {
        // The same fields sit four bits earlier than in message 1: 46, 112 and 124 against 50, 116
        // and 128.
        const TAIS_Msg18 m = AIS_DecodeMsg18(
            AisPayloadBuilder(18).Set(46, 10, c.sog).Set(112, 12, c.cog).Set(124, 9, c.th).Payload());
        EXPECT_EQ(m.iSOG, c.iSOG) << c.sog;
        EXPECT_EQ(m.sSOG, c.sSOG) << c.sog;
        EXPECT_EQ(m.iCOG, c.iCOG) << c.cog;
        EXPECT_EQ(m.sCOG, c.sCOG) << c.cog;
        EXPECT_EQ(m.iTH, c.iTH) << c.th;
    }
}

TEST(AisDecodeLimits, PositionsOfMessages1And18)
{
    // Positions are in 1/10000 minute, 600000 per degree, so 108000000 is 180 degrees and 54000000
    // is 90; 29659295 is 49.432158 degrees at six decimals, 25.92948 minutes, expected as 25.9294
    // rather than the exact 25.9295.
    const struct {
        uint32_t lon, lat;
        int32_t iLon, iLat;
        const char16_t *sLon, *sLat;
    } cases[] = {
        {108600000, 54600000, AIS_LON_NA, AIS_LAT_NA, u"n.a.", u"n.a."}, // 181 and 91 degrees
        {108000000, 54000000, 108000000, 54000000, u"180\u00B0 00.0000' E", u"90\u00B0 00.0000' N"},
        // Just above the limit wraps to far below -180 (-90): not available.
        {108000001, 54000001, AIS_LON_NA, AIS_LAT_NA, u"n.a.", u"n.a."},
        // Small negatives are two's complement of the field width.
        {(1u << 28) - 600000, (1u << 27) - 1, -600000, -1, u"001\u00B0 00.0000' W", u"00\u00B0 00.0001' S"},
        {0, 0, 0, 0, u"000\u00B0 00.0000' E", u"00\u00B0 00.0000' N"},
        // 1/10000 minute steps survive the six-decimal degree text (min 30.0000, not 29.9999).
        {300000, 18000000, 300000, 18000000, u"000\u00B0 30.0000' E", u"30\u00B0 00.0000' N"},
        {29659295, 29659295, 29659295, 29659295, u"049\u00B0 25.9294' E", u"49\u00B0 25.9294' N"},
    };
    // One set of raw values goes through both message types at their own offsets (61/89 and
    // 57/85), and every row must give the same results for both.
    for (const auto &c : cases) {
        const TAIS_Msg1 a =
            AIS_DecodeMsg1(AisPayloadBuilder(1).Set(61, 28, c.lon).Set(89, 27, c.lat).Payload());
        const TAIS_Msg18 b =
            AIS_DecodeMsg18(AisPayloadBuilder(18).Set(57, 28, c.lon).Set(85, 27, c.lat).Payload());
        for (const auto &[iLon, iLat, sLon, sLat] :
             {std::tuple(a.iLon, a.iLat, a.sLon, a.sLat), std::tuple(b.iLon, b.iLat, b.sLon, b.sLat)}) {
            EXPECT_EQ(iLon, c.iLon) << c.lon;
            EXPECT_EQ(iLat, c.iLat) << c.lat;
            EXPECT_EQ(sLon, QString::fromUtf16(c.sLon)) << c.lon;
            EXPECT_EQ(sLat, QString::fromUtf16(c.sLat)) << c.lat;
        }
    }
}

TEST(AisDecodeLimits, Msg27FieldsAndPositions)
{
    // Message 27 positions are in 1/10 minute in 18 and 17 bits: 108000 is 180 degrees and comes
    // back scaled by 1000 to 108000000, the units of messages 1 and 18.
    const struct {
        uint32_t lon, lat;
        int32_t iLon, iLat;
        const char16_t *sLon;
    } positions[] = {
        {108600, 54600, AIS_LON_NA, AIS_LAT_NA, u"n.a."},
        {108000, 54000, 108000000, 54000000, u"180\u00B0 00.0000' E"},
        {(1u << 18) - 300, (1u << 17) - 600, -300000, -600000, u"000\u00B0 30.0000' W"},
    };
    // (1 << 18) - 300 read as an 18-bit two's complement is -300 tenths, 30 minutes west, scaled
    // to -300000.
    for (const auto &c : positions) {
        const TAIS_Msg27 m =
            AIS_DecodeMsg27(AisPayloadBuilder(27, 96).Set(44, 18, c.lon).Set(62, 17, c.lat).Payload());
        EXPECT_EQ(m.iLon, c.iLon) << c.lon;
        EXPECT_EQ(m.iLat, c.iLat) << c.lat;
        EXPECT_EQ(m.sLon, QString::fromUtf16(c.sLon)) << c.lon;
    }
    const struct {
        int sog, cog;
        int32_t iSOG;
        const char *sSOG;
        int32_t iCOG;
        const char *sCOG;
    } motion[] = {
        {62, 359, 620, "62", 3590, "359"},
        {63, 360, AIS_SOG_NA, "n.a.", AIS_COG_NA, "n.a."},
    };
    // Speed (6 bits) and course (9 bits) are whole units; 63 and 360 are not available, other
    // values come back times ten.
    for (const auto &c : motion) {
        const TAIS_Msg27 m =
            AIS_DecodeMsg27(AisPayloadBuilder(27, 96).Set(79, 6, c.sog).Set(85, 9, c.cog).Payload());
        EXPECT_EQ(m.iSOG, c.iSOG);
        EXPECT_EQ(m.sSOG, c.sSOG);
        EXPECT_EQ(m.iCOG, c.iCOG);
        EXPECT_EQ(m.sCOG, c.sCOG);
        // The MMSI field is zero in every row: the text shows "n.a." while the integer stays 0.
        EXPECT_EQ(m.sMMSI, "n.a."); // MMSI 0
        EXPECT_EQ(m.iMMSI, 0);
    }
    // A 1 in bit 94, the last of the 96, switches sCurrPos from "Current Pos." to "Pos. > 5sec".
    EXPECT_EQ(AIS_DecodeMsg27(AisPayloadBuilder(27, 96).Set(94, 1, 1).Payload()).sCurrPos, "Pos. > 5sec");
}

TEST(AisDecodeLimits, Msg1CommunicationSubMessageBySlotTimeout)
{
    // Walks all eight values of the three-bit slot time-out with one fixed 14-bit sub-message
    // behind it.
    for (int slotTO = 0; slotTO < 8; ++slotTO) {
        const TAIS_Msg1 m = AIS_DecodeMsg1(
            AisPayloadBuilder(3).Set(151, 3, slotTO).Set(154, 5, 23).Set(159, 7, 59).Payload());
        // (23 << 9) | (59 << 2) = 11776 + 236 = 12012.
        const int32_t sub = (23 << 9) | (59 << 2); // hour, minute, two spare bits
        EXPECT_EQ(m.iSlotTO, slotTO);
        // Time-out 0 selects the slot increment, 1 the UTC text, even values 2 to 6 the slot
        // number and odd values 3 to 7 the received-stations count; every field not selected stays
        // 0 or empty.
        EXPECT_EQ(m.iSlotIncr, slotTO == 0 ? sub : 0) << slotTO;
        EXPECT_EQ(m.sUTC_h_min, slotTO == 1 ? "23:59" : "") << slotTO;
        EXPECT_EQ(m.iSlotNo, slotTO % 2 == 0 && slotTO > 0 ? sub : 0) << slotTO;
        EXPECT_EQ(m.iRxStat, slotTO % 2 == 1 && slotTO > 1 ? sub : 0) << slotTO;
    }
}

// ---------------------------------------------------------------------------------------------
// Text rules

TEST(AisDecodeTexts, Msg5CallSignNameAndDestination)
{
    // Texts are six-bit characters in which '@' is the zero value; all '@' reads "n.a." and
    // trailing '@' become spaces, but a leading '@' followed by spaces gives "n.a." for the call
    // sign and twenty spaces for name and destination.
    const struct {
        const char *callSign, *name;
        const char *wantCall;
        QString wantName;
    } cases[] = {
        {"@@@@@@@", "@@@@@@@@@@@@@@@@@@@@", "n.a.", "n.a."},
        {"ABCDEF@", "NAME@@@@@@@@@@@@@@@@", "ABCDEF ", "NAME" + spaces(16)},
        // Only the first character keeps its '@'; '&' stays in call signs of message 5.
        {"@B&@@@@", "A&B<C>D@E           ", "@B&    ", "A_B C D E           "},
        {"@      ", "@                   ", "n.a.", spaces(20)},
    };
    for (const auto &c : cases) {
        // Name and destination get the same text so one expectation covers both; the call sign
        // sits at bit 70, the name at 112, the destination at 302.
        const TAIS_Msg5 m = AIS_DecodeMsg5(
            AisPayloadBuilder(5, 424).Text(70, c.callSign).Text(112, c.name).Text(302, c.name).Payload());
        EXPECT_EQ(m.sCallSign, c.wantCall) << c.callSign;
        EXPECT_EQ(m.sShipName, c.wantName) << c.name;
        EXPECT_EQ(m.sDestination, c.wantName) << c.name;
    }
}

TEST(AisDecodeTexts, Msg5DimensionsAndEta)
{
    const struct {
        int a, b, c, d;
        const char *len, *beam;
    } dims[] = {
        {0, 0, 0, 0, "n.a.", "n.a."},
        {511, 511, 63, 63, "1022", "126"},
        {0, 12, 3, 0, "12", "3"},
    };
    // Length is a + b and beam c + d, so 511 + 511 = 1022 and 63 + 63 = 126; all zeros give "n.a."
    // while GPS_AntPos still lists each "0".
    for (const auto &c : dims) {
        const TAIS_Msg5 m = AIS_DecodeMsg5(AisPayloadBuilder(5, 424)
                                               .Set(240, 9, c.a)
                                               .Set(249, 9, c.b)
                                               .Set(258, 6, c.c)
                                               .Set(264, 6, c.d)
                                               .Payload());
        EXPECT_EQ(m.Dimension, (TAIS_Dimension{c.len, c.beam}));
        EXPECT_EQ(m.GPS_AntPos, (TAIS_GPS_Pos{QString::number(c.a), QString::number(c.b),
                                              QString::number(c.c), QString::number(c.d)}));
    }
    const struct {
        int month, day, hour, minute;
        const char *eta;
    } etas[] = {
        {2, 14, 16, 0, "14. Feb. 16:00 UTC"}, {0, 0, 24, 60, "-. - -:- UTC"},
        {5, 1, 0, 9, "1. May  0:09 UTC"},     {12, 31, 23, 59, "31. Dec. 23:59 UTC"},
        {13, 31, 31, 63, "31. - -:- UTC"},
    };
    // Any field outside its range shows '-': month 0 or 13, day 0, hour 24 or 31, minute 60 or 63;
    // "May" carries no period and a one-digit hour is padded with a space.
    for (const auto &c : etas) {
        const TAIS_Msg5 m = AIS_DecodeMsg5(AisPayloadBuilder(5, 424)
                                               .Set(274, 4, c.month)
                                               .Set(278, 5, c.day)
                                               .Set(283, 5, c.hour)
                                               .Set(288, 6, c.minute)
                                               .Payload());
        EXPECT_EQ(m.sETA, c.eta);
    }
}

TEST(AisDecodeTexts, Msg24KeepFirstRuleWithAmpersand)
{
    const struct {
        const char *name;
        QString want;
    } names[] = {
        {"@@@@@@@@@@@@@@@@@@@@", "n.a."},
        {"A&B@@@@@@@@@@@@@@@@@", "A_B" + spaces(17)},
        {"&&@@@@@@@@@@@@@@@@@@", "&_" + spaces(18)},
    };
    // In message 24 names the first character keeps '&' and every later '&' becomes '_'.
    for (const auto &c : names)
        EXPECT_EQ(AIS_DecodeMsg24A(AisPayloadBuilder(24, 168).Text(40, c.name).Payload()).sName, c.want);
    // Value 1 in the two bits at 38 makes this part B; the vendor ID starts at bit 48 and the call
    // sign at 90.
    const TAIS_Msg24B b = AIS_DecodeMsg24B(
        AisPayloadBuilder(24, 168).Set(38, 2, 1).Text(48, "SRT&@@@").Text(90, "@@@@@@@").Payload());
    EXPECT_EQ(b.sVendorID, "SRT_   ");
    EXPECT_EQ(b.sCallSign, "n.a.");
}

TEST(AisDecodeTexts, Msg14ShortTextIsPaddedNotNa)
{
    // A four-character text: the missing characters read as '@' and become spaces.
    const QString shortText = AisPayloadBuilder(14, 64).Text(40, "TEST").Payload();
    // 64 bits leave room for text only from bit 40 to 63, four characters.
    EXPECT_EQ(AIS_DecodeMsg14(shortText).sSRM_Text, "TEST" + spaces(12));
    // A payload of zeros gives sixteen '@' and so sixteen spaces, not "n.a." as for message 5
    // names.
    EXPECT_EQ(AIS_DecodeMsg14(AisPayloadBuilder(14, 136).Payload()).sSRM_Text, spaces(16));
    // Only 16 characters are decoded.
    EXPECT_EQ(
        AIS_DecodeMsg14(AisPayloadBuilder(14, 200).Text(40, "ABCDEFGHIJKLMNOPQRST").Payload()).sSRM_Text,
        "ABCDEFGHIJKLMNOP");
}

// ---------------------------------------------------------------------------------------------
// The condensed record

TEST(AisDecodeShipMsg, CopiesOnlyTheFieldsOfEachType)
{
    TAIS_ShipMsg before;
    before.iMsgID = 99;
    // Every field starts as -7 or "keep", so any field a decoder writes without reason shows up as
    // a difference.
    before.iMMSI = before.iNavStatus = before.iSOG = before.iLon = before.iLat = -7;
    before.iCOG = before.iTH = before.iShipsType = before.iGNSS = before.iDraught = -7;
    before.sIMO = before.sCallSign = before.sShipName = before.sETA = "keep";
    before.sDestination = before.sSRM_Text = "keep";
    before.Dimension = {"keep", "keep"};

    const QString msg18 = payloadOf("!AIVDM,1,1,,A,B6CdCm0t3`tba35f@V9faHi7kP06,0*58");
    TAIS_ShipMsg m = before;
    // Message 18 may change only the ID, MMSI, speed, position, course and heading.
    AIS_Decode(msg18, m);
    TAIS_ShipMsg want = before;
    want.iMsgID = 18;
    want.iMMSI = 423302100;
    want.iSOG = 14;
    want.iLon = 31806598;
    want.iLat = 24003170;
    want.iCOG = 1770;
    want.iTH = 177;
    EXPECT_EQ(m, want);

    const QString msg24a = payloadOf("!AIVDM,1,1,,A,H5N7L0104<THT>1A84@E8000000,2*62");
    m = before;
    AIS_Decode(msg24a, m);
    want = before;
    want.iMsgID = 240;
    want.iMMSI = 367123456;
    want.sShipName = "PACIFIC TRADER" + spaces(6);
    EXPECT_EQ(m, want);

    const QString msg24b = payloadOf("!AIVDM,1,1,,A,H5N7L05@0000000G43ijkl000000,0*5F");
    m = before;
    AIS_Decode(msg24b, m);
    want = before;
    want.iMsgID = 241;
    want.iMMSI = 367123456;
    want.sCallSign = "WDC1234";
    want.iShipsType = 80;
    // Part B writes Dimension as "0" and "0" where message 5 gives "n.a.".
    want.Dimension = {"0", "0"};
    EXPECT_EQ(m, want);
}

TEST(AisDecodeShipMsg, TypeCodes)
{
    // Types 2 and 3 share ID 1 with type 1; type 4 is not decoded and gives 0; the two-bit values
    // 2 and 3 at bit 38 give 240 and 241.
    const struct {
        QString payload;
        uint8_t id;
    } cases[] = {
        {AisPayloadBuilder(1).Payload(), 1},
        {AisPayloadBuilder(2).Payload(), 1},
        {AisPayloadBuilder(3).Payload(), 1},
        {AisPayloadBuilder(5, 424).Payload(), 5},
        {AisPayloadBuilder(14, 64).Payload(), 14},
        {AisPayloadBuilder(27, 96).Payload(), 27},
        {AisPayloadBuilder(4).Payload(), 0},
        {AisPayloadBuilder(24, 168).Set(38, 2, 2).Payload(), 240},
        {AisPayloadBuilder(24, 168).Set(38, 2, 3).Payload(), 241},
        {"1234567", 0},
    };
    for (const auto &c : cases) {
        TAIS_ShipMsg m;
        m.iMMSI = 42;
        AIS_Decode(c.payload, m);
        EXPECT_EQ(m.iMsgID, c.id) << c.payload.toStdString();
        // An ID of 0 must leave the MMSI set before decoding untouched.
        if (c.id == 0) {
            EXPECT_EQ(m.iMMSI, 42) << "an undecoded message leaves the record alone";
        }
    }
}

// Payloads cut short never read past their end (the sanitizer build checks that) and decode as
// if padded with zeros.
TEST(AisDecodeShipMsg, TruncatedPayloadsDecodeAsZeroPadded)
{
    const QString full = QStringLiteral("55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53"
                                        "1@0000000000000");
    // Every cut from 8 characters (48 bits) up to the full payload keeps type 5, while the
    // seven-character case above gives 0.
    for (qsizetype n = 8; n <= full.size(); ++n) {
        TAIS_ShipMsg m;
        AIS_Decode(full.left(n), m);
        EXPECT_EQ(m.iMsgID, 5);
    }
    const TAIS_Msg5 cut = AIS_DecodeMsg5(full.left(11)); // ends inside the IMO number
    EXPECT_EQ(cut.iMMSI, 369190000);
    // Fields past the end read as zero bits: texts become all '@' and read "n.a.", the ETA's month
    // and day show '-', and hour and minute 0 show as "0:00".
    EXPECT_EQ(cut.sCallSign, "n.a.");
    EXPECT_EQ(cut.sShipName, "n.a.");
    EXPECT_EQ(cut.Dimension, (TAIS_Dimension{"n.a.", "n.a."}));
    EXPECT_EQ(cut.sETA, "-. - 0:00 UTC");
    EXPECT_EQ(cut.sDestination, "n.a.");
    // Ten characters, 60 bits, cover the MMSI but not the latitude at bit 89, which reads 0.
    const TAIS_Msg1 pos = AIS_DecodeMsg1(QStringLiteral("177KQJ5000"));
    EXPECT_EQ(pos.iMMSI, 477553000);
    EXPECT_EQ(pos.iLat, 0);
}
