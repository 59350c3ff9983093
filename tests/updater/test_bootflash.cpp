// The programming run against the fake bootloader: one frame per line, progress every 200
// lines, late answers, lines without answer sent again, and a run that stops names where.
#include "BootFlash.h"
#include "Hid.h"
#include "UpdaterTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace UpdaterTest;

class FlashRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseFakeHid();
        fake_hid_plug("/dev/hidraw5", BootVendor, BootProduct, L"");
        hid = std::make_unique<THid>();
        hid->Open(BootVendor, BootProduct);
    }
    TFlashResult Run(const QStringList &lines)
    {
        published.clear();
        return FlashRun(
            *hid, TestTiming, lines, [this](int n) { published.append(n); }, abort);
    }
    std::unique_ptr<THid> hid;
    QList<int> published;
    std::atomic<bool> abort{false};
};

TEST_F(FlashRunTest, EveryLineBecomesOneFrame)
{
    QStringList lines = HexLines(450);
    lines[7] = QStringLiteral(":0000000"); // an odd last character is dropped, the rest sent
    const TFlashResult result = Run(lines);
    EXPECT_TRUE(result.Fault.isEmpty()) << qPrintable(result.Fault);
    EXPECT_EQ(result.LinesSent, 450);
    EXPECT_EQ(published, QList<int>({0, 200, 400, 450}));
    ASSERT_EQ(fake_hid_frames(0x03), 450);
    EXPECT_EQ(fake_hid_bad_frames(), 0);
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_EQ(ProgramPayload(i), RecordBytes(lines[i].left(1 + (lines[i].size() - 1) / 2 * 2)))
            << "line " << i;
}

TEST_F(FlashRunTest, LinesWithoutAnswerAreSentAgain)
{
    fake_hid_drop_program_answers(2); // the first line is answered on its third send
    const TFlashResult ok = Run(HexLines(5));
    EXPECT_TRUE(ok.Fault.isEmpty());
    EXPECT_EQ(ok.LinesSent, 5);
    EXPECT_EQ(fake_hid_frames(0x03), 7);
    EXPECT_EQ(ProgramPayload(0), ProgramPayload(2));
}

TEST_F(FlashRunTest, LateAnswersAcknowledgeTheirOwnLine)
{
    const QStringList lines = HexLines(10);
    // Every answer later than the usual answer time, well within the limit: nothing is sent
    // twice. Then the answer to the third line comes only after that line was sent again:
    // the answer to the extra send must not pass for the fourth line's answer.
    const struct {
        const char *name;
        std::function<void()> arrange;
        QList<int> sent; // the lines the device received, in order
    } cases[] = {
        {"slow",
         [] { fake_hid_delay_answers(0x03, TestTiming.Interval(UpdateInterval::ProgramAnswer) * 5 / 2); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"later than the limit", [] { fake_hid_answer_late(3); }, {0, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto &c : cases) {
        SetUp();
        c.arrange();
        const TFlashResult result = Run(lines);
        EXPECT_TRUE(result.Fault.isEmpty()) << c.name << ": " << qPrintable(result.Fault);
        EXPECT_EQ(result.LinesSent, 10) << c.name;
        EXPECT_EQ(fake_hid_pending_answers(), 0) << c.name << ": every answer was waited for";
        ASSERT_EQ(fake_hid_frames(0x03), c.sent.size()) << c.name;
        for (int i = 0; i < c.sent.size(); ++i)
            EXPECT_EQ(ProgramPayload(i), RecordBytes(lines[c.sent[i]])) << c.name << ", frame " << i;
    }
}

TEST_F(FlashRunTest, StopsAtTheLineThatFails)
{
    struct Case {
        const char *name;
        std::function<void()> arrange;
        int linesSent;
        int frames;
        QString fault;
    };
    const Case cases[] = {
        {"silent", [] { fake_hid_drop_program_answers(3); }, 0, 3, "the device does not answer"},
        {"unplugged", [] { fake_hid_unplug_at_program(4); }, 3, 4, "the device is not connected any more"},
    };
    for (const Case &c : cases) {
        SetUp();
        c.arrange();
        const TFlashResult result = Run(HexLines(10));
        EXPECT_EQ(result.LinesSent, c.linesSent) << c.name;
        EXPECT_EQ(result.Fault, c.fault) << c.name;
        EXPECT_EQ(fake_hid_frames(0x03), c.frames) << c.name;
        EXPECT_EQ(published.last(), c.linesSent) << c.name;
    }

    SetUp();
    hid->Close(); // the window closed the device: ends the run, does not raise
    const TFlashResult closed = Run(HexLines(3));
    EXPECT_EQ(closed.LinesSent, 0);
    EXPECT_EQ(closed.Fault, "the device is not connected any more");

    SetUp();
    const TFlashResult bad = Run({HexLines(2)[0], ":0G"});
    EXPECT_EQ(bad.LinesSent, 1);
    EXPECT_EQ(bad.Fault, "the line is not an Intel-HEX record");
}

TEST_F(FlashRunTest, AbortEndsTheRunQuietly)
{
    fake_hid_set_silent(0x03, 1);
    abort = true;
    const TFlashResult result = Run(HexLines(3));
    EXPECT_TRUE(result.Aborted);
    EXPECT_TRUE(result.Fault.isEmpty());
    EXPECT_EQ(fake_hid_frames(0x03), 0);
}

} // namespace
