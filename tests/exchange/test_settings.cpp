// The settings model: values after construction, entry lists and the channel table.
#include "Unit_SVOX.h"

#include <gtest/gtest.h>

namespace {

// A default-constructed setting is compared getter by getter. The record-typed getters are
// compared with EXPECT_EQ, so each of those types needs an operator==.
TEST(Settings, FreshInstance)
{
    const TSVOX_Setting s;
    EXPECT_EQ(s.MMSI(), "000000000");
    EXPECT_EQ(s.ShipTypItem(), 2);
    EXPECT_EQ(s.TCPA(), 30);
    EXPECT_EQ(s.CPA(), 15);
    EXPECT_EQ(s.AnchorRadius(), 500);
    EXPECT_TRUE(s.ALR_Sentence_en());
    // The five flags are ORed so that one check fails if any of them is set. The failure message
    // does not say which flag it was.
    EXPECT_FALSE(s.CPA_en() || s.AnchorAlarm_en() || s.RxOnly_SW() || s.SAIS_en() || s.Logging_On());
    EXPECT_EQ(s.SD_Status(), TSVOX_SD_Status::sdLogging);
    // {} is a value-initialised record, so every field of the default is expected to hold its zero
    // or empty value.
    EXPECT_EQ(s.Dimension(), TAIS_GPS_Pos{});
    EXPECT_EQ(s.DistFilter(), TSVOX_DFILT{});
    EXPECT_EQ(s.Key(), TSVOX_KEY{});

    constexpr auto norm = TSVOX_GPS_Sentences::gpsNorm;
    // The parentheses keep the commas inside the braces from splitting the macro arguments. All
    // seven GPS sentences default to gpsNorm.
    EXPECT_EQ(s.GPS_Output(), (TSVOX_GPS_OUTPUT{norm, norm, norm, norm, norm, norm, norm}));
    // The expected state of every output port is 4800 baud with all seven flags cleared.
    const TSVOX_OUTPUT off{TSVOX_BAUDRATE::baud4800, false, false, false, false, false, false, false};
    // The six output records are compared as copies in an initializer_list, so one loop checks
    // them all against the same expectation.
    for (const TSVOX_OUTPUT &out : {s.AIS_Output(), s.NMEA1_Output(), s.NMEA2_Output(), s.NMEA3_Output(),
                                    s.USB_Output(), s.WIFI_Output()})
        EXPECT_EQ(out, off);

    // Held-only values.
    EXPECT_EQ(s.GPS_Source(), TSVOX_GPS_Source::gpsInt);
    EXPECT_TRUE(s.Mux_Out1_en() && s.Mux_Out2_en() && s.Baudrate_Out1_Hi());
    EXPECT_FALSE(s.GPS_ForceExt() || s.Switch_Function() || s.ClosedUserGroup_en() || s.AISconnectedToMux() ||
                 s.Baudrate_Mux_Hi() || s.TargetFlt_Out1_en() || s.TargetFlt_Out2_en());
    // Both items equal 2. Entry 2 of the range list checked in EntryLists is "6 nm", which is the
    // same number as the two filter ranges below.
    EXPECT_EQ(s.TargetRangeItem1(), 2);
    EXPECT_EQ(s.TargetRangeItem2(), 2);
    EXPECT_EQ(s.TargetFlt_Range1(), 6);
    EXPECT_EQ(s.TargetFlt_Range2(), 6);
    EXPECT_EQ(s.RxSetting(), TRx_Setting::rxAIS_AIS);
}

// QStringList equality compares element by element, so these checks fix both the text and the
// order of every entry.
TEST(Settings, EntryLists)
{
    const TSVOX_Setting s;
    // The trailing comma of the source text adds no empty ninth entry.
    EXPECT_EQ(s.ShipTypList(),
              (QStringList{"30: Fishing Vessel", "34:Diving operations", "36: Sailing vessel",
                           "37: Pleasure craft", "50:Pilot vessel", "51:Search and rescue vessels",
                           "53:Port tenders", "90: Other type of vessel"}));
    // The two range lists must be identical and hold exactly seven labels.
    const QStringList ranges{"no Filter", "3 nm", "6 nm", "9 nm", "12 nm", "15 nm", "99 nm"};
    EXPECT_EQ(s.TargetRange1(), ranges);
    EXPECT_EQ(s.TargetRange2(), ranges);
}

TEST(Settings, ChannelTable)
{
    const TSVOX_ChannelTable t = SVOX_ChannelTable();
    // Channels and Frequencies are parallel lists: index i of one pairs with index i of the other,
    // so their sizes must match.
    ASSERT_EQ(t.Channels.size(), 120);
    ASSERT_EQ(t.Frequencies.size(), 120);
    // The sample covers the first and last entries, the numbering groups 1xxx, 2xxx and 3xxx, and
    // two entries whose "frequency" is a text label rather than a number.
    const std::pair<const char *, const char *> cases[] = {
        {"1001", "156.050"}, {"1006", "156.300"}, {"1028", "157.400"}, {"1060", "156.025"},
        {"1088", "157.425"}, {"2001", "160.650"}, {"2006", "156.300"}, {"2008", "156.400"},
        {"2016", "156.800"}, {"2017", "156.850"}, {"2018", "161.500"}, {"2028", "162.000"},
        {"2060", "160.625"}, {"2066", "160.925"}, {"2067", "156.375"}, {"2077", "156.875"},
        {"2078", "161.525"}, {"2088", "162.025"}, {"3000", "155.450"}, {"3001", "155.475"},
        {"3002", "MR-CH1"},  {"3003", "MR-CH2"},  {"3006", "160.900"}, {"3007", "155.550"},
    };
    for (const auto &[channel, frequency] : cases) {
        // indexOf returns -1 for a missing channel. The ASSERT stops the test before Frequencies
        // is indexed with it.
        const qsizetype i = t.Channels.indexOf(channel);
        ASSERT_GE(i, 0) << channel;
        EXPECT_EQ(t.Frequencies[i], frequency) << channel;
    }
    EXPECT_EQ(t.Channels.first(), "1001");
    EXPECT_EQ(t.Channels.last(), "3007");
    // These numbers fall inside the numbering range but have no entry, so the table has gaps.
    EXPECT_FALSE(t.Channels.contains("1029") || t.Channels.contains("1059") || t.Channels.contains("3004"));

    // The default channel selections point at 3000 and 3001.
    const TSVOX_Setting s;
    // The default item values are used directly as indices into Channels.
    EXPECT_EQ(t.Channels.at(s.ITU_Chan1_Item()), "3000");
    EXPECT_EQ(t.Channels.at(s.ITU_Chan2_Item()), "3001");
}

TEST(Settings, RecordPropertiesReplaceTheWholeRecord)
{
    TSVOX_Setting s;
    s.SetDimension({"12", "3", "1", "2"});
    // The empty strings in the second call overwrite the first record rather than leaving its old
    // fields in place.
    s.SetDimension({"", "4", "", ""});
    EXPECT_EQ(s.Dimension(), (TAIS_GPS_Pos{"", "4", "", ""}));
    s.SetDistFilter({9, 36, true, true});
    // -1 and 0 are stored as given; the setter is shown making no range check.
    s.SetDistFilter({-1, 0, false, true});
    EXPECT_EQ(s.DistFilter(), (TSVOX_DFILT{-1, 0, false, true}));
    s.SetKey({"K", "1234"});
    EXPECT_EQ(s.Key(), (TSVOX_KEY{"K", "1234"}));

    // Copies are independent: the model keeps values, not references.
    TSVOX_Setting copy = s;
    // Changing the copy must leave the original's MMSI at its default.
    copy.SetMMSI("211234560");
    EXPECT_EQ(s.MMSI(), "000000000");
}

} // namespace
