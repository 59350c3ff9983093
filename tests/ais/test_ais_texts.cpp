// Term tables and the value and position texts.
#include "AisPayloadBuilder.h"
#include "uMR_AIS_Codec.h"

#include <QLocale>
#include <gtest/gtest.h>

// Codes nine to thirteen all give "not specified". Fifteen, anything above it and every negative
// value, down to INT32_MIN, give "unknown". So a lookup must test both ends of its table rather
// than only the top.
TEST(AisTerms, NavigationalStatus)
{
    const struct {
        int32_t n;
        const char *text;
    } cases[] = {
        {0, "under way using engine"},
        {5, "moored"},
        {8, "under way sailing"},
        {9, "not specified"},
        {13, "not specified"},
        {14, "SART ACTIVE"},
        {15, "unknown"},
        {16, "unknown"},
        {-1, "unknown"},
        {INT32_MIN, "unknown"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AIS_NavStatusText(c.n), c.text) << c.n;
}

// Zero, nine and everything above, and negative values all give "n.a.". Only one to eight have
// device names.
TEST(AisTerms, PositionFixingDevice)
{
    const struct {
        int32_t n;
        const char *text;
    } cases[] = {
        {0, "n.a."},    {1, "GPS"},  {3, "GPS/GLONASS"}, {6, "Integr. Nav. System"},
        {8, "Galileo"}, {9, "n.a."}, {15, "n.a."},       {-1, "n.a."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AIS_EPFDText(c.n), c.text) << c.n;
}

// Each group is checked at both ends of its decade, and the ranges have uneven borders. Twenty to
// twenty-eight is WIG and twenty-nine stands alone. Thirty-eight and thirty-nine fall back to
// "Vessel". Ninety to one hundred ninety-nine, and two hundred one to two hundred fifty-five, are
// "Unknown Vessel". Only two hundred itself is DGLL. Negative values and anything from two hundred
// fifty-six up return to "Vessel".
TEST(AisTerms, ShipTypeGroups)
{
    const struct {
        int32_t n;
        const char *text;
    } cases[] = {
        {INT32_MIN, "Vessel"},
        {-1, "Vessel"},
        {0, "Vessel"},
        {19, "Vessel"},
        {20, "WIG"},
        {28, "WIG"},
        {29, "SAR Aircraft"},
        {30, "Vessel Fishing"},
        {32, "Vessel Towing > 200m"},
        {36, "Sailing Vessel"},
        {37, "Pleasure Craft"},
        {38, "Vessel"},
        {39, "Vessel"},
        {40, "High Speed Craft"},
        {49, "High Speed Craft"},
        {50, "Pilot Vessel"},
        {55, "Law enforcement Vessel"},
        {56, "Local Vessel"},
        {57, "Local Vessel"},
        {58, "Medical Transport"},
        {59, "Ships according RR Resol. No. 18"},
        {60, "Passenger Ship"},
        {69, "Passenger Ship"},
        {70, "Cargo Ship"},
        {71, "Cargo Ship with dangerous goods"},
        {74, "Cargo Ship with dangerous goods"},
        {75, "Cargo Ship"},
        {79, "Cargo Ship"},
        {80, "Tanker"},
        {81, "Tanker with dangerous goods"},
        {84, "Tanker with dangerous goods"},
        {85, "Tanker"},
        {89, "Tanker"},
        {90, "Unknown Vessel"},
        {100, "Unknown Vessel"},
        {101, "Unknown Vessel"},
        {199, "Unknown Vessel"},
        {200, "DGLL Vessel"},
        {201, "Unknown Vessel"},
        {255, "Unknown Vessel"},
        {256, "Vessel"},
        {INT32_MAX, "Vessel"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AIS_ShipTypeText(c.n), c.text) << c.n;
}

// The values are tenths and print with one decimal, so 1023 becomes "102.3". Each unit has its own
// value that prints "-" instead of a number: speed 1023, course 3600, heading 511 and draught 0.
// The value just below each one still prints normally.
TEST(AisTexts, UnitTexts)
{
    const struct {
        QString got;
        const char16_t *want;
    } cases[] = {
        {AIS_TenthsStr(0), u"0.0"},      {AIS_TenthsStr(5), u"0.5"},         {AIS_TenthsStr(13), u"1.3"},
        {AIS_TenthsStr(1023), u"102.3"}, {AIS_SOGStr(1022), u"102.2 knots"}, {AIS_SOGStr(1023), u"-"},
        {AIS_SOGStr(0), u"0.0 knots"},   {AIS_COGStr(3599), u"359.9\u00B0"}, {AIS_COGStr(3600), u"-"},
        {AIS_COGStr(0), u"0.0\u00B0"},   {AIS_THStr(0), u"0\u00B0"},         {AIS_THStr(510), u"510\u00B0"},
        {AIS_THStr(511), u"-"},          {AIS_DraughtStr(0), u"-"},          {AIS_DraughtStr(75), u"7.5 m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf16(c.want));
}

// The minutes are the fraction of a degree times sixty, cut to four decimals. For 49.432177,
// 0.432177 × 60 = 25.93062 gives "25.9306'". Latitude pads the degrees to two digits and longitude
// to three. The sign picks S or W, and the degrees are not range-checked.
TEST(AisTexts, DegreeTextToDegreesAndMinutes)
{
    const struct {
        const char *in;
        bool lon;
        const char16_t *want;
    } cases[] = {
        {"49.432177", false, u"49\u00B0 25.9306' N"},
        {"11.010022", true, u"011\u00B0 00.6013' E"},
        {"0", false, u"00\u00B0 00.0000' N"},
        {"-0.000000", false, u"00\u00B0 00.0000' N"}, // zero is not negative
        {"-0.5", true, u"000\u00B0 30.0000' W"},
        {"-33.5", false, u"33\u00B0 30.0000' S"},
        {"1.9999999999", false, u"01\u00B0 59.9999' N"}, // truncated, never rounded up to 60
        {"179.999999", true, u"179\u00B0 59.9999' E"},
        {"+7.25", true, u"007\u00B0 15.0000' E"},
        {" 7.25 ", true, u"007\u00B0 15.0000' E"},
        {".5", false, u"00\u00B0 30.0000' N"},
        {"200.5", false, u"200\u00B0 30.0000' N"}, // no range test on this path
        {"", false, u"n.a."},
        {"abc", false, u"n.a."},
        {"12,5", false, u"n.a."},
        {"1.2.3", true, u"n.a."},
        {"-", true, u"n.a."},
        {".", true, u"n.a."},
        {"1e5", true, u"n.a."},
        {"1234567890123456", true, u"n.a."},
    };
    // Text that is not a plain decimal number gives "n.a.". That covers a comma, an exponent, a
    // second point, a bare sign or point, an over-long number and empty text. A leading plus sign
    // and surrounding spaces are accepted.
    for (const auto &c : cases) {
        const QString got = c.lon ? AIS_LonDegStrToDM(c.in) : AIS_LatDegStrToDM(c.in);
        EXPECT_EQ(got, QString::fromUtf16(c.want)) << c.in;
    }
}

TEST(AisTexts, IntegerPositions)
{
    // The integer positions count ten-thousandths of a minute, so 54000000 is 90° and -300000 is
    // half a degree west. The NA markers and values far outside the range give "n.a.".
    const struct {
        QString got;
        const char16_t *want;
    } cases[] = {
        {AIS_LatStr(AIS_LAT_NA), u"n.a."},
        {AIS_LonStr(AIS_LON_NA), u"n.a."},
        {AIS_LatStr(54000000), u"90\u00B0 00.0000' N"},
        {AIS_LatStr(-54000000), u"90\u00B0 00.0000' S"},
        {AIS_LonStr(-108000000), u"180\u00B0 00.0000' W"},
        {AIS_LonStr(-300000), u"000\u00B0 30.0000' W"},
        {AIS_LatStr(0), u"00\u00B0 00.0000' N"},
        // Single precision: 49.4321583.. degrees is held as 49.43215942.., text 49.432159,
        // where the decoders' exact path gives 49.432158 (25.9294').
        {AIS_LatStr(29659295), u"49\u00B0 25.9295' N"},
        {AIS_LonStr(INT32_MIN), u"n.a."},
        {AIS_LonStr(INT32_MAX), u"n.a."},
    };
    // All the texts are built when the array is initialised, before any comparison runs.
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf16(c.want));
}

// The texts use "." whatever the locale the program runs in.
TEST(AisTexts, IndependentOfTheDefaultLocale)
{
    // The saved default is put back at the end. The checks in between are EXPECTs, so a failure
    // does not skip the restore and leak the German default into later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(AIS_SOGStr(1022), "102.2 knots");
    EXPECT_EQ(AIS_LatDegStrToDM("49.432177"), QString::fromUtf16(u"49\u00B0 25.9306' N"));
    // Speed over ground of 123 tenths, placed at bit 46, must decode to "12.3" even though the
    // German locale writes a decimal comma.
    EXPECT_EQ(AIS_DecodeMsg18(AisPayloadBuilder(18).Set(46, 10, 123).Payload()).sSOG, "12.3");
    QLocale::setDefault(saved);
}
