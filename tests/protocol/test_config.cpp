// Query bodies, identity/static data, CPA, anchor, key, factory reset and store commands.
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Items.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Classifies a framed line and returns its fields; fails the test when the type differs.
QStringList fieldsOf(const QString &body, TNMEA_Typ expected)
{
    // The type check uses EXPECT_EQ, so a mismatch is recorded but the test goes on, and the
    // fields that NMEA_Classify filled in are still returned to the caller.
    QStringList fields;
    EXPECT_EQ(NMEA_Classify(NMEA_BuildSentence(body), fields), expected) << body.toStdString();
    return fields;
}

// The table is indexed by enum value. The size assertion and the per-row index check together make
// an added or reordered enumerator fail here, rather than silently pairing a request with the
// wrong body.
TEST(ConfigCodec, QueryBodies)
{
    // An empty body marks the requests that send no query (START, FACTORY, SAVE, NONE). REQ_SAIS
    // is the only body that ends with a comma, and the exact comparison below pins that comma
    // down.
    const std::pair<TScanReq, const char *> cases[] = {
        {TScanReq::START, ""},
        {TScanReq::REQ_SSD, "AIAIQ,SSD"},
        {TScanReq::REQ_VSD, "AIAIQ,VSD"},
        {TScanReq::REQ_MMSI, "PMRV,GET,MMSI"},
        {TScanReq::REQ_VER, "AIAIQ,VER"},
        {TScanReq::REQ_GPS, "PMRV,GET,GPSCONF"},
        {TScanReq::REQ_CPA, "PMRV,GET,CPA"},
        {TScanReq::REQ_PRODDATE, "PMRV,GET,PRODDATE"},
        {TScanReq::REQ_ANCHOR, "PMRV,GET,ANCHOR"},
        {TScanReq::REQ_HOOK, "PMRV,GET,HOOK"},
        {TScanReq::REQ_NMEA1, "PMRV,GET,NMEA1"},
        {TScanReq::REQ_NMEA2, "PMRV,GET,NMEA2"},
        {TScanReq::REQ_MUX, "PMRV,GET,MUX"},
        {TScanReq::REQ_USB, "PMRV,GET,USB"},
        {TScanReq::REQ_WIFI, "PMRV,GET,WIFI_CONF"},
        {TScanReq::REQ_AIS, "PMRV,GET,AIS_CONF"},
        {TScanReq::REQ_ALM, "PMRV,GET,ALM"},
        {TScanReq::REQ_VSWR, "PMRV,GET,VSWR"},
        {TScanReq::REQ_NDFILT, "PMRV,GET,NDFILT"},
        {TScanReq::REQ_SD, "PMRV,GET,SD"},
        {TScanReq::REQ_LOG, "PMRV,GET,LOG"},
        {TScanReq::REQ_LED, "PMRV,GET,LED"},
        {TScanReq::REQ_SIL, "PMRV,GET,SM"},
        {TScanReq::REQ_SAIS, "PMRV,GET,SAIS,"},
        {TScanReq::REQ_KEY, "PMRV,GET,KEY"},
        {TScanReq::REQ_FACTORY, ""},
        {TScanReq::REQ_SAVE, ""},
        {TScanReq::NONE, ""},
    };
    // ASSERT rather than EXPECT, so a short table stops the test before the loop reads cases[i]
    // past its end.
    ASSERT_EQ(std::size(cases), size_t(SCAN_REQ_COUNT));
    for (int i = 0; i < SCAN_REQ_COUNT; ++i) {
        // Row i must hold the enumerator whose value is i. This holds only while the rows follow
        // the enum's declaration order.
        EXPECT_EQ(static_cast<int>(cases[i].first), i);
        EXPECT_EQ(NMEA_QueryBody(cases[i].first), QString(cases[i].second)) << i;
    }
    // The name is the enumerator spelled as text, without the scope prefix.
    EXPECT_EQ(NMEA_ScanReqName(TScanReq::REQ_SIL), "REQ_SIL");
    // A value outside the enumeration (a corrupted byte) has neither body nor name.
    EXPECT_TRUE(NMEA_QueryBody(static_cast<TScanReq>(200)).isEmpty());
    EXPECT_TRUE(NMEA_ScanReqName(static_cast<TScanReq>(200)).isEmpty());
}

// '@' is removed wherever it appears, not only at the end. "DA@B12@" gives "DAB12", and
// "SEA@STAR@@@@@" gives "SEASTAR". The four antenna numbers are kept as text in their received
// order.
TEST(ConfigCodec, DecodeSSDRemovesPaddingAnywhere)
{
    TNMEA_SSD ssd;
    NMEA_DecodeSSD(fieldsOf("AISSD,DA@B12@,SEA@STAR@@@@@,5,10,2,3,0,AI", TNMEA_Typ::nmSSD), ssd);
    EXPECT_EQ(ssd.CallSign, "DAB12");
    EXPECT_EQ(ssd.Name, "SEASTAR");
    EXPECT_EQ(ssd.GPS_AntPos, (TAIS_GPS_Pos{"5", "10", "2", "3"}));
}

// The encoder appends "0" and "AI" after the four antenna fields. These are not members of
// TNMEA_SSD, so the round trip compares only call sign, name and antenna position.
TEST(ConfigCodec, SSDRoundTrip)
{
    const TNMEA_SSD sent{"DAB12", "MY BOAT", {"12", "3", "1", "2"}};
    const QString body = NMEA_EncodeSSD(sent);
    EXPECT_EQ(body, "AISSD,DAB12,MY BOAT,12,3,1,2,0,AI");
    TNMEA_SSD back;
    NMEA_DecodeSSD(fieldsOf(body, TNMEA_Typ::nmSSD), back);
    EXPECT_EQ(back, sent);
}

TEST(ConfigCodec, DecodeNumbersWithDefaults)
{
    struct Case {
        const char *body;
        TNMEA_Typ typ;
        std::function<void(const QStringList &)> check;
    };
    // The VSD value is read from the first field. An empty field, non-digits ("x7") or a leading
    // blank (" 37", further down) all give 0 instead of an error.
    const Case cases[] = {
        {"AIVSD,37,,,,,,,,", TNMEA_Typ::nmVSD,
         [](const QStringList &f) { EXPECT_EQ(NMEA_DecodeVSD(f), 37); }},
        {"AIVSD,,,,,,,,,", TNMEA_Typ::nmVSD, [](const QStringList &f) { EXPECT_EQ(NMEA_DecodeVSD(f), 0); }},
        {"AIVSD,x7,1,2", TNMEA_Typ::nmVSD, [](const QStringList &f) { EXPECT_EQ(NMEA_DecodeVSD(f), 0); }},
        {"PMRV,RES,MMSI,000000000", TNMEA_Typ::nmMMSI,
         [](const QStringList &f) {
             // Starting from {7, "x"} shows that both members are overwritten. The all-zero text
             // yields the number 0 and keeps the leading zeros in the text member.
             TNMEA_MMSI m{7, "x"};
             NMEA_DecodeMMSI(f, m);
             EXPECT_EQ(m, (TNMEA_MMSI{0, "000000000"}));
         }},
        {"PMRV,RES,MMSI,211234560", TNMEA_Typ::nmMMSI,
         [](const QStringList &f) {
             TNMEA_MMSI m;
             NMEA_DecodeMMSI(f, m);
             EXPECT_EQ(m, (TNMEA_MMSI{211234560, "211234560"}));
         }},
        {"PMRV,RES,MMSI,21123456X", TNMEA_Typ::nmMMSI,
         [](const QStringList &f) {
             // A stray letter makes the number 0, but the received text is still stored unchanged.
             TNMEA_MMSI m;
             NMEA_DecodeMMSI(f, m);
             EXPECT_EQ(m, (TNMEA_MMSI{0, "21123456X"}));
         }},
        // Blanks around digits make the text no number, as any other stray character would.
        {"PMRV,RES,MMSI,211234560 ", TNMEA_Typ::nmMMSI,
         [](const QStringList &f) {
             TNMEA_MMSI m;
             NMEA_DecodeMMSI(f, m);
             EXPECT_EQ(m, (TNMEA_MMSI{0, "211234560 "}));
         }},
        {"AIVSD, 37,,,,,,,,", TNMEA_Typ::nmVSD,
         [](const QStringList &f) { EXPECT_EQ(NMEA_DecodeVSD(f), 0); }},
        // CPA: distance first, time second; a bad number zeroes both but the flags still count.
        {"PMRV,RES,CPA,150,30,1,0", TNMEA_Typ::nmCPA,
         [](const QStringList &f) {
             // The reply sends distance 150 before time 30, while TNMEA_CPA lists time first,
             // hence {30, 150, ...}. The flag fields "1" and "0" become true and false.
             TNMEA_CPA c;
             NMEA_DecodeCPA(f, c);
             EXPECT_EQ(c, (TNMEA_CPA{30, 150, true, false}));
         }},
        {"PMRV,RES,CPA,abc,30,1,1", TNMEA_Typ::nmCPA,
         [](const QStringList &f) {
             // The unreadable distance "abc" zeroes the time as well, yet both flags are still
             // decoded from their own fields.
             TNMEA_CPA c{5, 5, false, false};
             NMEA_DecodeCPA(f, c);
             EXPECT_EQ(c, (TNMEA_CPA{0, 0, true, true}));
         }},
        {"PMRV,RES,CPA,150,30 ,1,0", TNMEA_Typ::nmCPA,
         [](const QStringList &f) {
             // The trailing blank in "30 " is enough to make the time unreadable, so both numbers
             // drop to 0.
             TNMEA_CPA c;
             NMEA_DecodeCPA(f, c);
             EXPECT_EQ(c, (TNMEA_CPA{0, 0, true, false}));
         }},
        {"PMRV,RES,CPA,150,,2,1", TNMEA_Typ::nmCPA,
         [](const QStringList &f) {
             // An empty time field zeroes both numbers, and the flag field "2" decodes as false.
             TNMEA_CPA c;
             NMEA_DecodeCPA(f, c);
             EXPECT_EQ(c, (TNMEA_CPA{0, 0, false, true})); // only "1" means on
         }},
        // ANCHOR: only "0" means off.
        {"PMRV,RES,ANCHOR,250,2,0", TNMEA_Typ::nmANCHOR,
         [](const QStringList &f) {
             // The first flag field "2" decodes as true because it is not "0", the opposite rule
             // to CPA's flags.
             TNMEA_ANCHOR a;
             NMEA_DecodeANCHOR(f, a);
             EXPECT_EQ(a, (TNMEA_ANCHOR{250, true, false}));
         }},
        {"PMRV,RES,ANCHOR,far,0,", TNMEA_Typ::nmANCHOR,
         [](const QStringList &f) {
             // "far" gives radius 0. "0" gives false, and the empty last field gives true, since
             // only "0" means off.
             TNMEA_ANCHOR a{9, true, true};
             NMEA_DecodeANCHOR(f, a);
             EXPECT_EQ(a, (TNMEA_ANCHOR{0, false, true}));
         }},
        {"PMRV,RES,KEY,A1B2C3", TNMEA_Typ::nmKEY,
         [](const QStringList &f) {
             // The key text is taken as received, with no case change or validation.
             QString key;
             NMEA_DecodeKEY(f, key);
             EXPECT_EQ(key, "A1B2C3");
         }},
        {"AIVER,1,1,1,MRV,x,SN123,PN7,2.1.0,1.3", TNMEA_Typ::nmVER,
         [](const QStringList &f) {
             // After the three leading counters, the "x" field is skipped. Vendor, serial, part
             // number and the two version strings fill TNMEA_VER in that order.
             TNMEA_VER v;
             NMEA_DecodeVER(f, v);
             EXPECT_EQ(v, (TNMEA_VER{"MRV", "SN123", "PN7", "2.1.0", "1.3"}));
         }},
    };
    // SCOPED_TRACE attaches the body to any failure raised inside the check.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        c.check(fieldsOf(c.body, c.typ));
    }
}

// The difference between the date-only case and the 10:20:30 cases is 0x6464AA6E − 0x64641900 =
// 0x916E = 37230 s, that is 10·3600 + 20·60 + 30. This shows the hex text counts seconds from the
// epoch.
TEST(ConfigCodec, DecodeProductionDate)
{
    struct Case {
        const char *text;
        const char *utc; // ISO text of the UTC date-time
        const char *unix;
    };
    const Case cases[] = {
        {"2023-05-17T10:20:30Z", "2023-05-17T10:20:30Z", "0x6464AA6E"},
        {"2023-05-17T10:20:30", "2023-05-17T10:20:30Z", "0x6464AA6E"}, // no zone: UTC
        {"2023-05-17T12:20:30+02:00", "2023-05-17T10:20:30Z", "0x6464AA6E"},
        {"2023-05-17", "2023-05-17T00:00:00Z", "0x64641900"},
        {"1970-01-01T00:00:10Z", "1970-01-01T00:00:10Z", "0x0000000A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TNMEA_PRODDATE d;
        NMEA_DecodePRODDATE(fieldsOf(QString("PMRV,RES,PRODDATE,") + c.text, TNMEA_Typ::nmPRODDATE), d);
        // Date_Time keeps the received text verbatim, even when the zone is given as an offset.
        EXPECT_EQ(d.Date_Time, c.text);
        // The parsed value is always converted to UTC. For example, 12:20:30+02:00 becomes
        // 10:20:30Z and yields the same Unix value as the Z form.
        EXPECT_EQ(d.DateTimeType.timeSpec(), Qt::UTC);
        EXPECT_EQ(d.DateTimeType.toString(Qt::ISODate), c.utc);
        // UNIX_Time is text: "0x" followed by eight uppercase hex digits. The epoch plus 10 s
        // gives "0x0000000A".
        EXPECT_EQ(d.UNIX_Time, c.unix);
    }
}

// Missing fields and unreadable dates raise and leave the output as it was.
TEST(ConfigCodec, MalformedRepliesRaiseWithoutPartialOutput)
{
    // Each check seeds its output with sentinel values and, where it compares afterwards, expects
    // them untouched after the throw.
    const std::pair<const char *, std::function<void(const QStringList &)>> cases[] = {
        {"AISSD,CALL,NAME,1,2,3",
         [](const QStringList &f) {
             // Only three of the four antenna fields are present. Name staying "OLD" shows nothing
             // is written before the count check fails.
             TNMEA_SSD ssd{"OLD", "OLD", {}};
             EXPECT_THROW(NMEA_DecodeSSD(f, ssd), ENMEA_Error);
             EXPECT_EQ(ssd.Name, "OLD");
         }},
        {"PMRV,RES,MMSI",
         [](const QStringList &f) {
             TNMEA_MMSI m{1, "1"};
             EXPECT_THROW(NMEA_DecodeMMSI(f, m), ENMEA_Error);
             EXPECT_EQ(m, (TNMEA_MMSI{1, "1"}));
         }},
        {"AIVER,1,1,1,MRV,x,SN123,PN7,2.1.0",
         [](const QStringList &f) {
             // The reply lacks the last version field, and VendorID must keep its old value.
             TNMEA_VER v{"OLD"};
             EXPECT_THROW(NMEA_DecodeVER(f, v), ENMEA_Error);
             EXPECT_EQ(v.VendorID, "OLD");
         }},
        {"PMRV,RES,CPA,150,30,1",
         [](const QStringList &f) {
             TNMEA_CPA c{1, 2, true, true};
             EXPECT_THROW(NMEA_DecodeCPA(f, c), ENMEA_Error);
             EXPECT_EQ(c, (TNMEA_CPA{1, 2, true, true}));
         }},
        {"PMRV,RES,ANCHOR,250,1",
         [](const QStringList &f) {
             TNMEA_ANCHOR a{7, false, false};
             EXPECT_THROW(NMEA_DecodeANCHOR(f, a), ENMEA_Error);
             EXPECT_EQ(a.Radius, 7);
         }},
        {"PMRV,RES,KEY",
         [](const QStringList &f) {
             QString key = "OLD";
             EXPECT_THROW(NMEA_DecodeKEY(f, key), ENMEA_Error);
             EXPECT_EQ(key, "OLD");
         }},
        {"PMRV,RES,PRODDATE",
         [](const QStringList &f) {
             // The next four rows are a missing date, a non-ISO date, an empty field and an
             // out-of-range date. All must raise.
             TNMEA_PRODDATE d;
             EXPECT_THROW(NMEA_DecodePRODDATE(f, d), ENMEA_Error);
         }},
        {"PMRV,RES,PRODDATE,17.05.2023",
         [](const QStringList &f) {
             TNMEA_PRODDATE d;
             EXPECT_THROW(NMEA_DecodePRODDATE(f, d), ENMEA_Error);
         }},
        {"PMRV,RES,PRODDATE,",
         [](const QStringList &f) {
             TNMEA_PRODDATE d;
             EXPECT_THROW(NMEA_DecodePRODDATE(f, d), ENMEA_Error);
         }},
        {"PMRV,RES,PRODDATE,2023-13-45T99:00:00",
         [](const QStringList &f) {
             // The impossible month, day and hour are rejected, and Date_Time is not overwritten
             // with the bad text.
             TNMEA_PRODDATE d{"OLD"};
             EXPECT_THROW(NMEA_DecodePRODDATE(f, d), ENMEA_Error);
             EXPECT_EQ(d.Date_Time, "OLD");
         }},
    };
    // The classifier's result is ignored here, and the checks depend only on the fields it
    // produced.
    for (const auto &[body, check] : cases) {
        SCOPED_TRACE(body);
        QStringList fields;
        NMEA_Classify(NMEA_BuildSentence(body), fields);
        check(fields);
    }
    // Decoders also cope with an empty field list (a line the classifier rejected).
    EXPECT_EQ(NMEA_DecodeVSD({}), 0);
}

// A reply with fewer fields than its item's minimum is refused before its decoder runs, one
// field more decodes. The items whose decoders give defaults for missing fields have no minimum.
TEST(ConfigCodec, ShortRepliesAreRefusedByTheItemsFieldCount)
{
    using enum TNMEA_Typ;
    // Each row is the shortest reply of its type that still decodes, so dropping one field must be
    // refused.
    const struct {
        const char *full; // the shortest reply that decodes
        TNMEA_Typ typ;
    } refused[] = {
        {"AISSD,CALL,NAME,1,2,3,4", nmSSD},
        {"PMRV,RES,MMSI,211234560", nmMMSI},
        {"AIVER,1,1,1,MRV,x,SN,PN,2.1,1.3", nmVER},
        {"PMRV,RES,PRODDATE,2024-01-17T09:30:00Z", nmPRODDATE},
        {"PMRV,RES,CPA,150,30,1,0", nmCPA},
        {"PMRV,RES,ANCHOR,250,1,0", nmANCHOR},
        {"PMRV,RES,ALM,0", nmALM},
        {"PMRV,RES,SM,1,0", nmSIL},
        {"PMRV,RES,SAIS,1", nmSAIS},
        {"PMRV,RES,SD,LOG", nmSD},
        {"PMRV,RES,LOG,1", nmLOG},
        {"PMRV,RES,KEY,0123456789ABCDEF", nmKEY},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.full);
        const QStringList full = fieldsOf(QString::fromLatin1(c.full), c.typ);
        // The item's minimum equals the field count of that shortest reply, as NMEA_Classify
        // splits it.
        EXPECT_EQ(NMEA_ReplyMinFields(c.typ), full.size());
        // DecodeReply returns a variant, and std::monostate would mean that nothing was decoded.
        EXPECT_FALSE(std::holds_alternative<std::monostate>(NMEA_DecodeReply(c.typ, full)));
        // mid(0, size − 1) drops the last field, leaving one below the minimum. DecodeReply must
        // then throw before the type's decoder runs.
        const QStringList shorter = full.mid(0, full.size() - 1);
        EXPECT_THROW(NMEA_DecodeReply(c.typ, shorter), ENMEA_Error);
    }

    // These types have a minimum of 0. Even "PMRV,RES,LED" and "PMRV,RES,AIS_CONF", with no value
    // fields, decode without throwing.
    const struct {
        const char *body;
        TNMEA_Typ typ;
    } defaulted[] = {
        {"AIVSD,,", nmVSD},
        {"PMRV,RES,GPSCONF,0", nmGPSCONF},
        {"PMRV,RES,NMEA1,1", nmNMEA1},
        {"PMRV,RES,AIS_CONF", nmAIS_CONF},
        {"PMRV,RES,NDFILT,1", nmNDFILT},
        {"PMRV,RES,LED", nmLED},
    };
    for (const auto &c : defaulted) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(NMEA_ReplyMinFields(c.typ), 0);
        EXPECT_NO_THROW(NMEA_DecodeReply(c.typ, fieldsOf(QString::fromLatin1(c.body), c.typ)));
    }
}

// Encoders write the fields the device expects. MMSI sends the text member, so the leading zeros
// in "002111234" survive. CPA writes distance, time and only the first flag, so {30, 150, true,
// true} becomes "150,30,1", and a negative time passes through. ANCHOR writes radius and its first
// flag. FACTORY sends only the second member, "4711".
TEST(ConfigCodec, SetBodies)
{
    const std::pair<QString, const char *> cases[] = {
        {NMEA_EncodeVSD(37), "AIVSD,37,,,,,,,,"},
        {NMEA_EncodeMMSI({0, "002111234"}), "PMRV,SET,MMSI,002111234"}, // text, not the integer
        {NMEA_EncodeCPA({30, 150, true, true}), "PMRV,SET,CPA,150,30,1"},
        {NMEA_EncodeCPA({-1, 0, false, true}), "PMRV,SET,CPA,0,-1,0"},
        {NMEA_EncodeANCHOR({500, false, true}), "PMRV,SET,ANCHOR,500,0"},
        {NMEA_EncodeANCHOR({25, true, false}), "PMRV,SET,ANCHOR,25,1"},
        {NMEA_EncodeFACTORY({"KEY1", "4711"}), "PMRV,SET,FACTORY,4711"},
        {NMEA_EncodeSAVE(), "PMRV,SET,SAVE"},
        {NMEA_EncodeSSD({}), "AISSD,,,,,,,0,AI"},
    };
    for (const auto &[body, expected] : cases)
        EXPECT_EQ(body, expected);
}

// Operator text must not be able to add fields or end a sentence early.
TEST(ConfigCodec, TextWithReservedCharactersIsRefused)
{
    // Each encoder is labelled with the field name that must start its error message.
    const std::pair<const char *, std::function<QString(const QString &)>> encoders[] = {
        {"CallSign",
         [](const QString &t) {
             return NMEA_EncodeSSD({t, "N", {}});
         }},
        {"Name",
         [](const QString &t) {
             return NMEA_EncodeSSD({"C", t, {}});
         }},
        {"A",
         [](const QString &t) {
             return NMEA_EncodeSSD({"C", "N", {t, "1", "1", "1"}});
         }},
        {"D",
         [](const QString &t) {
             return NMEA_EncodeSSD({"C", "N", {"1", "1", "1", t}});
         }},
        {"sMMSI",
         [](const QString &t) {
             return NMEA_EncodeMMSI({0, t});
         }},
        {"sPIN",
         [](const QString &t) {
             return NMEA_EncodeFACTORY({"", t});
         }},
    };
    // The rows cover comma, '*', '$', '!', backslash, '^', '~', CR and LF. These are the
    // characters that could split a field or start, end or checksum a sentence.
    const char *bad[] = {"A,B", "A*B", "$A", "A!", "A\\B", "A^B", "A~", "A\rB", "A\n"};
    for (const auto &[field, encode] : encoders) {
        for (const char *text : bad) {
            SCOPED_TRACE(std::string(field) + " / " + text);
            try {
                encode(text);
                ADD_FAILURE() << "accepted";
            } catch (const ENMEA_Error &e) {
                // rfind with start position 0 succeeds only at index 0, so this checks that the
                // message begins with "<field>:".
                EXPECT_EQ(std::string(e.what()).rfind(std::string(field) + ":", 0), 0u) << e.what();
            }
        }
        // Ordinary text, blanks and non-ASCII letters included, goes out unchanged.
        EXPECT_TRUE(encode(QString::fromUtf8("Ä-1 .@#%&()")).contains(QString::fromUtf8("Ä-1 .@#%&()")));
    }
}

} // namespace
