// The CPA distance between metres and hundredths of a nautical mile, the tCPA minutes, the
// anchor radius in feet and its digits check.
#include "AlarmUnits.h"
#include "QtPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace AlarmUnits;

TEST(AlarmUnits, CpaDistanceShownInMetres)
{
    const struct {
        int32_t units;
        const char *shown;
    } cases[] = {{15, "277.80"}, {27, "500.04"}, {0, "0.00"}, {1, "18.52"}, {100, "1852.00"}};
    for (const auto &c : cases)
        EXPECT_EQ(CpaMetresText(c.units), QString::fromLatin1(c.shown)) << c.units;
}

TEST(AlarmUnits, CpaMetresToDeviceUnits)
{
    const struct {
        const char *typed;
        std::optional<int32_t> units;
    } cases[] = {
        {"500", 27},      // 26.998 rounds up
        {"277.80", 15},   // the display of 15 reads back as 15
        {" 500.04 ", 27}, // blanks around are ignored
        {"9.26", 0},      // exactly half a unit rounds to even
        {"27.78", 2},     // 1.5 units round to even
        {"46.30", 2},     // 2.5 units round to even
        {"0", 0},
        {"999999999", 53995680}, // the longest the field takes
        {"500,5", std::nullopt}, // "." is the only separator
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e300", std::nullopt}, // does not fit the device's field
    };
    for (const auto &c : cases)
        EXPECT_EQ(CpaUnitsFromMetres(QString::fromLatin1(c.typed)), c.units) << c.typed;
}

TEST(AlarmUnits, TcpaWholeMinutesOnly)
{
    const struct {
        const char *typed;
        std::optional<int32_t> minutes;
    } cases[] = {{"10", 10},
                 {" 7 ", 7},
                 {"0", 0},
                 {"12.5", std::nullopt},
                 {"", std::nullopt},
                 {"-1", std::nullopt},
                 {"ten", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(TcpaMinutes(QString::fromLatin1(c.typed)), c.minutes) << c.typed;
}

TEST(AlarmUnits, RadiusInFeet)
{
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    const struct {
        const char *radius;
        std::optional<QString> feet;
    } cases[] = {{"100", QStringLiteral("( 328 feet )")},
                 {" 40 ", QStringLiteral("( 131 feet )")}, // 131.2
                 {"0", QStringLiteral("( 0 feet )")},
                 {"9999", QStringLiteral("( 32797 feet )")},
                 {"", std::nullopt},
                 {"12a", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(FeetText(QString::fromLatin1(c.radius)), c.feet) << c.radius;
    QLocale::setDefault(saved);
}

TEST(AlarmUnits, RadiusDigitsOnly)
{
    const struct {
        const char *radius;
        bool ok;
    } cases[] = {{"40", true},   {"0", true},    {"9999", true}, {"", false},
                 {" 40", false}, {"4.5", false}, {"-4", false},  {"4e2", false}};
    for (const auto &c : cases)
        EXPECT_EQ(RadiusDigitsOnly(QString::fromLatin1(c.radius)), c.ok) << c.radius;
}
