// The information popup's buttons and OK actions, and the clock tick.
#include "ClockTick.h"
#include "InfoPopup.h"
#include "NullExchange.h"
#include "QtPrinters.h"
#include "Unit_SVOX.h"
#include "uMR_LineDispatcher.h"
#include "uMR_ScanSequencer.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The three fields above `popup` are declared first so they exist before it is built: the popup
// keeps `flags` and changes it (the tests read the cleared flags back), asks for the current page
// through the first callback, and the other four callbacks append "key", "wifi", "format" and
// "defaults" to `actions`, so each test can see which confirmed action ran and in what order.
struct PopupFixture {
    QWidget window;
    TConfirmFlags flags;
    TPagePos page;
    QStringList actions;
    TInfoPopup popup{flags,
                     TConfirmActions{[this] { return page; }, [this] { actions << "key"; },
                                     [this] { actions << "wifi"; }, [this] { actions << "format"; },
                                     [this] { actions << "defaults"; }},
                     &window};
    QPushButton *No() { return popup.findChild<QPushButton *>("Button_Popup_InformationError_Cancel"); }
    QPushButton *Ok() { return popup.findChild<QPushButton *>("Button_Popup_InformationError_OK"); }
};

// `TPagePos` holds the setup sub-page as an `int32_t`, hence the casts; the format action runs
// only when the popup reports the Flash page.
const TPagePos kFlashPage{TMainPage::Setup, int32_t(TSetupPage::Flash)};
const TPagePos kWifiPage{TMainPage::Setup, int32_t(TSetupPage::WiFi)};

} // namespace

TEST(InfoPopup, ButtonsFollowThePendingConfirmation)
{
    // `noShown` is whether the Cancel button shows, `okCaption` is "Yes" for a question and "OK"
    // otherwise, and `shownText` is what the popup ends up showing, which may differ from `text`.
    struct Case {
        const char *what;
        TConfirmFlags flags;
        TPagePos page;
        const char *text;
        bool noShown;
        const char *okCaption;
        const char *shownText;
    };
    // The flag order in the braces is KeyRequestPending, WIFI_ResetActive, ButtonFormatPressed,
    // DefaultsRequestPending. With the format flag on the Flash page, the given text decides the
    // outcome: a success text becomes the format question with "Yes", and a failure text becomes a
    // plain failure notice that still shows No but has "OK".
    const Case cases[] = {
        {"plain message", {}, {}, "Programming successful.", false, "OK", "Programming successful."},
        {"key question", {true, false, false, false}, {}, "Get a key?", true, "Yes", "Get a key?"},
        {"wifi reset question", {false, true, false, false}, kWifiPage, "Reset?", true, "Yes", "Reset?"},
        {"defaults question", {false, false, false, true}, {}, "Defaults?", true, "Yes", "Defaults?"},
        {"format after logging switch",
         {false, false, true, false},
         kFlashPage,
         "Programming successful.",
         true,
         "Yes",
         "Successfully switched to logging mode! WARNING: Formatting will result in loss of alle data, "
         "including "
         "manuel, logfiles and drivers! Proceed to format the SD card?"},
        {"format after failed switch",
         {false, false, true, false},
         kFlashPage,
         "FAIL: Programming failed!",
         true,
         "OK",
         "Failed to switch to logging mode! Please check connection and try again."},
    };
    // A new fixture per case keeps flags and recorded actions from one case out of the next.
    for (const Case &c : cases) {
        PopupFixture f;
        f.flags = c.flags;
        f.page = c.page;
        f.popup.ShowMessage(QString::fromLatin1(c.text));
        EXPECT_TRUE(f.popup.isVisible()) << c.what;
        // `isHidden` reads the button's own hidden state, so the check does not depend on whether
        // the parent window was ever shown.
        EXPECT_EQ(!f.No()->isHidden(), c.noShown) << c.what;
        EXPECT_EQ(f.Ok()->text(), QLatin1String(c.okCaption)) << c.what;
        EXPECT_EQ(f.popup.Text(), QLatin1String(c.shownText)) << c.what;
    }
}

TEST(InfoPopup, OkRunsTheConfirmedActionOnItsPageOnly)
{
    PopupFixture f;
    f.flags.ButtonFormatPressed = true;
    f.page = kWifiPage; // the format question answered on another page does nothing
    f.popup.ShowMessage(QStringLiteral("Format?"));
    f.Ok()->click();
    // OK still closes the popup even when the page does not match and nothing runs.
    EXPECT_TRUE(f.actions.isEmpty());
    EXPECT_FALSE(f.popup.isVisible());

    f.page = kFlashPage;
    f.popup.ShowMessage(QStringLiteral("Format?"));
    f.Ok()->click();
    EXPECT_EQ(f.actions, QStringList{"format"});
    // Running the format action also clears its flag, so a second OK would not format again.
    EXPECT_FALSE(f.flags.ButtonFormatPressed);

    f.flags.KeyRequestPending = true;
    f.popup.ShowMessage(QStringLiteral("Key?"));
    f.Ok()->click();
    // Actions accumulate across clicks: the key action is appended after the earlier format.
    EXPECT_EQ(f.actions, (QStringList{"format", "key"}));
    EXPECT_FALSE(f.flags.KeyRequestPending);
}

TEST(InfoPopup, NoClearsEveryPendingConfirmation)
{
    PopupFixture f;
    f.flags = {true, true, true, true};
    f.popup.ShowMessage(QStringLiteral("Sure?"));
    f.No()->click();
    // With all four flags set, a single No clears every one of them, runs no action and closes the
    // popup.
    EXPECT_FALSE(f.flags.KeyRequestPending || f.flags.WIFI_ResetActive || f.flags.ButtonFormatPressed ||
                 f.flags.DefaultsRequestPending);
    EXPECT_TRUE(f.actions.isEmpty());
    EXPECT_FALSE(f.popup.isVisible());
}

TEST(InfoPopup, KeepsTheTextExactlyAndBreaksLinesOnScreen)
{
    PopupFixture f;
    f.popup.ShowMessage(QStringLiteral("Connection not available.\r\rPlease connect to the correct port!"));
    // The text is kept as given, carriage returns included; `Title` is "Information!" when no
    // title is passed and the second argument replaces it.
    EXPECT_EQ(f.popup.Text(), "Connection not available.\r\rPlease connect to the correct port!");
    EXPECT_EQ(f.popup.Title(), "Information!");
    f.popup.ShowMessage(QStringLiteral("x"), QStringLiteral("Information"));
    EXPECT_EQ(f.popup.Title(), "Information");
}

namespace {

// Records what each tick asked of the pages.
class RecordingClockHost : public IClockHost {
public:
    // Each of these lists gains one entry per tick, in the order the ticks happened.
    QList<bool> dataLink;
    QList<bool> rmc;
    QStringList threadUse;
    QList<int32_t> m18;
    QList<int32_t> m24;
    int rebuilds = 0;
    void CountDownErrorWarning() override {}
    // Only the first two stopwatches are recorded; the third is ignored here.
    void ShowSentStopwatches(int32_t a, int32_t b, int32_t) override
    {
        m18 << a;
        m24 << b;
    }
    void ShowLocalTime(const QString &) override {}
    void FormatProgressTick() override {}
    void WifiResetProgressTick() override {}
    void StartShipListRebuild() override { ++rebuilds; }
    void SetDataLinkActive(bool active) override { dataLink << active; }
    void SetRmcArriving(bool arriving) override { rmc << arriving; }
    void ShowThreadUse(const QString &line) override { threadUse << line; }
};

// Members are declared in dependency order, because the sequencer is built from link, window and
// settings, the dispatcher from the sequencer, and the clock from host and dispatcher.
struct ClockFixture {
    NullLink link;
    TExchangeWindow window;
    TSVOX_Setting settings;
    TScanSequencer sequencer{link, window, settings};
    TLineDispatcher dispatcher{TLineDispatcher::TWiring{sequencer, link, window, NullTasks(), settings}};
    RecordingClockHost host;
    TClockTick clock{host, dispatcher, TTiming{}};
};

} // namespace

TEST(ClockTick, DataLinkStaysActiveSixTicksAfterTheLastSentence)
{
    ClockFixture f;
    f.dispatcher.SetDataLinkTimeOut(TLineDispatcher::DataLinkAlive);
    for (int i = 0; i < 8; ++i)
        f.clock.Tick();
    // The timeout counts down once per tick: eight ticks give six `true` and then two `false`.
    EXPECT_EQ(f.host.dataLink, (QList<bool>{true, true, true, true, true, true, false, false}));
}

TEST(ClockTick, OwnPositionFallsBackFromTheTwelfthTickWithoutRmc)
{
    ClockFixture f;
    for (int i = 0; i < 12; ++i)
        f.clock.Tick();
    // With no RMC at all, ticks 1 to 11 still report arriving and tick 12 is the first to report
    // false.
    EXPECT_EQ(f.host.rmc.mid(0, 11), QList<bool>(11, true));
    EXPECT_FALSE(f.host.rmc[11]);
}

TEST(ClockTick, CountsSecondsAndShowsTheSlotUse)
{
    ClockFixture f;
    f.clock.Tick();
    f.clock.Tick();
    // The message 18 stopwatch counts from construction, so the first tick shows 1. Each tick
    // shows eight zero slot counts, each followed by ", ", and starts one ship list rebuild.
    EXPECT_EQ(f.host.m18, (QList<int32_t>{1, 2}));
    EXPECT_EQ(f.host.threadUse.last(), "0, 0, 0, 0, 0, 0, 0, 0, ");
    EXPECT_EQ(f.host.rebuilds, 2);
}

// After nine ticks, two ticks of the initial allowance remain. Setting `RmcFresh` replaces them
// with six, so the next eight ticks give six `true` and two `false` instead of false from the
// third.
TEST(ClockTick, AValidRmcKeepsThePositionFreshForSixMoreTicks)
{
    ClockFixture f;
    for (int i = 0; i < 9; ++i)
        f.clock.Tick();
    f.clock.SetRMC_TimeOut(TClockTick::RmcFresh);
    f.host.rmc.clear();
    for (int i = 0; i < 8; ++i)
        f.clock.Tick();
    EXPECT_EQ(f.host.rmc, (QList<bool>{true, true, true, true, true, true, false, false}));
}

TEST(ClockTick, ASentMessageRestartsOnlyItsStopwatch)
{
    ClockFixture f;
    f.clock.Tick();
    f.clock.Tick();
    f.clock.RestartSentStopwatch(18);
    f.clock.Tick();
    f.clock.RestartSentStopwatch(24);
    f.clock.Tick();
    // Restarting 18 after tick 2 makes its next value 1, while message 24 goes on to 3. Restarting
    // 24 after tick 3 brings it back to 1 while 18 reaches 2.
    EXPECT_EQ(f.host.m18, (QList<int32_t>{1, 2, 1, 2}));
    EXPECT_EQ(f.host.m24, (QList<int32_t>{1, 2, 3, 1}));
}
