// The Sent Data tab: own-vessel lines decoded by their fields, the boxes they fill, the
// stopwatch texts and the clearing on disconnection.
#include "AisPayloadBuilder.h"
#include "PageSentData.h"
#include "QtPrinters.h"
#include "SentLineTask.h"
#include "uMR_AIS_Codec.h"
#include "uMR_AIS_Terms.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace devsim;

namespace {

// Own-vessel report fed to the message 18 and 27 encoders; its MMSI matches `OwnStatic` so both
// boxes show the same vessel.
PositionReport OwnPosition()
{
    PositionReport p;
    p.Mmsi = 211234560;
    p.Sog = 45;
    p.Accuracy = true;
    p.Lat = 32630000; // 54.3833 degrees
    p.Lon = 6100020;
    p.Cog = 200;
    return p;
}

// `A` to `D` are the dimension fields the Static box shows as "8 m" and "3 m" for A and D.
StaticData OwnStatic()
{
    StaticData s;
    s.Mmsi = 211234560;
    s.Name = QStringLiteral("MARIVO DEMO");
    s.CallSign = QStringLiteral("DSIM7");
    s.VendorId = QStringLiteral("MRV");
    s.ShipType = 37;
    s.A = 8;
    s.B = 4;
    s.C = 2;
    s.D = 3;
    return s;
}

// "!AIVDO,<count>,<number>,<sequence>,<channel>,<payload>,<fill>*hh" around a payload.
QString Vdo(const BitWriter &msg, const QString &head = QStringLiteral("1,1,,B"))
{
    // Because `head` itself holds commas, substituting it for %1 fills the count, number, sequence
    // and channel fields, the payload follows as the next field, and the second `arg` fills %3
    // with the fill bit count.
    return AisSentence(QStringLiteral("AIVDO,%1,%2,%3").arg(head, msg.Payload()).arg(msg.FillBits()));
}

// Label object names follow "Label_SentData_<box>_<field>_Value", so `box` and `field` must match
// the page's names exactly.
QString Text(const TPageSentData &page, const char *box, const char *field)
{
    return page.findChild<QLabel *>(QStringLiteral("Label_SentData_%1_%2_Value").arg(box, field))->text();
}

} // namespace

TEST(Seconds2MinSec, MinutesUnpaddedSecondsInTwoDigits)
{
    // Minutes never wrap into hours: 3600 gives "60:00", and 6001 is 100 minutes and 1 second,
    // giving "100:01".
    const std::pair<int32_t, const char *> cases[] = {{0, "0:00"},     {5, "0:05"},     {59, "0:59"},
                                                      {60, "1:00"},    {75, "1:15"},    {599, "9:59"},
                                                      {3600, "60:00"}, {6001, "100:01"}};
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(Seconds2MinSec(seconds), QString::fromLatin1(text)) << seconds;
}

// The two parts of message 24 get their own ids, 240 for part A and 241 for part B. The channel is
// read as the whole field, so it may be empty or have two characters.
TEST(SentLine, ChannelAndPayloadComeFromTheSentencesFields)
{
    const BitWriter m18 = EncodeMsg18(OwnPosition());
    struct TCase {
        const char *what;
        QString line;
        int32_t msgId;
        const char *chan;
    };
    const TCase cases[] = {
        {"single part on B", Vdo(m18), 18, "B"},
        // Cut at fixed places these two would read a shifted channel and payload.
        {"with a sequence identifier", Vdo(m18, QStringLiteral("1,1,7,A")), 18, "A"},
        {"two-letter channel", Vdo(m18, QStringLiteral("1,1,,2B")), 18, "2B"},
        {"empty channel", Vdo(m18, QStringLiteral("1,1,,")), 18, ""},
        {"message 24 part A", Vdo(EncodeMsg24A(OwnStatic())), 240, "B"},
        {"message 24 part B", Vdo(EncodeMsg24B(OwnStatic()), QStringLiteral("1,1,,A")), 241, "A"},
        {"message 27", Vdo(EncodeMsg27(OwnPosition())), 27, "B"},
    };
    for (const TCase &c : cases) {
        const TSentDecode d = SentLine_Decode(c.line);
        EXPECT_TRUE(d.DataToUI) << c.what;
        EXPECT_EQ(d.MsgID, c.msgId) << c.what;
        EXPECT_EQ(d.Chan, QString::fromLatin1(c.chan)) << c.what;
    }
    // With a sequence identifier present, the message 18 fields still decode to the values
    // `OwnPosition` put in.
    const TSentDecode seq = SentLine_Decode(Vdo(m18, QStringLiteral("1,1,7,A")));
    EXPECT_EQ(seq.Msg18.iMMSI, 211234560);
    EXPECT_EQ(seq.Msg18.iLat, 32630000);
    EXPECT_EQ(seq.Msg18.iCOG, 200);
}

TEST(SentLine, LinesThatCannotBeReadWholeShowNothing)
{
    const BitWriter m18 = EncodeMsg18(OwnPosition());
    // A message in two parts: neither part may be taken for a message of its own, whatever
    // its first characters look like.
    const QStringList twoParts = AisSentences(QStringLiteral("AIVDO"), EncodeMsg5(OwnStatic()), 'A', 3);
    // Both parts are indexed below, so stop here if the encoder did not split message 5 in two.
    ASSERT_EQ(twoParts.size(), 2);
    QString badChecksum = Vdo(m18);
    // Setting the last checksum character to '1' if it was '0' and to '0' otherwise always changes
    // it, so the checksum can no longer match.
    badChecksum[badChecksum.size() - 1] = badChecksum.endsWith(u'0') ? u'1' : u'0';
    struct TCase {
        const char *what;
        QString line;
    };
    const TCase cases[] = {
        {"first part of two", twoParts[0]},
        {"second part of two", twoParts[1]},
        {"a first part that starts like message 18", Vdo(m18, QStringLiteral("2,1,4,B"))},
        {"a second part that starts like message 18", Vdo(m18, QStringLiteral("2,2,4,B"))},
        {"bad checksum", badChecksum},
        {"message 5 in one sentence", Vdo(EncodeMsg5(OwnStatic()))},
        {"received, not sent", AisSentence(QStringLiteral("AIVDM,1,1,,B,%1,0").arg(m18.Payload()))},
        {"no payload field", AisSentence(QStringLiteral("AIVDO,1,1,,B"))},
        {"empty", QString()},
    };
    for (const TCase &c : cases)
        EXPECT_FALSE(SentLine_Decode(c.line).DataToUI) << c.what;
}

TEST(PageSentData, BoxesShowTheirMessagesAndClearToStandby)
{
    TPageSentData page;
    // Counts `StopwatchRestarted`, which carries the message id of the box whose stopwatch
    // restarts.
    QSignalSpy restarted(&page, &TPageSentData::StopwatchRestarted);
    for (const char *box : {"Dynamic", "Static", "LongRange"})
        EXPECT_EQ(Text(page, box, "LastTX"), "Standby") << box;

    // Part B alone fills call sign, vendor, type, dimensions and channel, and leaves the MMSI
    // empty.
    page.ShowSent(SentLine_Decode(Vdo(EncodeMsg24B(OwnStatic()))));
    // The texts as the decoders give them, padded to their field's width.
    EXPECT_EQ(Text(page, "Static", "CallSign").trimmed(), "DSIM7");
    EXPECT_EQ(Text(page, "Static", "VendorID").trimmed(), "MRV");
    EXPECT_EQ(Text(page, "Static", "ShipType"), AIS_ShipTypeText(37));
    EXPECT_EQ(Text(page, "Static", "A"), "8 m");
    EXPECT_EQ(Text(page, "Static", "D"), "3 m");
    EXPECT_EQ(Text(page, "Static", "Channel"), "B");
    EXPECT_EQ(Text(page, "Static", "MMSI"), ""); // part B's MMSI is not shown
    page.ShowStopwatches(4, 4, 4);
    // A box without an MMSI keeps "Standby" whatever its stopwatch says.
    EXPECT_EQ(Text(page, "Static", "LastTX"), "Standby"); // no MMSI yet

    page.ShowSent(SentLine_Decode(Vdo(EncodeMsg24A(OwnStatic()), QStringLiteral("1,1,,A"))));
    page.ShowSent(SentLine_Decode(Vdo(EncodeMsg18(OwnPosition()))));
    EXPECT_EQ(Text(page, "Static", "MMSI"), "211234560");
    EXPECT_EQ(Text(page, "Static", "Name").trimmed(), "MARIVO DEMO");
    // Part A, although it arrived on channel A, keeps the channel that part B set.
    EXPECT_EQ(Text(page, "Static", "Channel"), "B"); // part A leaves the channel alone
    EXPECT_EQ(Text(page, "Dynamic", "MMSI"), "211234560");
    EXPECT_TRUE(Text(page, "Dynamic", "COG").endsWith(" deg T"));
    EXPECT_TRUE(Text(page, "Dynamic", "SOG").endsWith(" knots"));
    EXPECT_EQ(Text(page, "Dynamic", "Channel"), "B");
    // One restart for each of the three lines shown (24B, 24A, 18), and the last one is for
    // message 18.
    EXPECT_EQ(restarted.size(), 3);
    EXPECT_EQ(restarted.last().at(0).toInt(), 18);

    // The values 60 and 59 become "1:00" and "0:59" through `Seconds2MinSec`.
    page.ShowStopwatches(60, 59, 7);
    EXPECT_EQ(Text(page, "Dynamic", "LastTX"), "1:00");
    EXPECT_EQ(Text(page, "Static", "LastTX"), "0:59");
    EXPECT_EQ(Text(page, "LongRange", "LastTX"), "Standby"); // no message 27 yet

    restarted.clear();
    page.ClearSentData();
    for (const char *box : {"Dynamic", "Static", "LongRange"}) {
        EXPECT_EQ(Text(page, box, "LastTX"), "Standby") << box;
        EXPECT_EQ(Text(page, box, "MMSI"), "") << box;
    }
    EXPECT_EQ(Text(page, "Static", "A"), "");
    // Clearing restarts all three stopwatches and empties each MMSI, so later stopwatch values
    // again show "Standby".
    EXPECT_EQ(restarted.size(), 3);
    page.ShowStopwatches(9, 9, 9);
    EXPECT_EQ(Text(page, "Dynamic", "LastTX"), "Standby");
}
