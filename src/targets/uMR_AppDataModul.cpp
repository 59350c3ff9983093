/*
 * Builds the ship list's three picture lists from SVG resources compiled into the library, along
 * with the country names, and provides the two look-ups that pick a picture index. FlagRows is the
 * one table behind the flag pictures, FFlagCountryList and GetFlagIdxFromMMSI, so a row's position
 * is the same index in all three. GetShipIdxFromType returns indices into ShipPictures.
 */
#include "uMR_AppDataModul.h"

#include <initializer_list>
#include <mutex>

// The resources live in this static library; register them once before the first use.
static void InitTargetResources()
{
    static std::once_flag once;
    // std::call_once registers the resources once, even if two threads build a TDataModule2 at the
    // same time.
    std::call_once(once, [] { Q_INIT_RESOURCE(targets); });
}

namespace {
struct TFlagRow {
    const char *Country;
    const char *Picture; // file in :/targets/flags
    // The three-digit identification numbers that lead to this row.
    std::initializer_list<int> Digits;
};

// Row order is the order of the flag pictures and of FlagCountryList; each maritime
// identification number occurs in one row only.
const TFlagRow FlagRows[] = {
    {"Germany", "de", {211, 218}},
    {"Netherlands", "nl", {244, 245, 246}},
    {"Malta", "mt", {215, 229, 248, 249, 256}},
    {"Belgium", "be", {205}},
    {"Switzerland", "ch", {269}},
    {"Malaysia", "my", {533, 534}},
    {"Romania", "ro", {264}},
    {"Austria", "at", {203}},
    {"Bahamas", "bs", {308, 309, 311}},
    {"Bahrain", "bh", {408}},
    {"Canada", "ca", {316}},
    {"Cayman", "ky", {319}},
    {"China", "cn", {412, 413, 414}},
    {"Curacao", "cw", {306}},
    {"Cyprus", "cy", {209, 210, 212}},
    {"Korea", "kr", {440, 441}},
    {"Denmark", "dk", {219, 220}},
    {"France", "fr", {226, 227, 228}},
    {"Hong Kong", "hk", {477}},
    {"Hungary", "hu", {243}},
    {"India", "in", {419}},
    {"Iran", "ir", {422}},
    {"Italy", "it", {247}},
    {"Japan", "jp", {431, 432}},
    {"Kuwait", "kw", {447}},
    {"Luxemburg", "lu", {253}},
    {"New Zealand", "nz", {512}},
    {"Norway", "no", {257, 258, 259}},
    {"Liberia", "lr", {636, 637}},
    {"Panama", "pa", {351, 352, 353, 354, 355, 356, 357, 370, 371, 372, 373, 374}},
    {"Philipines", "ph", {548}},
    {"Portugal", "pt", {255, 263}},
    {"Qatar", "qa", {466}},
    {"Russia", "ru", {273}},
    {"Saudi Arabia", "sa", {403}},
    {"Singapore", "sg", {563, 564, 565, 566}},
    {"South Africa", "za", {601}},
    {"Spain", "es", {224, 225}},
    {"Sweden", "se", {265, 266}},
    {"Taiwan", "tw", {416}},
    {"Thailand", "th", {567}},
    {"Turkey", "tr", {271}},
    {"VAE", "ae", {470}},
    {"United Kingdom", "gb", {232, 233, 234, 235, 236}},
    {"USA", "us", {338, 366, 367, 368, 369}},
    {"Vietnam", "vn", {574}},
    {"Bulgaria", "bg", {207}},
    {"Slovakia", "sk", {267}},
    {"Slovenia", "si", {278}},
    {"Croatia", "hr", {238}},
    {"Czech", "cz", {270}},
    {"Poland", "pl", {261}},
    {"Serbia", "rs", {279}},
    {"Andorra", "ad", {202}},
    {"Greece", "gr", {239, 240, 241}},
    {"Antigua", "ag", {304, 305}},
    {"Bermuda", "bm", {310}},
    {"Belize", "bz", {312}},
    {"Barbados", "bb", {314}},
    {"Dominica", "dm", {325}},
    {"Saint Kitts and Nevis", "kn", {341}},
    {"Saint Vincent", "vc", {375, 376, 377}},
    {"Virgin Islands", "vg", {378}},
    {"Mongolia", "mn", {457}},
    {"Oman", "om", {461}},
    {"Australia", "au", {503}},
    {"Myanmar", "mm", {507}},
    {"Cook Islands", "ck", {518}},
    {"Indonesia", "id", {525}},
    {"Kiribati", "ki", {529}},
    {"Marshall Islands", "mh", {538}},
    {"Tuvalu", "tv", {572}},
    {"Vanuatu", "vu", {576, 577}},
    {"Monaco", "mc", {254}},
    {"Finland", "fi", {230}},
};

// Ship-type pictures in image order; the police picture serves law enforcement as well.
const char *const ShipPictures[] = {
    "fishing",   "police", "sailing", "pleasure",    "highspeed", "police",
    "passenger", "cargo",  "tanker",  "sart_active", "sart_test",
};

// The order matches the header's sort symbols, so the form's starting FSortImageIndex of 2 picks
// nm_up.
const char *const SortPictures[] = {"sort_a_z", "sort_z_a", "nm_up", "nm_down"};

// Example: ("flags", "de") gives ":/targets/flags/de.svg".
QString ResourcePath(const char *folder, const char *name)
{
    return QStringLiteral(":/targets/%1/%2.svg").arg(QLatin1String(folder), QLatin1String(name));
}

QStringList FlagPaths()
{
    // Resources are registered only here. FImageList_Flag is the first member declared, so this
    // runs before the ship and sort lists load their paths.
    InitTargetResources();
    QStringList paths;
    for (const TFlagRow &row : FlagRows)
        paths << ResourcePath("flags", row.Picture);
    return paths;
}

template <size_t N>
QStringList Paths(const char *folder, const char *const (&names)[N])
{
    QStringList paths;
    for (const char *name : names)
        paths << ResourcePath(folder, name);
    return paths;
}

// Flags and ship pictures render 50 and 100 pixels wide for scales 1 and 2; sort symbols render
// only at 512 pixels, scale 1.
constexpr int PICTURE_WIDTH = 50;
constexpr int SORT_SYMBOL_SIZE = 512;
} // namespace

TDataModule2::TDataModule2()
    : FImageList_Flag(FlagPaths(), PICTURE_WIDTH, {1, 2}),
      FImageList_ShipList(Paths("ships", ShipPictures), PICTURE_WIDTH, {1, 2}),
      FImageList_Sort(Paths("sort", SortPictures), SORT_SYMBOL_SIZE, {1})
{
    // Appending in FlagRows order keeps each country's index equal to its flag picture's index.
    for (const TFlagRow &row : FlagRows)
        FFlagCountryList << QString::fromLatin1(row.Country);
}

int TDataModule2::GetFlagIdxFromMMSI(const QString &mmsi)
{
    const QStringView digits = QStringView(mmsi).left(3);
    // Text shorter than three characters, such as "21", gives -1, as does any non-digit among the
    // first three characters.
    if (digits.size() != 3)
        return -1;
    int mid = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        // Builds the number digit by digit: "211234567" gives 2, then 21, then 211.
        mid = mid * 10 + (c.unicode() - u'0');
    }
    int row = 0;
    // Scans the rows in order: 211 matches the first row (Germany) and returns 0, while an
    // unlisted 100 falls through to -1.
    for (const TFlagRow &flag : FlagRows) {
        for (const int listed : flag.Digits) {
            if (listed == mid)
                return row;
        }
        ++row;
    }
    return -1;
}

int TDataModule2::GetShipIdxFromType(int32_t shipsType)
{
    // Ranges are tested before single codes: 0..19 and 70..79 give 7 (cargo), 40..49 give 4
    // (highspeed), 60..69 give 6 (passenger), and 80..89 give 8 (tanker).
    if ((shipsType >= 0 && shipsType <= 19) || (shipsType >= 70 && shipsType <= 79))
        return 7; // cargo ship
    if (shipsType >= 40 && shipsType <= 49)
        return 4;
    if (shipsType >= 60 && shipsType <= 69)
        return 6;
    if (shipsType >= 80 && shipsType <= 89)
        return 8;
    // Single codes: 30 gives fishing, 35 and 55 the police picture, 36 sailing and 37 pleasure.
    // Anything else, such as 50 or 90, gives -1.
    switch (shipsType) {
    case 30: return 0;
    case 35: return 1;
    case 36: return 2;
    case 37: return 3;
    case 55: return 5;
    case 100: return 9;  // active SART
    case 101: return 10; // SART in test
    default: return -1;
    }
}
