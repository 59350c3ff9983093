// The transmitter, CPA and anchor pages on their own: what a reply does to the switches, when a
// switch's change writes to the device, and the anchor's hardware-switch display.
#include "DeviceStatusBar.h"
#include "FakePageContext.h"
#include "PageAnchor.h"
#include "PageCPA.h"
#include "PageTransmitter.h"
#include "QtPrinters.h"
#include "SetupText.h"
#include "TextShade.h"
#include "Unit_SVOX.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class FakeHost : public TFakePageContext {
public:
    // The saving jobs asked for: item mask and first interval.
    QList<std::pair<uint32_t, int32_t>> saves;
    void StartSave(TReqSet job, int32_t firstInterval) override { saves.append({job.Mask(), firstInterval}); }
};

uint32_t Mask(TScanReq item)
{
    return TReqSet{item}.Mask();
}

class TransmitterPageTest : public ::testing::Test {
protected:
    QCheckBox *Switch(const char *name) { return page.findChild<QCheckBox *>(QString::fromLatin1(name)); }
    FakeHost host;
    TSVOX_Setting settings;
    QRecursiveMutex lock;
    TPageTransmitter page{host, settings, lock};
};

} // namespace

// Outside the first read-out a reply that moves a switch writes the switch's state back at
// once, as an operator's change would; during the read-out it is only shown.
TEST_F(TransmitterPageTest, ReplyThatMovesASwitchWritesItsItem)
{
    const struct {
        const char *name;
        std::function<void(TPageTransmitter &)> reply;
        const char *switchName;
        bool on;
        uint32_t job;
        int32_t interval;
        std::function<bool(const TSVOX_Setting &)> model;
    } cases[] = {
        {"long-range on", [](TPageTransmitter &p) { p.ShowSAIS({.enabled = true}); },
         "Switch_SetupTransmitter_SAIS", true, Mask(TScanReq::REQ_SAIS), 2000,
         [](const TSVOX_Setting &s) { return s.SAIS_en(); }},
        // Silenced by the hardware switch only: the transmitter shows off, and the setting follows.
        {"hardware silence",
         [](TPageTransmitter &p) { p.ShowSilent({.HWenabled = true, .SWenabled = false}); },
         "Switch_SetupTransmitter_Silent", false, Mask(TScanReq::REQ_SIL), 500,
         [](const TSVOX_Setting &s) { return s.RxOnly_SW(); }},
        // The model keeps the opposite sense of the switch.
        {"plotter alarms on", [](TPageTransmitter &p) { p.ShowAlarmOutput({.enabled = true}); },
         "Switch_SetupTransmitter_ALM", true, Mask(TScanReq::REQ_ALM), 500,
         [](const TSVOX_Setting &s) { return !s.ALR_Sentence_en(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The transmitter switch starts off; start it on so the silence moves it.
        host.initialScan = true;
        Switch("Switch_SetupTransmitter_Silent")->setChecked(true);
        host.saves.clear();

        c.reply(page);
        EXPECT_EQ(Switch(c.switchName)->isChecked(), c.on);
        EXPECT_TRUE(host.saves.isEmpty());

        Switch(c.switchName)->setChecked(!c.on);
        host.initialScan = false;
        c.reply(page);
        EXPECT_EQ(Switch(c.switchName)->isChecked(), c.on);
        ASSERT_EQ(host.saves.size(), 1);
        EXPECT_EQ(host.saves[0], std::make_pair(c.job, c.interval));
        EXPECT_TRUE(c.model(settings));

        // The same reply again moves nothing and writes nothing.
        c.reply(page);
        EXPECT_EQ(host.saves.size(), 1);
    }
    EXPECT_EQ(page.findChild<QLabel *>("Label_SetupTransmitter_SAIS")->text(), "active");
    EXPECT_EQ(page.findChild<QLabel *>("Label_SetupTransmitter_ALM")->text(), "yes");
}

// An anchor held on by the hardware switch shows so, with the check mark, and the reply's
// radius is what a switch change would write.
TEST(AnchorPage, HardwareReplyAndTheRadiusItWrites)
{
    FakeHost host;
    TSVOX_Setting settings;
    QRecursiveMutex lock;
    TDeviceStatusBar bar;
    TPageAnchor page(host, settings, lock, bar);
    auto *label = page.findChild<QLabel *>("Label_SetupAnchor_Activate");
    auto *symbol = bar.findChild<QLabel *>("Label_StatusBar_Anchor");
    auto *toggle = page.findChild<QCheckBox *>("Switch_SetupAnchor_Activate");

    // The first read-out: shown, nothing written.
    host.initialScan = true;
    page.ShowAnchor({.Radius = 40, .SWenabled = false, .HWenabled = true});
    EXPECT_EQ(label->text(), "Hardware switch active");
    EXPECT_TRUE(TextInShadeOf(*label, QColor::fromRgba(ColorWarning)));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(symbol->text(), QString(QChar(0x2714)));
    EXPECT_TRUE(TextInShadeOf(*symbol, QColor::fromRgba(ColorGood)));
    EXPECT_TRUE(host.saves.isEmpty());
    EXPECT_TRUE(host.messages.isEmpty());

    // Connected: the device switched the alarm on by setting with another radius. The switch
    // does not move, nothing is written.
    host.initialScan = false;
    page.ShowAnchor({.Radius = 60, .SWenabled = true, .HWenabled = false});
    EXPECT_EQ(label->text(), "active");
    EXPECT_TRUE(host.saves.isEmpty());

    // Switched off at the device: the switch moves and writes the device's own radius.
    page.ShowAnchor({.Radius = 75, .SWenabled = false, .HWenabled = false});
    EXPECT_EQ(label->text(), "not active");
    EXPECT_EQ(symbol->text(), QString(QChar(0x2716)));
    EXPECT_TRUE(TextInShadeOf(*symbol, QColor::fromRgba(ColorWarning)));
    ASSERT_EQ(host.saves.size(), 1);
    EXPECT_EQ(host.saves[0], std::make_pair(Mask(TScanReq::REQ_ANCHOR), 100));
    EXPECT_EQ(settings.AnchorRadius(), 75);
    EXPECT_FALSE(settings.AnchorAlarm_en());
    EXPECT_EQ(page.findChild<QLabel *>("Label_SetupAnchor_Feet")->text(), "( 246 feet )");
}

// Save follows the difference from the device's last reply, in the unit the device keeps: 500 m
// are the 27 hundredths of a mile that the page shows as 500.04.
TEST(AlarmPages, SaveShowsWhileAValueDiffersFromTheDevice)
{
    FakeHost host;
    TSVOX_Setting settings;
    QRecursiveMutex lock;
    TDeviceStatusBar bar;
    TPageCPA cpa(host, settings, lock, bar);
    TPageAnchor anchor(host, settings, lock, bar);
    host.initialScan = true; // the replies are only shown
    cpa.ShowCPA({.tCPA = 12, .dCPA = 27, .SWenabled = true, .HWenabled = false});
    anchor.ShowAnchor({.Radius = 40, .SWenabled = true, .HWenabled = false});
    host.initialScan = false;
    const struct {
        QWidget *page;
        const char *field;
        const char *typed;
        bool differs;
    } cases[] = {
        {&cpa, "Edit_SetupCPA_CPA", "500", false},       {&cpa, "Edit_SetupCPA_CPA", "600", true},
        {&cpa, "Edit_SetupCPA_CPA", "500.04", false},    {&cpa, "Edit_SetupCPA_tCPA", "13", true},
        {&cpa, "Edit_SetupCPA_tCPA", "12", false},       {&anchor, "Edit_SetupAnchor_Meter", "040", false},
        {&anchor, "Edit_SetupAnchor_Meter", "4a", true}, {&anchor, "Edit_SetupAnchor_Meter", "40", false},
    };
    for (const auto &c : cases) {
        auto *edit = c.page->findChild<QLineEdit *>(QString::fromLatin1(c.field));
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        const auto *save =
            c.page->findChild<QPushButton *>(c.page == &cpa ? QStringLiteral("Button_SetupCPA_Save")
                                                            : QStringLiteral("Button_SetupAnchor_Save"));
        EXPECT_EQ(!save->isHidden(), c.differs) << c.field << " " << c.typed;
        EXPECT_EQ(host.edited, c.differs) << c.field << " " << c.typed;
    }
    EXPECT_TRUE(host.saves.isEmpty());
}
