// What the simulated device sends unasked: its AIS encoder against the tool's AIS decoders, and
// its reports against the tool's status and GNSS decoders.
#include "AisEncoder.h"
#include "Reports.h"
#include "uMR_AIS_Bits.h"
#include "uMR_AIS_Codec.h"
#include "uMR_NMEA_Class.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Multi.h"
#include "uMR_NMEA_Status.h"

#include <gtest/gtest.h>

using namespace devsim;

namespace {

// Decodes one message's sentences the way the tool's receive path does.
TAIS_ShipMsg Decode(const QStringList &lines)
{
    // With one sentence the payload comes straight from it. With several, each part goes through
    // TNMEA2_MultiEval, and the payload is kept from every part for which VDM_MultiSentence
    // returns true. If no part returns true, the payload stays empty before AIS_Decode.
    QString payload;
    if (lines.size() == 1) {
        payload = AIS_PayloadOf(lines[0]);
    } else {
        TNMEA2_MultiEval eval;
        for (const QString &l : lines)
            if (eval.VDM_MultiSentence(l))
                payload = eval.VDx_Payload();
    }
    TAIS_ShipMsg msg;
    AIS_Decode(payload, msg);
    return msg;
}

// Classifies a sentence and checks its type. A mismatch only fails the EXPECT, so the fields come
// back either way and the caller goes on decoding them.
QStringList FieldsOf(const QString &line, TNMEA_Typ expected)
{
    QStringList f;
    EXPECT_EQ(NMEA_Classify(line, f), expected) << qPrintable(line);
    return f;
}

} // namespace

TEST(DevsimAis, MessagesRoundTripThroughTheToolsDecoders)
{
    // West and south, so the signed fields are exercised.
    PositionReport p;
    // One ship serves messages 1, 18 and 27 (p) and messages 5 and 24 (s). This lets the expected
    // values below be compared across message types.
    p.Mmsi = 244123456;
    p.NavStatus = 5;
    p.Sog = 123;
    p.Lon = -4321987; // about 7.2 degrees west
    p.Lat = -1234567;
    p.Cog = 2715;
    p.Heading = 270;
    p.Second = 42;
    StaticData s;
    s.Mmsi = 244123456;
    s.Imo = 9876543;
    s.CallSign = QStringLiteral("PD1234");
    s.Name = QStringLiteral("NORTHERN LIGHT");
    s.Destination = QStringLiteral("ROTTERDAM");
    s.VendorId = QStringLiteral("MRVSVOX");
    s.ShipType = 70;
    s.A = 100, s.B = 20, s.C = 10, s.D = 12;
    s.Draught = 85;
    s.EtaMonth = 2, s.EtaDay = 14, s.EtaHour = 16, s.EtaMinute = 0;

    // Each check encodes a message, splits it into sentences with AisSentences (talker, channel
    // letter and a number), and decodes it back with the tool's own code.
    const TAIS_ShipMsg m1 = Decode(AisSentences(QStringLiteral("AIVDM"), EncodeMsg1(p), QLatin1Char('A'), 0));
    EXPECT_EQ(m1.iMsgID, 1);
    EXPECT_EQ(m1.iMMSI, 244123456);
    EXPECT_EQ(m1.iNavStatus, 5);
    EXPECT_EQ(m1.iSOG, 123);
    EXPECT_EQ(m1.iLon, -4321987);
    EXPECT_EQ(m1.iLat, -1234567);
    EXPECT_EQ(m1.iCOG, 2715);
    EXPECT_EQ(m1.iTH, 270);
    // A report whose slot time-out is 1 carries the UTC hour and minute in its sub-message.
    PositionReport utc = p;
    // Only Second changes from p. Every other field of the round trip above stays the same, so the
    // slot sub-message is the only thing that differs.
    utc.Second = 33; // time-out 33 % 8 = 1, hour 33 % 24 = 9, minute 33
    const TAIS_Msg1 r1 = AIS_DecodeMsg1(
        AIS_PayloadOf(AisSentences(QStringLiteral("AIVDM"), EncodeMsg1(utc), QLatin1Char('A'), 0)[0]));
    EXPECT_EQ(r1.iSlotTO, 1);
    EXPECT_EQ(r1.sUTC_h_min, QStringLiteral("9:33"));

    // Message 5 is 424 bits, which is 71 six-bit characters. That is too long for one sentence of
    // at most 80 characters, so it must split into exactly two sentences.
    const QStringList lines5 = AisSentences(QStringLiteral("AIVDM"), EncodeMsg5(s), QLatin1Char('B'), 3);
    ASSERT_EQ(lines5.size(), 2);
    const TAIS_ShipMsg m5 = Decode(lines5);
    EXPECT_EQ(m5.iMsgID, 5);
    EXPECT_EQ(m5.sIMO, QStringLiteral("9876543"));
    // Text fields come back padded with spaces to their full width. The call sign has 7 characters
    // ("PD1234" plus one space), and name and destination have 20 ("NORTHERN LIGHT" plus 6,
    // "ROTTERDAM" plus 11).
    EXPECT_EQ(m5.sCallSign, QStringLiteral("PD1234 "));
    EXPECT_EQ(m5.sShipName, QStringLiteral("NORTHERN LIGHT      "));
    EXPECT_EQ(m5.sDestination, QStringLiteral("ROTTERDAM           "));
    EXPECT_EQ(m5.iShipsType, 70);
    // The decoder reports length and beam rather than the four offsets: A + B = 100 + 20 = 120 and
    // C + D = 10 + 12 = 22.
    EXPECT_EQ(m5.Dimension, (TAIS_Dimension{QStringLiteral("120"), QStringLiteral("22")}));
    // EtaMonth 2, EtaDay 14, EtaHour 16 and EtaMinute 0 come back formatted as "14. Feb. 16:00
    // UTC".
    EXPECT_EQ(m5.sETA, QStringLiteral("14. Feb. 16:00 UTC"));
    EXPECT_EQ(m5.iDraught, 85);

    const TAIS_ShipMsg m14 = Decode(AisSentences(
        QStringLiteral("AIVDM"), EncodeMsg14(970012345, QStringLiteral("SART ACTIVE")), QLatin1Char('A'), 0));
    EXPECT_EQ(m14.iMsgID, 14);
    EXPECT_EQ(m14.iMMSI, 970012345);
    EXPECT_TRUE(m14.sSRM_Text.startsWith(QStringLiteral("SART ACTIVE")));

    const TAIS_ShipMsg m18 =
        Decode(AisSentences(QStringLiteral("AIVDO"), EncodeMsg18(p), QLatin1Char('A'), 0));
    EXPECT_EQ(m18.iMsgID, 18);
    EXPECT_EQ(m18.iLon, -4321987);
    EXPECT_EQ(m18.iLat, -1234567);
    EXPECT_EQ(m18.iSOG, 123);
    EXPECT_EQ(m18.iCOG, 2715);
    EXPECT_EQ(m18.iTH, 270);

    const TAIS_ShipMsg m24a =
        Decode(AisSentences(QStringLiteral("AIVDO"), EncodeMsg24A(s), QLatin1Char('B'), 0));
    // The tool numbers part A of message 24 as 240 and part B as 241. The same split shows up
    // again in the sets of the traffic test below.
    EXPECT_EQ(m24a.iMsgID, 240);
    EXPECT_EQ(m24a.sShipName, QStringLiteral("NORTHERN LIGHT      "));
    const TAIS_Msg24B m24b = AIS_DecodeMsg24B(
        AIS_PayloadOf(AisSentences(QStringLiteral("AIVDO"), EncodeMsg24B(s), QLatin1Char('B'), 0)[0]));
    EXPECT_EQ(AIS_MsgType(AIS_PayloadOf(
                  AisSentences(QStringLiteral("AIVDO"), EncodeMsg24B(s), QLatin1Char('B'), 0)[0])),
              241);
    EXPECT_EQ(m24b.iShipType, 70);
    EXPECT_EQ(m24b.sVendorID, QStringLiteral("MRVSVOX"));
    EXPECT_EQ(m24b.sCallSign, QStringLiteral("PD1234 "));
    EXPECT_EQ(m24b.Dimension, (TAIS_Dimension{QStringLiteral("120"), QStringLiteral("22")}));

    const TAIS_Msg27 m27 = AIS_DecodeMsg27(
        AIS_PayloadOf(AisSentences(QStringLiteral("AIVDO"), EncodeMsg27(p), QLatin1Char('A'), 0)[0]));
    EXPECT_EQ(m27.iMMSI, 244123456);
    EXPECT_EQ(m27.iLon, -4322000); // to the tenth of a minute
    EXPECT_EQ(m27.iLat, -1235000);
    // Message 27 is coarser, and each value is rounded to its resolution. Lon -4321987 is
    // -432.1987 tenths of a minute, rounded to -4322, so -4322000. Lat -1234567 gives -1235000.
    // SOG 123 (12.3 kn) rounds to 12 whole knots, so 120. COG 2715 (271.5°) rounds to 272°, so
    // 2720.
    EXPECT_EQ(m27.iSOG, 120);
    EXPECT_EQ(m27.iCOG, 2720);
    EXPECT_TRUE(m27.sLon.endsWith(QStringLiteral(" W")));
}

TEST(DevsimAis, SentencesCarryTheirFillBitsAndPassTheClassifiers)
{
    StaticData s;
    s.Mmsi = 211000001;
    // Each case pairs a message with its expected bit length and the type the quick classifier
    // should report for its first sentence.
    const struct {
        BitWriter msg;
        int bits;
        TNMEA_Typ quick;
    } cases[] = {
        {EncodeMsg18({}), 168, TNMEA_Typ::nmVDO}, // whole characters: no fill
        {EncodeMsg24A(s), 160, TNMEA_Typ::nmVDO}, // two fill bits
        {EncodeMsg27({}), 96, TNMEA_Typ::nmVDO},
        {EncodeMsg5(s), 424, TNMEA_Typ::nmNONE_NMEA}, // two parts: the quick test turns them away
    };
    // Fill bits are derived from the bit length. 168 bits make 28 characters, so no fill. 160 bits
    // need 27 characters (162 bits), so the fill is 2. 96 bits make 16 characters. 424 bits need
    // 71 characters (426 bits), so the fill is 2.
    for (const auto &c : cases) {
        EXPECT_EQ(c.msg.Size(), c.bits);
        const QStringList lines = AisSentences(QStringLiteral("AIVDO"), c.msg, QLatin1Char('B'), 4);
        QString payload;
        for (const QString &l : lines) {
            const QStringList f = FieldsOf(l, TNMEA_Typ::nmVDO);
            ASSERT_EQ(f.size(), 7) << qPrintable(l);
            EXPECT_LE(l.size(), 80) << qPrintable(l); // 82 with CR LF
            // The payloads of all parts are joined so that the fill can be checked against the
            // whole message.
            payload += f[5];
        }
        // The fill digit is the first character of field 6, just before the checksum. It must
        // equal the characters times 6 minus the message bits.
        EXPECT_EQ(payload.size() * 6 - c.bits,
                  QStringList(lines.back().split(QLatin1Char(','))).at(6).left(1).toInt());
        // Only the first sentence is given to the quick check.
        TNMEA2_QuickEval quick;
        quick.Check(lines[0]);
        EXPECT_EQ(quick.Typ(), c.quick) << qPrintable(lines[0]);
    }
}

// The simulator writes field after field; the tests and benchmarks also start from a message of
// fixed size and write into it, from its first bit or at given bits.
TEST(DevsimAis, BitWriterFieldsAndTextLandWhereTheToolReadsThem)
{
    // The writer starts at 168 bits. Put then writes in sequence from bit 0: type 18 in 6 bits, 2
    // zero bits, and the MMSI in 30 bits at bit 8. Set and Text write at fixed positions: 28 bits
    // of longitude at bit 57, and two characters (12 bits) at bit 150, which ends at 162.
    BitWriter sized(168);
    sized.Put(18, 6).Put(0, 2).Put(244123456, 30).Set(57, 28, -4321987).Text(150, QStringLiteral("ab"));
    EXPECT_EQ(sized.Size(), 168); // writing inside the message does not lengthen it
    const QString payload = sized.Payload();
    const TAIS_BitReader r(payload);
    EXPECT_EQ(r.Bits(0, 6), 18u);
    EXPECT_EQ(r.Bits(8, 30), 244123456u);
    EXPECT_EQ(AIS_DecodeMsg18(payload).iLon, -4321987);
    EXPECT_EQ(r.Text(150, 2), QStringLiteral("AB")); // lowercase is raised

    // This writer starts at 6 bits. Put(5, 6) writes over those 6 bits, and PutText appends 4
    // characters of 6 bits each, for 30 bits. That is 5 whole characters, so there is no fill.
    BitWriter grown(6);
    grown.Put(5, 6).PutText(QStringLiteral("a~\u00e4"), 4);
    EXPECT_EQ(grown.Size(), 30);
    EXPECT_EQ(grown.FillBits(), 0);
    // Characters six-bit ASCII lacks become '?', missing ones '@'.
    EXPECT_EQ(TAIS_BitReader(grown.Payload()).Text(6, 4), QStringLiteral("A??@"));
    // Bits 28 to 33 reach past the 30-bit message, so Set refuses to write them instead of growing
    // the message.
    EXPECT_THROW(grown.Set(28, 6, 1), std::out_of_range);
}

TEST(DevsimReports, SwitchedReportsAlarmsAndGnssDecode)
{
    // Reporting is asserted for the second Tick, so all scenario times below are counted in these
    // ticks.
    Device dev(3);
    dev.Config().Assign(QStringLiteral("SM"),
                        {QStringLiteral("0"), QStringLiteral("1")}); // hardware switch: silent
    Scenario sc = ParseScenario(nlohmann::json::parse(R"({
        "start_utc": "2024-06-01T12:34:56Z",
        "gnss": {"lat": 48.1173, "lon": -11.516667, "sog": 0, "cog": 84.4},
        "alarms": [{"id": "002", "text": "VSWR alarm", "from": 1, "to": 3, "repeat": 1, "lamp": "error"}],
        "texts": [{"id": "021", "text": "Supply low", "from": 2, "to": 4}]
    })"));
    Reports rep(dev, sc, 3);

    auto find = [](const std::vector<Output> &outs, const QString &start) {
        QStringList found;
        for (const Output &o : outs)
            if (o.Line.startsWith(start))
                found << o.Line;
        return found;
    };
    // The LED report has not been switched on yet, so the first tick must carry no LED line.
    EXPECT_TRUE(find(rep.Tick(), QStringLiteral("$PMRV,RES,LED")).isEmpty()); // reports off

    // LED and ADC reports are switched on the way the tool does it: through DEBUG sentences
    // handled by the device.
    dev.Handle(NMEA_BuildSentence(NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::LED, true)));
    dev.Handle(NMEA_BuildSentence(NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::ADC, true)));
    // Second 2 falls inside both windows: the alarm's (from 1 to 3) and the text's (from 2 to 4).
    // Alarm, text and every GNSS sentence can therefore be checked on one tick.
    const std::vector<Output> second2 = rep.Tick(); // alarm active since second 1, text raised now
    TNMEA_LED led;
    NMEA_DecodeLED(FieldsOf(find(second2, QStringLiteral("$PMRV,RES,LED")).value(0), TNMEA_Typ::nmLED), led);
    EXPECT_TRUE(led.LED_Error);
    EXPECT_TRUE(led.LED_Warning);
    EXPECT_TRUE(led.LED_Silent);
    EXPECT_FALSE(led.LED_OK);
    EXPECT_FALSE(led.LED_Tx); // silenced: no own transmissions
    EXPECT_EQ(find(second2, QStringLiteral("$PMRV,RES,ADC")).size(), 1);

    TNMEA_ALR alr;
    NMEA_DecodeALR(FieldsOf(find(second2, QStringLiteral("$AIALR")).value(0), TNMEA_Typ::nmALR), alr);
    // The time field is start_utc plus two ticks: 12:34:56 + 2 s = 123458.00.
    EXPECT_EQ(alr, (TNMEA_ALR{QStringLiteral("123458.00"), QStringLiteral("002"), QStringLiteral("A"),
                              QStringLiteral("V"), QStringLiteral("VSWR alarm")}));
    TNMEA_TXT txt;
    NMEA_DecodeTXT(FieldsOf(find(second2, QStringLiteral("$AITXT")).value(0), TNMEA_Typ::nmTXT), txt);
    EXPECT_EQ(txt, (TNMEA_TXT{QStringLiteral("021"), QStringLiteral("Supply low")}));

    TNMEA_RMC rmc;
    NMEA_DecodeRMC(FieldsOf(find(second2, QStringLiteral("$GPRMC")).value(0), TNMEA_Typ::nmRMC), rmc);
    EXPECT_TRUE(rmc.Valid);
    // Coordinates are in ten-thousandths of a minute, i.e. degrees times 600000. 48.1173 × 600000
    // = 28870380, and -11.516667 × 600000 ≈ -6910000. COG 84.4 becomes 844, and the time is again
    // 12:34:58.
    EXPECT_EQ(rmc.iLat, 28870380);
    EXPECT_EQ(rmc.iLon, -6910000);
    EXPECT_EQ(rmc.COG, 844);
    EXPECT_EQ(rmc.DateTime.time(), QTime(12, 34, 58));
    TNMEA_GSA gsa;
    NMEA_DecodeGSA(FieldsOf(find(second2, QStringLiteral("$GPGSA")).value(0), TNMEA_Typ::nmGSA), gsa);
    EXPECT_EQ(gsa.GPS_Fix, TNMEA_GPS_FIX::GPS_FIX_3D);
    QString inUse;
    NMEA_DecodeGGA(FieldsOf(find(second2, QStringLiteral("$GPGGA")).value(0), TNMEA_Typ::nmGGA), inUse);
    // Seven satellites in use but eight in view. Eight satellites take two GSV sentences, and the
    // check reads the second of them.
    EXPECT_EQ(inUse, QStringLiteral("07"));
    const QStringList gsv = find(second2, QStringLiteral("$GPGSV"));
    ASSERT_EQ(gsv.size(), 2);
    TNMEA_GSV sats;
    NMEA_DecodeGSV(FieldsOf(gsv[1], TNMEA_Typ::nmGSV), sats);
    EXPECT_EQ(sats.SatInView, QStringLiteral("08"));
    EXPECT_EQ(sats.SatID4, QStringLiteral("30"));

    // Second 3 is the alarm's "to". An ALR line is still sent on this tick, while the Error LED is
    // already off.
    const std::vector<Output> second3 = rep.Tick(); // the alarm ends
    NMEA_DecodeALR(FieldsOf(find(second3, QStringLiteral("$AIALR")).value(0), TNMEA_Typ::nmALR), alr);
    EXPECT_EQ(alr.Zustand, QStringLiteral("V"));
    NMEA_DecodeLED(FieldsOf(find(second3, QStringLiteral("$PMRV,RES,LED")).value(0), TNMEA_Typ::nmLED), led);
    EXPECT_FALSE(led.LED_Error);
    dev.Handle(NMEA_BuildSentence(NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::LED, false)));
    // Switching the LED report off again stops the LED lines on the very next tick.
    EXPECT_TRUE(find(rep.Tick(), QStringLiteral("$PMRV,RES,LED")).isEmpty());
}

TEST(DevsimReports, TrafficAndOwnTransmissionsFollowTheScenarioAndTheSettings)
{
    Device dev(5);
    Scenario sc = ParseScenario(nlohmann::json::parse(R"({
        "start_utc": "2024-06-01T00:00:00Z",
        "own": {"position_period": 2, "static_period": 5, "long_range_period": 5},
        "vessels": [
            {"mmsi": 235000001, "class": "A", "name": "CARGO ONE", "lat": 54.4, "lon": 10.2, "sog": 12, "cog": 90, "period": 2},
            {"mmsi": 211000002, "class": "B", "name": "YACHT", "lat": 54.3, "lon": 10.1, "sog": 6, "cog": 180, "period": 3},
            {"mmsi": 970010001, "class": "SART", "lat": 54.35, "lon": 10.15}
        ]
    })"));
    // SAIS is set before Reports is built, and the 70 ticks below run with it in place.
    dev.Config().Set(QStringLiteral("SAIS"), {QStringLiteral("1")});
    Reports rep(dev, sc, 5);
    QSet<int> received, sent;
    QSet<int> movedMmsi;
    int firstLon = 0;
    // Seventy ticks cover many multiples of every period in the scenario (2, 3 and 5), so each
    // kind of message should turn up at least once.
    for (int i = 0; i < 70; ++i) {
        for (const Output &o : rep.Tick()) {
            if (o.Kind != OutputKind::Ais)
                continue;
            QStringList f;
            const TNMEA_Typ t = NMEA_Classify(o.Line, f);
            ASSERT_TRUE(t == TNMEA_Typ::nmVDM || t == TNMEA_Typ::nmVDO) << qPrintable(o.Line);
            // Field 1 is the number of sentences in a message. Only single-sentence messages are
            // decoded here, so multi-part messages never enter either set.
            if (f[1] != QLatin1String("1"))
                continue; // the parts of message 5 are checked above
            TAIS_ShipMsg m;
            AIS_Decode(AIS_PayloadOf(o.Line), m);
            (t == TNMEA_Typ::nmVDM ? received : sent).insert(m.iMsgID);
            // The class A vessel has cog 90, so each later message 1 should show a longitude
            // greater than the first one.
            if (m.iMMSI == 235000001 && m.iMsgID == 1) {
                if (firstLon == 0)
                    firstLon = m.iLon;
                else if (m.iLon > firstLon)
                    movedMmsi.insert(m.iMMSI); // steaming east
            }
            if (t == TNMEA_Typ::nmVDO) {
                EXPECT_EQ(m.iMMSI, 211234560);
            }
        }
    }
    // Class A traffic gives 1, the SART gives 14, and class B gives 18, 240 and 241. The own ship
    // sends 18, 240, 241 and 27.
    EXPECT_EQ(received, (QSet<int>{1, 14, 18, 240, 241}));
    EXPECT_EQ(sent, (QSet<int>{18, 27, 240, 241}));
    EXPECT_TRUE(movedMmsi.contains(235000001));

    // No MMSI, no transmissions.
    dev.Config().Set(QStringLiteral("MMSI"), {QStringLiteral("000000000")});
    for (int i = 0; i < 10; ++i)
        for (const Output &o : rep.Tick())
            EXPECT_FALSE(o.Line.startsWith(QStringLiteral("!AIVDO"))) << qPrintable(o.Line);
}

TEST(DevsimReports, GnssChangesTakeEffectAtTheirSecond)
{
    Device dev(7);
    Scenario sc = ParseScenario(nlohmann::json::parse(R"({
        "gnss": {"changes": [
            {"at": 2, "fix": false, "satellites": [{"prn": 4, "elevation": 40, "azimuth": 10, "snr": 30}]},
            {"at": 4, "fix": true, "jamming": "critical", "cw_jamming": 200}
        ]}
    })"));
    // The ticks are counted from 1, so seconds[i] holds second i + 1. Each change is expected to
    // apply on the tick of its "at".
    Reports rep(dev, sc, 7);
    struct TSecond {
        bool valid;
        QString inView;
        TNMEA_UBX_ITFM itfm;
        int cw;
    };
    QList<TSecond> seconds;
    for (int i = 0; i < 4; ++i) {
        // Zero-initialised, so a second without an RMC or GSV sentence reads as invalid with an
        // empty count, rather than holding stale values.
        TSecond s{};
        for (const Output &o : rep.Tick()) {
            QStringList f;
            switch (NMEA_Classify(o.Line, f)) {
            case TNMEA_Typ::nmRMC: {
                TNMEA_RMC rmc;
                NMEA_DecodeRMC(f, rmc);
                s.valid = rmc.Valid;
                break;
            }
            case TNMEA_Typ::nmGSV: {
                TNMEA_GSV gsv;
                NMEA_DecodeGSV(f, gsv);
                s.inView = gsv.SatInView;
                break;
            }
            default: break;
            }
        }
        TNMEA_UBX_MON_HW hw;
        // The hardware monitor line is read from the device after each tick. This shows that
        // Reports passes the jamming changes on to the Device.
        NMEA_DecodeMONHW(FieldsOf(dev.MonHwLine(), TNMEA_Typ::nmUBX_MON_HW), hw);
        s.itfm = hw.InterfMonitor;
        s.cw = hw.CW_Jamming;
        seconds << s;
    }
    const auto ok = TNMEA_UBX_ITFM::gpsITFM_OK;
    ASSERT_EQ(seconds.size(), 4);
    EXPECT_TRUE(seconds[0].valid);
    EXPECT_EQ(seconds[0].inView, "08");
    EXPECT_EQ(seconds[0].itfm, ok);
    EXPECT_FALSE(seconds[1].valid); // second 2
    // The satellite list from second 2 stays in force at second 4, because that change gives only
    // a fix, jamming and cw_jamming.
    EXPECT_EQ(seconds[1].inView, "01");
    EXPECT_FALSE(seconds[2].valid);
    EXPECT_TRUE(seconds[3].valid); // second 4
    EXPECT_EQ(seconds[3].inView, "01");
    EXPECT_EQ(seconds[3].itfm, TNMEA_UBX_ITFM::gpsITFM_Critical);
    EXPECT_EQ(seconds[3].cw, 200);
    // At second 3 the cw value is still the one before the change at second 4, so 200 applies no
    // earlier than its own second.
    EXPECT_EQ(seconds[2].cw, 9);
}

TEST(DevsimReports, BadScenariosAreRejectedWithAReason)
{
    // Each entry breaks one rule: the top-level type, the time format, the latitude range, the
    // class, the MMSI width, a comma in a name, an empty alarm window, the lamp name, the type or
    // range of readings, the text cycle, the PIN length, the jamming level or the cw_jamming
    // range.
    const char *bad[] = {
        R"([])",
        R"({"start_utc": "yesterday"})",
        R"({"gnss": {"lat": 95}})",
        R"({"vessels": [{"mmsi": 1, "class": "C"}]})",
        R"({"vessels": [{"mmsi": 1000000000}]})",
        R"({"vessels": [{"mmsi": 1, "name": "A,B"}]})",
        R"({"alarms": [{"id": "1", "text": "x", "from": 5, "to": 5}]})",
        R"({"alarms": [{"id": "1", "text": "x", "lamp": "purple"}]})",
        R"({"alarms": [{"id": "1", "text": "x", "readings": 5}]})",
        R"({"alarms": [{"id": "1", "text": "x", "readings": {"pwr_rev": 70000}}]})",
        R"({"texts": [{"id": "1", "text": "x", "from": 1, "to": 20, "cycle": 10}]})",
        R"({"factory_pin": "12"})",
        R"({"gnss": {"changes": [{"at": 3, "jamming": "loud"}]}})",
        R"({"gnss": {"changes": [{"at": 3, "cw_jamming": 300}]}})",
    };
    for (const char *b : bad)
        EXPECT_THROW(ParseScenario(nlohmann::json::parse(b)), std::runtime_error) << b;
    Device dev(1);
    // Device settings loaded from JSON are checked too: a 2-digit MMSI and an unknown key are each
    // rejected with a runtime_error.
    EXPECT_THROW(dev.Config().LoadJson(nlohmann::json::parse(R"({"MMSI": "12"})"), true), std::runtime_error);
    EXPECT_THROW(dev.Config().LoadJson(nlohmann::json::parse(R"({"HOOK": 1})"), true), std::runtime_error);
}
