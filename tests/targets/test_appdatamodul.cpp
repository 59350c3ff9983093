// Flag and ship-type look-ups and their pictures.
#include "uMR_AppDataModul.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {
// Only the first three characters pick the row: "2111" reads "211" and gives row 0. Text shorter
// than three characters, a sign or blank among them, or a prefix in no country's range gives -1,
// as between the two Panama ranges at "358".
TEST(FlagLookup, RowsFromTheFirstThreeDigits)
{
    const std::pair<const char *, int> cases[] = {
        {"211123456", 0},                    // Germany
        {"218000001", 0},  {"256000001", 2}, // Malta, last of its digits
        {"351000001", 29},                   // Panama, both ranges and their ends
        {"357000001", 29}, {"370000001", 29},
        {"374000001", 29}, {"358000001", -1}, // between the Panama ranges
        {"369999999", 44},                    // USA
        {"230000001", 74},                    // Finland, last row
        {"970012345", -1},                    // SART: no country, no flag line
        {"1234567", -1},                      // leading zeros lost: "123" belongs to no country
        {"2111", 0},                          // only the first three characters count
        {"21", -1},        {"", -1},
        {"+21123456", -1}, {"2 1123456", -1},
    };
    // The MMSI is printed with a failure, so the failing case can be found.
    for (const auto &[mmsi, row] : cases)
        EXPECT_EQ(TDataModule2::GetFlagIdxFromMMSI(QString::fromLatin1(mmsi)), row) << mmsi;
}

// Types 0 to 19 and 70 to 79 share picture 7, and the 40s, 60s and 80s each share one picture. 30,
// 35, 36, 37, 55, 100 and 101 each have their own. Neighbours such as 20, 31, 50, 90 and 102, a
// negative type and 255 give -1.
TEST(ShipTypeLookup, PictureIndexByType)
{
    const std::pair<int32_t, int> cases[] = {
        {0, 7},   {19, 7},  {20, -1}, {30, 0},   {31, -1},  {35, 1},  {36, 2},   {37, 3}, {40, 4},
        {49, 4},  {50, -1}, {55, 5},  {60, 6},   {69, 6},   {70, 7},  {79, 7},   {80, 8}, {89, 8},
        {90, -1}, {99, -1}, {100, 9}, {101, 10}, {102, -1}, {-1, -1}, {255, -1},
    };
    for (const auto &[type, picture] : cases)
        EXPECT_EQ(TDataModule2::GetShipIdxFromType(type), picture) << type;
}

// Returns at the first pixel with non-zero alpha, so a picture that loads but is fully
// transparent, or is empty, makes the test fail.
bool HasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

TEST(DataModule, PicturesAtTheirSizes)
{
    // Qt keeps a reference to argc, so it and argv stay alive for the whole test.
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const TDataModule2 module;

    // 75 names, one for each flag row the look-up can return, from 0 to 74.
    ASSERT_EQ(module.FlagCountryList().size(), 75);
    EXPECT_EQ(module.FlagCountryList()[0], "Germany");
    EXPECT_EQ(module.FlagCountryList()[29], "Panama");
    EXPECT_EQ(module.FlagCountryList()[74], "Finland");

    // Each entry holds a reference into the module and the expected scale-1 size of every picture
    // in that list.
    struct List {
        const char *what;
        const TImageList &images;
        qsizetype count;
        QSize size1;
    } const lists[] = {
        {"flags", module.ImageList_Flag(), 75, {50, 38}},
        {"ships", module.ImageList_ShipList(), 11, {50, 50}},
        {"sort", module.ImageList_Sort(), 4, {512, 512}},
    };
    for (const auto &l : lists) {
        ASSERT_EQ(l.images.Count(), l.count) << l.what;
        for (qsizetype i = 0; i < l.count; ++i) {
            const QImage one = l.images.Image(i, 1);
            EXPECT_EQ(one.size(), l.size1) << l.what << " " << i;
            EXPECT_TRUE(HasInk(one)) << l.what << " " << i;
        }
        // Both ends are checked: index Count() and index -1 each give a null image.
        EXPECT_TRUE(l.images.Image(l.count, 1).isNull()) << l.what;
        EXPECT_TRUE(l.images.Image(-1, 1).isNull()) << l.what;
    }
    // Scale 2 doubles the pixels and sets the device pixel ratio, so 50 x 38 becomes 100 x 75.
    const QImage flag2 = module.ImageList_Flag().Image(0, 2);
    EXPECT_EQ(flag2.size(), QSize(100, 75));
    EXPECT_EQ(flag2.devicePixelRatio(), 2.0);
    EXPECT_EQ(module.ImageList_ShipList().Image(10, 2).size(), QSize(100, 100));
    EXPECT_TRUE(module.ImageList_Sort().Image(0, 2).isNull()) << "one size only";
    // Law enforcement shares the police picture.
    EXPECT_EQ(module.ImageList_ShipList().Image(1), module.ImageList_ShipList().Image(5));
}
} // namespace
