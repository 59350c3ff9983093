// The simulated device against the tool's own framing, classifier and item codecs: whatever the
// tool sends must be understood, and whatever the device answers must decode.
#include "Device.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Items.h"
#include "uMR_NMEA_Routing.h"
#include "uMR_NMEA_Status.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

using namespace devsim;

namespace {

// Sends one body framed by the tool and returns the device's replies.
QStringList Ask(Device &dev, const QString &body)
{
    // Only the replies of the outcome are kept; its notes are checked in the last test.
    return dev.Handle(NMEA_BuildSentence(body)).replies;
}

// The single reply to a query, classified by the tool; fails the test otherwise.
QStringList Fields(Device &dev, const QString &query, TNMEA_Typ expected)
{
    // Any reply count but one leaves the list empty, so the caller decodes no fields rather than
    // one of several replies.
    const QStringList replies = Ask(dev, query);
    QStringList fields;
    EXPECT_EQ(replies.size(), 1) << qPrintable(query);
    if (replies.size() == 1) {
        // NMEA_Classify fills the fields while classifying, and those fields are what this helper
        // returns.
        EXPECT_EQ(NMEA_Classify(replies[0], fields), expected) << qPrintable(replies[0]);
    }
    return fields;
}

} // namespace

TEST(DevsimDialogue, EveryQueryIsAnsweredWithTheReplyTheToolClassifies)
{
    // Standard items are asked with AIAIQ and the rest with PMRV,GET. The SAIS query keeps a
    // trailing empty field, and SM is answered with the nmSIL type.
    const struct {
        const char *query;
        TNMEA_Typ type;
    } cases[] = {
        {"AIAIQ,SSD", TNMEA_Typ::nmSSD},
        {"AIAIQ,VSD", TNMEA_Typ::nmVSD},
        {"PMRV,GET,MMSI", TNMEA_Typ::nmMMSI},
        {"AIAIQ,VER", TNMEA_Typ::nmVER},
        {"PMRV,GET,GPSCONF", TNMEA_Typ::nmGPSCONF},
        {"PMRV,GET,CPA", TNMEA_Typ::nmCPA},
        {"PMRV,GET,PRODDATE", TNMEA_Typ::nmPRODDATE},
        {"PMRV,GET,ANCHOR", TNMEA_Typ::nmANCHOR},
        {"PMRV,GET,NMEA1", TNMEA_Typ::nmNMEA1},
        {"PMRV,GET,NMEA2", TNMEA_Typ::nmNMEA2},
        {"PMRV,GET,MUX", TNMEA_Typ::nmMUX},
        {"PMRV,GET,USB", TNMEA_Typ::nmUSB},
        {"PMRV,GET,WIFI_CONF", TNMEA_Typ::nmWIFI_CONF},
        {"PMRV,GET,AIS_CONF", TNMEA_Typ::nmAIS_CONF},
        {"PMRV,GET,ALM", TNMEA_Typ::nmALM},
        {"PMRV,GET,VSWR", TNMEA_Typ::nmVSWR},
        {"PMRV,GET,NDFILT", TNMEA_Typ::nmNDFILT},
        {"PMRV,GET,SD", TNMEA_Typ::nmSD},
        {"PMRV,GET,LOG", TNMEA_Typ::nmLOG},
        {"PMRV,GET,LED", TNMEA_Typ::nmLED},
        {"PMRV,GET,SM", TNMEA_Typ::nmSIL},
        {"PMRV,GET,SAIS,", TNMEA_Typ::nmSAIS},
        {"PMRV,GET,KEY", TNMEA_Typ::nmKEY},
        {"PMRV,GET,ADC", TNMEA_Typ::nmADC},
        {"PMRV,GET,UBX_MON_HW", TNMEA_Typ::nmUBX_MON_HW},
    };
    // One device answers every query in turn; nothing in this test changes its settings.
    Device dev(1);
    for (const auto &c : cases)
        Fields(dev, QString::fromLatin1(c.query), c.type);

    // The replies whose decoders can raise decode cleanly.
    TNMEA_PRODDATE date;
    EXPECT_NO_THROW(
        NMEA_DecodePRODDATE(Fields(dev, QStringLiteral("PMRV,GET,PRODDATE"), TNMEA_Typ::nmPRODDATE), date));
    // The default production date must parse into a valid date-time.
    EXPECT_TRUE(date.DateTimeType.isValid());
    TNMEA_VER ver;
    EXPECT_NO_THROW(NMEA_DecodeVER(Fields(dev, QStringLiteral("AIAIQ,VER"), TNMEA_Typ::nmVER), ver));
    EXPECT_EQ(ver.VendorID, QStringLiteral("MRV"));
    EXPECT_EQ(ver.HWver, QStringLiteral("1.3"));
    TNMEA_UBX_MON_HW hw;
    EXPECT_NO_THROW(
        NMEA_DecodeMONHW(Fields(dev, QStringLiteral("PMRV,GET,UBX_MON_HW"), TNMEA_Typ::nmUBX_MON_HW), hw));
    EXPECT_EQ(hw.AntennaStatus, TNMEA_UBX_ANT_STATUS::gpsAntOK);
    TNMEA_ADC adc;
    NMEA_DecodeADC(Fields(dev, QStringLiteral("PMRV,GET,ADC"), TNMEA_Typ::nmADC), adc);
    EXPECT_EQ(adc.sIdleVolt, QStringLiteral("12 V")); // 78 counts of 0.16 V
    EXPECT_EQ(adc.Temperature, 31);
    QString key;
    NMEA_DecodeKEY(Fields(dev, QStringLiteral("PMRV,GET,KEY"), TNMEA_Typ::nmKEY), key);
    EXPECT_EQ(key.size(), 16);
}

// Every item the tool asks for has its row in the simulator: the query is answered with the
// reply type that answers the item, and the reply has the fields its decoder needs.
TEST(DevsimDialogue, EveryItemTheToolAsksForIsAnswered)
{
    Device dev(1);
    // Walks every reply type by its number; types that NMEA_ReplyItem maps to no item are skipped.
    for (int t = 0; t < NMEA_TYP_COUNT; ++t) {
        const auto typ = static_cast<TNMEA_Typ>(t);
        const std::optional<TScanReq> item = NMEA_ReplyItem(typ);
        if (!item)
            continue;
        // The query the tool would send for that item. The device must answer it with exactly this
        // reply type, holding the fields NMEA_DecodeReply needs.
        const QString query = NMEA_QueryBody(*item);
        SCOPED_TRACE(query.toStdString());
        const QStringList fields = Fields(dev, query, typ);
        EXPECT_NO_THROW(NMEA_DecodeReply(typ, fields));
    }
}

TEST(DevsimDialogue, ValuesSetWithTheToolsEncodersComeBackInItsDecoders)
{
    Device dev(1);
    // Each case sets one item on the shared device with the tool's encoder, then reads it back
    // through the tool's decoder. Sets bring no reply, so the following query's answer is the only
    // line read.
    const std::function<void()> cases[] = {
        [&] {
            // Call sign, name and the four antenna dimensions; the decoded record must equal the
            // whole set.
            const TNMEA_SSD set{
                QStringLiteral("DK2X"),
                QStringLiteral("SEA OTTER"),
                {QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")}};
            Ask(dev, NMEA_EncodeSSD(set));
            TNMEA_SSD got;
            NMEA_DecodeSSD(Fields(dev, QStringLiteral("AIAIQ,SSD"), TNMEA_Typ::nmSSD), got);
            EXPECT_EQ(got, set);
        },
        [&] {
            Ask(dev, NMEA_EncodeVSD(52));
            EXPECT_EQ(NMEA_DecodeVSD(Fields(dev, QStringLiteral("AIAIQ,VSD"), TNMEA_Typ::nmVSD)), 52);
        },
        [&] { // leading zeros travel as text
            Ask(dev, NMEA_EncodeMMSI({0, QStringLiteral("000000000")}));
            TNMEA_MMSI got;
            NMEA_DecodeMMSI(Fields(dev, QStringLiteral("PMRV,GET,MMSI"), TNMEA_Typ::nmMMSI), got);
            EXPECT_EQ(got.sMMSI, QStringLiteral("000000000"));
        },
        [&] { // the hardware flag is the device's own and survives the set
            // Writes the device's CPA item directly, with 1 in its last field. The encoder below
            // sends false for the last flag, yet true must come back.
            dev.Config().Assign(QStringLiteral("CPA"), {QStringLiteral("1"), QStringLiteral("1"),
                                                        QStringLiteral("0"), QStringLiteral("1")});
            Ask(dev, NMEA_EncodeCPA({15, 120, true, false}));
            TNMEA_CPA got;
            NMEA_DecodeCPA(Fields(dev, QStringLiteral("PMRV,GET,CPA"), TNMEA_Typ::nmCPA), got);
            EXPECT_EQ(got, (TNMEA_CPA{15, 120, true, true}));
        },
        [&] {
            Ask(dev, NMEA_EncodeANCHOR({75, true, false}));
            TNMEA_ANCHOR got;
            NMEA_DecodeANCHOR(Fields(dev, QStringLiteral("PMRV,GET,ANCHOR"), TNMEA_Typ::nmANCHOR), got);
            EXPECT_EQ(got, (TNMEA_ANCHOR{75, true, false}));
        },
        [&] {
            using S = TNMEA_GPS_SENTENCE;
            // Source 0, then one sentence set per output, using the all, RMC/GLL/GGS and none
            // sets.
            const TNMEA_GPS_OUTPUT set{0,
                                       S::gpsOUT_ALL,
                                       S::gpsOUT_RMC_GLL_GGS,
                                       S::gpsOUT_RMC_GLL_GGS,
                                       S::gpsOUT_ALL,
                                       S::gpsOUT_ALL,
                                       S::gpsOUT_NONE,
                                       S::gpsOUT_RMC_GLL_GGS};
            Ask(dev, NMEA_EncodeGPSCONF(set));
            TNMEA_GPS_OUTPUT got;
            NMEA_DecodeGPSCONF(Fields(dev, QStringLiteral("PMRV,GET,GPSCONF"), TNMEA_Typ::nmGPSCONF), got);
            EXPECT_EQ(got, set);
        },
        [&] {
            // A negative first limit and mixed flags must survive the encode and the decode.
            const TNMEA_DFILT set{-1, 9, false, true};
            Ask(dev, NMEA_EncodeNDFILT(set));
            TNMEA_DFILT got;
            NMEA_DecodeNDFILT(Fields(dev, QStringLiteral("PMRV,GET,NDFILT"), TNMEA_Typ::nmNDFILT), got);
            EXPECT_EQ(got, set);
        },
        [&] {
            // Both states of each switch, so a value stuck on either side fails. Flash storage
            // maps true to SD_MSD and false to SD_LOG.
            for (bool on : {false, true}) {
                Ask(dev, NMEA_EncodeALM(on));
                EXPECT_EQ(NMEA_DecodeALM(Fields(dev, QStringLiteral("PMRV,GET,ALM"), TNMEA_Typ::nmALM)), on);
                Ask(dev, NMEA_EncodeSAIS(on));
                EXPECT_EQ(NMEA_DecodeSAIS(Fields(dev, QStringLiteral("PMRV,GET,SAIS,"), TNMEA_Typ::nmSAIS)),
                          on);
                Ask(dev, NMEA_EncodeLOG(on));
                EXPECT_EQ(NMEA_DecodeLOG(Fields(dev, QStringLiteral("PMRV,GET,LOG"), TNMEA_Typ::nmLOG)), on);
                Ask(dev, NMEA_EncodeSD(on));
                EXPECT_EQ(NMEA_DecodeSD(Fields(dev, QStringLiteral("PMRV,GET,SD"), TNMEA_Typ::nmSD)),
                          on ? TNMEA_SD_STATUS::SD_MSD : TNMEA_SD_STATUS::SD_LOG);
                // Only the middle flag is switched; the last flag is sent false and must come back
                // false.
                Ask(dev, NMEA_EncodeSM({false, on, false}));
                TNMEA_SILENT sm;
                NMEA_DecodeSM(Fields(dev, QStringLiteral("PMRV,GET,SM"), TNMEA_Typ::nmSIL), sm);
                EXPECT_EQ(sm.SWenabled, on);
                EXPECT_FALSE(sm.HWenabled);
            }
        },
    };
    for (const auto &c : cases)
        c();

    // The routing items share one record and one round trip.
    struct OutputCase {
        QString (*encode)(const TNMEA_OUTPUT &);
        void (*decode)(const QStringList &, TNMEA_OUTPUT &);
        const char *query;
        TNMEA_Typ typ;
        TNMEA_OUTPUT set;
    };
    // Builds a record from its defaults, sets the baud rate when one is given and turns on each
    // flag named by member pointer. The USB and AIS cases give no baud rate and keep the default.
    const auto output = [](std::optional<TNMEA_BAUDRATE> baud,
                           std::initializer_list<bool TNMEA_OUTPUT::*> on) {
        TNMEA_OUTPUT o;
        if (baud)
            o.baudRate = *baud;
        for (bool TNMEA_OUTPUT::*flag : on)
            o.*flag = true;
        return o;
    };
    // Each case turns on different outputs, so a decoder reading the wrong position yields a
    // record that differs from the one set.
    const OutputCase outputs[] = {
        {NMEA_EncodeNMEA1, NMEA_DecodeNMEA1, "PMRV,GET,NMEA1", TNMEA_Typ::nmNMEA1,
         output(TNMEA_BAUDRATE::baud115200, {&TNMEA_OUTPUT::toNMEA_2, &TNMEA_OUTPUT::toWIFI})},
        {NMEA_EncodeMUX, NMEA_DecodeMUX, "PMRV,GET,MUX", TNMEA_Typ::nmMUX,
         output(TNMEA_BAUDRATE::baud4800, {&TNMEA_OUTPUT::toUSB, &TNMEA_OUTPUT::toLAN})},
        {NMEA_EncodeUSB, NMEA_DecodeUSB, "PMRV,GET,USB", TNMEA_Typ::nmUSB,
         output(std::nullopt, {&TNMEA_OUTPUT::toNMEA_3, &TNMEA_OUTPUT::toWIFI})},
        {NMEA_EncodeWIFI, NMEA_DecodeWIFI, "PMRV,GET,WIFI_CONF", TNMEA_Typ::nmWIFI_CONF,
         output(TNMEA_BAUDRATE::baud38400, {&TNMEA_OUTPUT::toUSB})},
        {NMEA_EncodeAIS, NMEA_DecodeAIS, "PMRV,GET,AIS_CONF", TNMEA_Typ::nmAIS_CONF,
         output(std::nullopt, {&TNMEA_OUTPUT::toNMEA_1, &TNMEA_OUTPUT::toN2K})},
    };
    for (const OutputCase &c : outputs) {
        Ask(dev, c.encode(c.set));
        TNMEA_OUTPUT got;
        c.decode(Fields(dev, QString::fromLatin1(c.query), c.typ), got);
        EXPECT_EQ(got, c.set) << c.query;
    }
}

TEST(DevsimDialogue, SaveStoresWhatWasSetAndOnlyThen)
{
    Device dev(1);
    const QString mmsi = QStringLiteral("MMSI");
    // The stored copy before the set, to show that the set alone does not reach it.
    const QStringList before = dev.Config().Stored(mmsi);
    EXPECT_TRUE(Ask(dev, QStringLiteral("PMRV,SET,MMSI,244123456")).isEmpty()); // sets are not acknowledged
    EXPECT_EQ(dev.Config().Current(mmsi), QStringList{QStringLiteral("244123456")});
    EXPECT_EQ(dev.Config().Stored(mmsi), before);
    EXPECT_EQ(dev.Config().UnsavedItems(), QStringList{mmsi});

    // SAVE copies the current values into the stored ones and empties the unsaved list.
    Ask(dev, NMEA_EncodeSAVE());
    EXPECT_EQ(dev.Config().Stored(mmsi), QStringList{QStringLiteral("244123456")});
    EXPECT_TRUE(dev.Config().UnsavedItems().isEmpty());

    // The saved state is what a restart (a store file) brings back.
    ConfigStore restarted;
    // A fresh store loaded from the first store's JSON must start with the saved MMSI as its
    // current value.
    restarted.LoadJson(dev.Config().ToJson(true), true);
    EXPECT_EQ(restarted.Current(mmsi), QStringList{QStringLiteral("244123456")});
}

TEST(DevsimDialogue, SetsTheDeviceWouldNotTakeChangeNothing)
{
    // Each body breaks one rule: a field of the wrong length or kind, a value out of range, a
    // missing field, a read-only item, or a factory reset before any key was requested. None may
    // be answered or alter any item.
    const char *bodies[] = {
        "PMRV,SET,MMSI,24412345", // eight digits
        "PMRV,SET,MMSI,24412345X",
        "PMRV,SET,GPSCONF,0,3,2",           // too few fields
        "PMRV,SET,GPSCONF,0,3,2,3,2,4,0,2", // no such sentence set
        "PMRV,SET,ALM,2",
        "PMRV,SET,CPA,-5,10,1",
        "PMRV,SET,NDFILT,70000,1,1",
        "PMRV,SET,SD,DISK",
        "PMRV,SET,VER,X,Y,Z,1,2,3", // read-only
        "PMRV,SET,LED,FF",
        "AISSD,TOOLONGCS,NAME,1,1,1,1,0,AI",
        "AISSD,CS,NAME,1,1,64,1,0,AI", // beam beyond six bits
        "AIVSD,256,,,,,,,,",
        "PMRV,SET,FACTORY,1234", // no key requested yet
        "PMRV,DEBUG,LED,2",
    };
    Device dev(1);
    // The whole configuration as JSON, compared after each body so a partial change to any item is
    // caught.
    const nlohmann::json before = dev.Config().ToJson(false);
    for (const char *b : bodies) {
        EXPECT_TRUE(Ask(dev, QString::fromLatin1(b)).isEmpty()) << b;
        EXPECT_EQ(dev.Config().ToJson(false), before) << b;
    }
    // The rejected debug LED value 2 must not switch the LED report on.
    EXPECT_FALSE(dev.ReportOn(QStringLiteral("LED")));
}

TEST(DevsimDialogue, UnknownItemsAndBrokenLinesGetNoAnswer)
{
    Device dev(1);
    const QString good = NMEA_BuildSentence(QStringLiteral("PMRV,GET,MMSI"));
    QString badSum = good;
    // Flips the last checksum character between 0 and 1, so it always differs from the right one.
    badSum[badSum.size() - 1] = badSum.back() == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    // Each line must get no reply: an unknown item, a standard item asked the proprietary way or
    // the reverse, an echoed reply, a query without an item, a bad or missing checksum, no framing
    // at all, an empty line and an empty sentence.
    const QString lines[] = {
        NMEA_BuildSentence(QStringLiteral("PMRV,GET,HOOK")),
        NMEA_BuildSentence(QStringLiteral("PMRV,GET,SSD")), // standard items only by AIAIQ
        NMEA_BuildSentence(QStringLiteral("AIAIQ,MMSI")),
        NMEA_BuildSentence(QStringLiteral("PMRV,RES,MMSI,211234560")), // an echo of a reply
        NMEA_BuildSentence(QStringLiteral("PMRV,GET")),
        badSum,
        good.left(good.size() - 3), // no checksum at all
        QStringLiteral("PMRV,GET,MMSI"),
        QString(),
        QStringLiteral("$*00"),
    };
    for (const QString &l : lines)
        EXPECT_TRUE(dev.Handle(l).replies.isEmpty()) << qPrintable(l);
    // The good line still gets its one reply, so the silence above does not come from a dead
    // device.
    EXPECT_EQ(dev.Handle(good).replies.size(), 1);
}

TEST(DevsimDialogue, FactoryResetNeedsThePinOfTheLatestKey)
{
    Device dev(7);
    // A saved MMSI and a running debug LED report give the reset a stored value and a report to
    // undo.
    Ask(dev, QStringLiteral("PMRV,SET,MMSI,244123456"));
    Ask(dev, NMEA_EncodeSAVE());
    Ask(dev, QStringLiteral("PMRV,DEBUG,LED,1"));

    QString oldKey, key;
    // Two keys in a row: each request makes a new key with its own PIN, and only the latest one
    // counts.
    NMEA_DecodeKEY(Fields(dev, QStringLiteral("PMRV,GET,KEY"), TNMEA_Typ::nmKEY), oldKey);
    const QString oldPin = dev.PinFor(oldKey);
    NMEA_DecodeKEY(Fields(dev, QStringLiteral("PMRV,GET,KEY"), TNMEA_Typ::nmKEY), key);
    ASSERT_NE(key, oldKey);
    const QString pin = dev.PinFor(key);
    ASSERT_NE(pin, oldPin);

    // The previous key's PIN, a wrong PIN and an empty one each leave the MMSI at the value that
    // was set.
    for (const QString &wrong : {oldPin, QStringLiteral("abcd"), QString()}) {
        Ask(dev, NMEA_EncodeFACTORY({key, wrong}));
        EXPECT_EQ(dev.Config().Field(QStringLiteral("MMSI"), 0), QStringLiteral("244123456"))
            << qPrintable(wrong);
    }
    Ask(dev, NMEA_EncodeFACTORY({key, pin}));
    // After the reset, the stored MMSI equals the item's table defaults.
    EXPECT_EQ(dev.Config().Stored(QStringLiteral("MMSI")), FindItem(QStringLiteral("MMSI"))->defaults);
    EXPECT_FALSE(dev.ReportOn(QStringLiteral("LED")));
    EXPECT_TRUE(dev.Key().isEmpty()); // the key is used up

    // With a fixed PIN, the key asked for next maps to that PIN.
    dev.SetFixedPin(QStringLiteral("4711"));
    NMEA_DecodeKEY(Fields(dev, QStringLiteral("PMRV,GET,KEY"), TNMEA_Typ::nmKEY), key);
    EXPECT_EQ(dev.PinFor(key), QStringLiteral("4711"));
}

TEST(DevsimDialogue, CommandsWithoutStateAreAcceptedAndLogged)
{
    Device dev(1);
    // Commands that only act or report: each gets no reply and exactly one note. The WIFI_CMD
    // length field is checked against the command text, and 05 against the three signs of at+
    // gives a rejection note.
    const struct {
        const char *body;
        const char *note;
    } cases[] = {
        {"PMRV,SET,SD,FORMAT", "flash format started"},
        {"PMRV,SET,WIFI_NMEA,0", "NMEA to the WiFi module off"},
        {"PMRV,SET,WIFI_CMD,03,0,+++", "WiFi module command: +++"},
        {"PMRV,SET,WIFI_CMD,21,1,at+RapWIFI=MyNet,wpa2_aes,secret1",
         "WiFi module command: at+RapWIFI=MyNet,wpa2_aes,secret1"},
        {"PMRV,SET,WIFI_CMD,05,1,at+", "WiFi module command rejected: length 05 for \"at+\""},
        {"PMRV,SET,WIFI_NMEA,1", "NMEA to the WiFi module on"},
    };
    for (const auto &c : cases) {
        const Device::Outcome out = dev.Handle(NMEA_BuildSentence(QString::fromLatin1(c.body)));
        EXPECT_TRUE(out.replies.isEmpty());
        EXPECT_EQ(out.notes, QStringList{QString::fromLatin1(c.note)}) << c.body;
    }
    // Only the one FORMAT is counted, and the last WIFI_NMEA, which turns it on, decides the
    // state.
    EXPECT_EQ(dev.FormatCount(), 1);
    EXPECT_TRUE(dev.WifiNmea());
}
