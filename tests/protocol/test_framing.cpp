// Framing, checksum and both classifiers.
#include "uMR_NMEA_Class.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Items.h"

#include <gtest/gtest.h>

namespace {

// Builds a correctly framed line for any body, so rows can vary the body without working out the
// two checksum digits by hand; the start character is '$' unless a row needs '!'.
QString framed(const QString &body, QChar start = u'$')
{
    // The checksum is computed over the body alone, without the start character or the star, and
    // is appended after '*'.
    return start + body + u'*' + NMEA_Checksum(body);
}

TEST(Framing, BuildSentenceAndChecksum)
{
    EXPECT_EQ(NMEA_BuildSentence("AIAIQ,VER"), "$AIAIQ,VER*3C");
    EXPECT_TRUE(NMEA_ChecksumOK("$AIAIQ,VER*3C"));
    EXPECT_FALSE(NMEA_ChecksumOK("$AIAIQ,VER*3D"));
    // Same value as two lines above, but with the letter digit in lowercase: the received digits
    // must match the uppercase form exactly.
    EXPECT_FALSE(NMEA_ChecksumOK("$AIAIQ,VER*3c"));
    // Lowercase digits are not accepted, and short lines are never read past their end.
    for (const char *shortLine : {"", "$", "$*", "$*0", "*00"})
        EXPECT_FALSE(NMEA_ChecksumOK(shortLine)) << shortLine;
    // Four characters is thus the shortest line the check accepts; "$*0" and "*00" show that a
    // missing digit or a missing start character is refused, not padded.
    EXPECT_TRUE(NMEA_ChecksumOK("$*00")); // empty body, checksum 00
}

// The two digits count only behind "*": another character in its place is no checksum, even
// when the digits happen to match the body before it.
TEST(Framing, ChecksumNeedsItsStar)
{
    const QString body = "PMRV,RES,MMSI,211234560";
    for (QChar mark : {u',', u'#', u'0', u' '}) {
        // The two digits are the right checksum of body, so a refusal can only come from the mark
        // standing where '*' belongs.
        const QString line = u'$' + body + mark + NMEA_Checksum(body);
        EXPECT_FALSE(NMEA_ChecksumOK(line)) << line.toStdString();
        QStringList fields;
        // Classify must refuse the same lines with nmNONE_NMEA, so it never accepts a sentence
        // that NMEA_ChecksumOK rejects.
        EXPECT_EQ(NMEA_Classify(line, fields), TNMEA_Typ::nmNONE_NMEA) << line.toStdString();
    }
}

TEST(Framing, LowercaseChecksumIsUnknown)
{
    // Body chosen so that its checksum has a letter digit.
    const QString body = "GPRMC,1,A,2,N,3,E,4,5,6,7,W";
    QString line = framed(body);
    // Guards the premise: if both digits were decimal, lowering them would change nothing and the
    // test would not exercise lowercase at all.
    ASSERT_NE(line.right(2), line.right(2).toLower());
    QStringList fields;
    EXPECT_EQ(NMEA_Classify(line, fields), TNMEA_Typ::nmRMC);
    // Only the case of the checksum changes; the same body that gave nmRMC now gives nmNONE_NMEA.
    line.replace(line.size() - 2, 2, line.right(2).toLower());
    EXPECT_EQ(NMEA_Classify(line, fields), TNMEA_Typ::nmNONE_NMEA);
}

struct ClassifyCase {
    QString line;
    TNMEA_Typ typ;
    // Expected split: field 0 keeps the start character, empty fields stay as empty strings, and
    // the checksum never appears as a field.
    QStringList fields;
};

TEST(Framing, ClassifyTable)
{
    // The rows show several rules. A RES reply is typed by its item in field 2 whatever the
    // address, so "XYZ" still gives nmCPA. GET, SET and unknown items give nmNONE_NMEA but still
    // split the fields. AIVER needs more than one data field. A line without a start character
    // yields no fields at all.
    const ClassifyCase cases[] = {
        {framed("PMRV,RES,MMSI,211234560"), TNMEA_Typ::nmMMSI, {"$PMRV", "RES", "MMSI", "211234560"}},
        {framed("XYZ,RES,CPA,100,10,1,0"), TNMEA_Typ::nmCPA, {"$XYZ", "RES", "CPA", "100", "10", "1", "0"}},
        {framed("PMRV,RES,SAIS,"), TNMEA_Typ::nmSAIS, {"$PMRV", "RES", "SAIS", ""}},
        {framed("PMRV,RES,SM,0,1"), TNMEA_Typ::nmSIL, {"$PMRV", "RES", "SM", "0", "1"}},
        {framed("PMRV,RES,HOOK,1"), TNMEA_Typ::nmNONE_NMEA, {"$PMRV", "RES", "HOOK", "1"}},
        {framed("PMRV,GET,MMSI"), TNMEA_Typ::nmNONE_NMEA, {"$PMRV", "GET", "MMSI"}},
        {framed("PMRV,SET,SAVE"), TNMEA_Typ::nmNONE_NMEA, {"$PMRV", "SET", "SAVE"}},
        {framed("AIVER,A"), TNMEA_Typ::nmNONE_NMEA, {"$AIVER", "A"}},
        {framed("AIVER,1,2,MRV"), TNMEA_Typ::nmVER, {"$AIVER", "1", "2", "MRV"}},
        {framed("AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0", u'!'),
         TNMEA_Typ::nmVDM,
         {"!AIVDM", "1", "1", "", "A", "13u?etPv2;0n:dDPwUM1U1Cb069D", "0"}},
        {framed("AIVDO,1,1,,A,B5NJ;PP005l4ot5Isbl03wsUkP06,0", u'!'),
         TNMEA_Typ::nmVDO,
         {"!AIVDO", "1", "1", "", "A", "B5NJ;PP005l4ot5Isbl03wsUkP06", "0"}},
        {framed("GPGSA,A,3,04,05"), TNMEA_Typ::nmGSA, {"$GPGSA", "A", "3", "04", "05"}},
        {framed("AITXT,01,01,21,hello"), TNMEA_Typ::nmTXT, {"$AITXT", "01", "01", "21", "hello"}},
        {framed("GPXXX,1,2"), TNMEA_Typ::nmNONE_NMEA, {"$GPXXX", "1", "2"}},
        {"$PMRV,RES,MMSI", TNMEA_Typ::nmNONE_NMEA, {"$PMRV", "RES"}}, // no "*": last field lost
        {"GPRMC,1,2,3*00", TNMEA_Typ::nmNONE_NMEA, {}},
        {"", TNMEA_Typ::nmNONE_NMEA, {}},
    };
    for (const ClassifyCase &c : cases) {
        // Seeded with "stale" so that every row, including the rejected ones that expect an empty
        // list, proves Classify replaces the list instead of appending to it.
        QStringList fields{"stale"};
        EXPECT_EQ(NMEA_Classify(c.line, fields), c.typ) << c.line.toStdString();
        EXPECT_EQ(fields, c.fields) << c.line.toStdString();
    }
}

TEST(Framing, EveryReplyItemAndAddressGivesItsType)
{
    using enum TNMEA_Typ;
    // Each item goes into field 2 of a PMRV RES reply. "SM" maps to nmSIL, and the last three
    // names must not be taken as reply items.
    const std::pair<const char *, TNMEA_Typ> items[] = {
        {"LED", nmLED},
        {"ADC", nmADC},
        {"MMSI", nmMMSI},
        {"ANCHOR", nmANCHOR},
        {"SAIS", nmSAIS},
        {"NMEA1", nmNMEA1},
        {"NMEA2", nmNMEA2},
        {"MUX", nmMUX},
        {"USB", nmUSB},
        {"WIFI_CONF", nmWIFI_CONF},
        {"AIS_CONF", nmAIS_CONF},
        {"ALM", nmALM},
        {"VSWR", nmVSWR},
        {"NDFILT", nmNDFILT},
        {"CPA", nmCPA},
        {"GPSCONF", nmGPSCONF},
        {"SD", nmSD},
        {"LOG", nmLOG},
        {"SM", nmSIL},
        {"PRODDATE", nmPRODDATE},
        {"KEY", nmKEY},
        {"UBX_MON_HW", nmUBX_MON_HW},
        // Addresses are not reply items, nor the other way round.
        {"SSD", nmNONE_NMEA},
        {"AISSD", nmNONE_NMEA},
        {"SIL", nmNONE_NMEA},
    };
    // Each address starts a '$' line with two data fields. PMRV and MMSI alone have no type, and
    // AIVDM is recognised only after '!'.
    const std::pair<const char *, TNMEA_Typ> addresses[] = {
        {"GPRMC", nmRMC},      {"GPGGA", nmGGA},       {"GPGSV", nmGSV}, {"GPGSA", nmGSA},
        {"GPGLL", nmGLL},      {"GPZDA", nmZDA},       {"AISSD", nmSSD}, {"AIVSD", nmVSD},
        {"AIVER", nmVER},      {"AIALR", nmALR},       {"AITXT", nmTXT}, {"PMRV", nmNONE_NMEA},
        {"MMSI", nmNONE_NMEA}, {"AIVDM", nmNONE_NMEA}, // "!" only
    };
    // One list serves every call, which relies on Classify resetting it, as ClassifyTable checks.
    QStringList fields;
    for (const auto &[item, typ] : items)
        EXPECT_EQ(NMEA_Classify(framed(QString("PMRV,RES,%1,1").arg(item)), fields), typ) << item;
    for (const auto &[address, typ] : addresses)
        EXPECT_EQ(NMEA_Classify(framed(QString("%1,1,2").arg(address)), fields), typ) << address;
}

TEST(Framing, TypNames)
{
    EXPECT_EQ(NMEA_TypName(TNMEA_Typ::nmVDM), "nmVDM");
    EXPECT_EQ(NMEA_TypName(TNMEA_Typ::nmSIL), "nmSIL");
    EXPECT_EQ(NMEA_TypName(TNMEA_Typ::nmNONE_NMEA), "nmNONE_NMEA");
}

struct QuickCase {
    QString line;
    bool result;
    TNMEA_Typ typ;
};

// The VDM rows are split by their part counts: "1,1" gives nmVDM_S and "2,1" gives nmVDM_M. VDO is
// accepted only as a single part with a channel letter. GPTXT and AITXT both give nmTXT, and the
// MMSI reply, unlike KEY and LED, is not a quick-evaluated type.
TEST(QuickEval, Table)
{
    const auto none = TNMEA_Typ::nmNONE_NMEA;
    const QuickCase cases[] = {
        {"!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24", true, TNMEA_Typ::nmVDM_S},
        {"!AIVDM,2,1,3,B,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C", true,
         TNMEA_Typ::nmVDM_M},
        {"!AIVDO,1,1,,A,B5NJ;PP005l4ot5Isbl03wsUkP06,0*76", true, TNMEA_Typ::nmVDO},
        {"!AIVDO,1,1,,,B5NJ;PP005l4ot5Isbl03wsUkP06,0*76", false, none},
        {"!AIVDO,2,1,4,A,xxxx,0*00", false, none},
        {"$GPRMC,123519,A,4807.038,N*00", true, TNMEA_Typ::nmRMC},
        {"$PMRV,RES,KEY,1234*00", true, TNMEA_Typ::nmKEY},
        {"$PMRV,RES,LED,1,0,1*00", true, TNMEA_Typ::nmLED},
        {"$GPTXT,01,01,02,ANTENNA OK*00", true, TNMEA_Typ::nmTXT},
        {"$AITXT,01,01,21,x*00", true, TNMEA_Typ::nmTXT},
        {"$AIALR,120000,001,A,V,x*00", true, TNMEA_Typ::nmALR},
        {"$PMRV,RES,MMSI,211234560*00", false, none},
    };
    for (const QuickCase &c : cases) {
        // A fresh evaluator is used for each row, because Typ() keeps the last recognised type
        // across calls, as the next test shows.
        TNMEA2_QuickEval eval;
        EXPECT_EQ(eval.Check(c.line), c.result) << c.line.toStdString();
        EXPECT_EQ(eval.Typ(), c.typ) << c.line.toStdString();
        // Stays false even for the nmVDM_M row, so a single Check does not set the multi-sentence
        // state.
        EXPECT_FALSE(eval.IsMultiSentence());
    }
}

TEST(QuickEval, ShortLinesKeepPreviousTypeAndAreNeverReadPastTheEnd)
{
    TNMEA2_QuickEval eval;
    ASSERT_TRUE(eval.Check("$PMRV,RES,LED,1,0*00"));
    for (const char *line :
         {"", "!", "!AIVDM", "!AIVDO,1", "!AIVDO,1,1,", "$GPTXT,01", "$PMRV,RES,LE", "!ABCDEFGHILED1"}) {
        EXPECT_FALSE(eval.Check(line)) << line;
        EXPECT_EQ(eval.Typ(), TNMEA_Typ::nmLED) << line;
    }
    EXPECT_FALSE(eval.Check("$PMRV,RES,XXX,1,0*00")); // long enough: the type is reset
    EXPECT_EQ(eval.Typ(), TNMEA_Typ::nmNONE_NMEA);
}

} // namespace
