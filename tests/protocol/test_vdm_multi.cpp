// Assembly of multi-sentence !AIVDM messages in the shared table.
#include "AisPayloadBuilder.h"
#include "uMR_NMEA_Multi.h"

#include <gtest/gtest.h>

#include <barrier>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace {

QString part(int count, int no, const QString &id, const QString &channel, const QString &payload)
{
    return AisSentence(QStringLiteral("AIVDM,%1,%2,%3,%4,%5,0").arg(count).arg(no).arg(id, channel, payload));
}

// Numeric identifiers, including ones outside the table such as 10 and -1.
QString part(int count, int no, int id, const QString &channel, const QString &payload)
{
    return part(count, no, QString::number(id), channel, payload);
}

struct Offer {
    bool complete;
    QString payload;
};

// Each call uses a new evaluator, so all that carries over from one part to the next is in the
// shared table NMEA_VDx_MultiList. The payload is read even when the part did not complete a
// message.
Offer offer(const QString &line)
{
    TNMEA2_MultiEval eval;
    const bool complete = eval.VDM_MultiSentence(line);
    return {complete, eval.VDx_Payload()};
}

class VdmMulti : public ::testing::Test {
protected:
    // The table lives for the whole program; every test starts from empty slots.
    void SetUp() override
    {
        // Only used, count and channel are reset here; stored payload texts are left as they are.
        TNMEA2_VDX_MultiList &list = NMEA_VDx_MultiList();
        for (int i = 0; i < TNMEA2_VDX_MultiList::SlotCount; ++i) {
            list.SetUsed(i, 0);
            list.SetNumberOfSentences(i, 0);
            list.SetChannel(i, QString());
        }
    }
};

} // namespace

// Part 2 arrives before part 1, yet the message completes on the last part with the texts joined
// in part-number order. After delivery the slot's Used is back to 0.
TEST_F(VdmMulti, PartsInAnyOrderCompleteOnce)
{
    EXPECT_FALSE(offer(part(2, 2, 3, "A", "BBB")).complete);
    const Offer done = offer(part(2, 1, 3, "A", "AAA"));
    EXPECT_TRUE(done.complete);
    EXPECT_EQ(done.payload, "AAABBB");
    EXPECT_EQ(NMEA_VDx_MultiList().Used(3), 0);

    EXPECT_FALSE(offer(part(3, 1, 7, "B", "111")).complete);
    EXPECT_FALSE(offer(part(3, 3, 7, "B", "333")).complete);
    const Offer three = offer(part(3, 2, 7, "B", "222"));
    EXPECT_TRUE(three.complete);
    EXPECT_EQ(three.payload, "111222333");
}

TEST_F(VdmMulti, ChannelOrCountChangeStartsANewMessage)
{
    // Identifier 3 again, but on channel B: the A part "OLD" is dropped and only NEW1 and NEW2 are
    // joined.
    EXPECT_FALSE(offer(part(2, 1, 3, "A", "OLD")).complete);
    EXPECT_FALSE(offer(part(2, 1, 3, "B", "NEW1")).complete);
    const Offer b = offer(part(2, 2, 3, "B", "NEW2"));
    EXPECT_TRUE(b.complete);
    EXPECT_EQ(b.payload, "NEW1NEW2");

    EXPECT_FALSE(offer(part(3, 1, 4, "A", "X1")).complete);
    EXPECT_FALSE(offer(part(2, 2, 4, "A", "Y2")).complete); // other count: mask restarts
    // The value is 2 with only part 2 held, while part 1 alone gives 1 in the stale-part test,
    // which fits one bit per held part.
    EXPECT_EQ(NMEA_VDx_MultiList().Used(4), 2);
}

// Nothing expires: a stale part 1 completes a later message whose part 2 comes first.
TEST_F(VdmMulti, StalePartIsJoinedWithTheNextMessage)
{
    EXPECT_FALSE(offer(part(2, 1, 5, "A", "STALE")).complete);
    const Offer mixed = offer(part(2, 2, 5, "A", "NEW2"));
    EXPECT_TRUE(mixed.complete);
    EXPECT_EQ(mixed.payload, "STALENEW2");
    // NEW1 now starts a new message in slot 5, so only part 1 is held.
    EXPECT_FALSE(offer(part(2, 1, 5, "A", "NEW1")).complete);
    EXPECT_EQ(NMEA_VDx_MultiList().Used(5), 1);
}

TEST_F(VdmMulti, CountAboveThreeClearsTheSlot)
{
    EXPECT_FALSE(offer(part(3, 1, 2, "A", "P1")).complete);
    // The count changes from 3 to 4, which is above three, so the held P1 is dropped as well.
    EXPECT_FALSE(offer(part(4, 2, 2, "A", "P2")).complete);
    EXPECT_EQ(NMEA_VDx_MultiList().Used(2), 0);
    // A count of 1 is stored but never completes.
    EXPECT_FALSE(offer(part(1, 1, 2, "A", "P")).complete);
}

TEST_F(VdmMulti, LinesThatCannotNameASlotAndPartChangeNothing)
{
    // Slot 6 holds part 1 of 2. Every line below must fail without touching it, which is checked
    // after the loop.
    EXPECT_FALSE(offer(part(2, 1, 6, "A", "KEEP")).complete);
    const QString good = part(2, 2, 6, "A", "X");
    const QString lines[] = {
        QString(good).replace(good.size() - 2, 2, "00"), // bad checksum
        QString(good).replace("!AIVDM", "!AIVDO"),       // not a VDM
        part(2, 2, 10, "A", "X"),
        part(2, 2, -1, "A", "X"), // identifier outside 0..9
        part(2, 2, "", "A", "X"),
        part(2, 2, "x", "A", "X"), // no identifier
        part(2, 0, 6, "A", "X"),
        part(2, 4, 6, "A", "X"), // part outside 1..3
        part(3, -1, 6, "A", "X"),
        part(2, 3, 6, "A", "X"),
        part(1, 2, 6, "A", "X"), // part above the count
        AisSentence("AIVDM,x,2,6,A,X,0"),
        AisSentence("AIVDM,2,y,6,A,X,0"),
        AisSentence("AIVDM,2,2,6,A"),               // no payload field
        AisSentence("AIVDM,2,2,99999999999,A,X,0"), // identifier overflows
        "",
        "!",
        "garbage",
    };
    // The streamed line names the failing input in the test output.
    for (const QString &line : lines)
        EXPECT_FALSE(offer(line).complete) << line.toStdString();
    TNMEA2_VDX_MultiList &list = NMEA_VDx_MultiList();
    EXPECT_EQ(list.Used(6), 1);
    EXPECT_EQ(list.Payload(6, 0), "KEEP");
    // The untouched good line still completes the kept message, which shows none of the rejects
    // disturbed the slot.
    const Offer done = offer(good);
    EXPECT_TRUE(done.complete);
    EXPECT_EQ(done.payload, "KEEPX");
}

TEST_F(VdmMulti, AccessorsIgnoreIndicesOutsideTheTable)
{
    TNMEA2_VDX_MultiList &list = NMEA_VDx_MultiList();
    // For -1 and indices at or past the table, the setters have no visible effect and the getters
    // return -1 or an empty string.
    for (int index : {-1, 10, 1000}) {
        list.SetUsed(index, 7);
        list.SetNumberOfSentences(index, 3);
        list.SetChannel(index, "A");
        list.SetPayload(index, 0, "P");
        EXPECT_EQ(list.Used(index), -1);
        EXPECT_EQ(list.NumberOfSentences(index), -1);
        EXPECT_EQ(list.SentenceNo(index), -1);
        EXPECT_EQ(list.Channel(index), "");
        EXPECT_EQ(list.Payload(index, 0), "");
    }
    // Part indices 3 and -1 fall outside the three parts a slot holds, even for the valid slot 0.
    list.SetPayload(0, 3, "P");
    list.SetPayload(0, -1, "P");
    EXPECT_EQ(list.Payload(0, 3), "");
    EXPECT_EQ(list.Payload(0, -1), "");
}

// Eight handler threads offer the parts of interleaved messages; each message is complete
// exactly once, with its own parts in order, whichever thread brings the last part.
TEST_F(VdmMulti, ConcurrentHandlersDeliverEveryMessageOnce)
{
    constexpr int kThreads = 8, kRounds = 150, kSlots = TNMEA2_VDX_MultiList::SlotCount;
    // Round r: every slot carries one message of 2 or 3 parts; parts are dealt to threads.
    std::vector<std::vector<std::vector<QString>>> work(kRounds, std::vector<std::vector<QString>>(kThreads));
    std::map<QString, int> expected;
    std::mt19937 rng(1234);
    for (int r = 0; r < kRounds; ++r) {
        for (int id = 0; id < kSlots; ++id) {
            // Counts alternate with the parity of r + id: for round 0, slot 0 gets 2 parts and
            // slot 1 gets 3.
            const int count = 2 + (r + id) % 2;
            // The channel flips every round, so a slot's message in one round differs in channel
            // from the one in the round before.
            const QString channel = (r % 2) ? "A" : "B";
            QString joined;
            for (int k = 1; k <= count; ++k) {
                // Each text, such as "r3s5p2", is unique, so every joined message is a distinct
                // key in expected.
                const QString payload = QStringLiteral("r%1s%2p%3").arg(r).arg(id).arg(k);
                joined += payload;
                // Each part goes to a random thread. The fixed seed makes the deal the same on
                // every run.
                work[r][rng() % kThreads].push_back(part(count, k, id, channel, payload));
            }
            expected[joined] = 0;
        }
        // Shuffling a thread's list sends a message's parts out of order.
        for (auto &lines : work[r])
            std::shuffle(lines.begin(), lines.end(), rng);
    }

    std::mutex deliveredLock;
    std::map<QString, int> delivered;
    std::barrier roundEnd(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r) {
                for (const QString &line : work[r][t]) {
                    // Up to eight threads call offer at once against the one shared table.
                    const Offer o = offer(line);
                    if (o.complete) {
                        const std::lock_guard lock(deliveredLock);
                        ++delivered[o.payload];
                    }
                }
                roundEnd.arrive_and_wait(); // a slot's next message starts after this one
            }
        });
    }
    for (std::thread &t : threads)
        t.join();

    // Setting every expected count to 1 makes map equality demand that each message is delivered
    // exactly once. It also demands that no other, wrongly joined text was delivered.
    for (auto &[payload, count] : expected)
        count = 1;
    EXPECT_EQ(delivered, expected);
}
