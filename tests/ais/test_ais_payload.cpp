// Six-bit armouring, type codes, the fixed-position payload cut and the field reader.
#include "AisPayloadBuilder.h"
#include "uMR_AIS_Bits.h"
#include "uMR_AIS_Codec.h"

#include <gtest/gtest.h>

TEST(AisArmour, CharacterToSixBitValue)
{
    const struct {
        char16_t c;
        int32_t v;
    } cases[] = {
        {u'0', 0},
        {u'9', 9},
        {u'W', 39},
        {u'`', 40},
        {u'w', 63},
        // Characters outside the armour alphabet still yield a value by the same rule.
        {u'X', 40},
        {u'_', 47},
        {u',', 60},
        {u'x', 0},
        {u'\u00FF', 7},
        {u'\uFFFF', 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AIS_6BitValue(QChar(c.c)), c.v) << int(c.c);
}

TEST(AisArmour, SixBitValueToTextCharacter)
{
    const struct {
        int32_t v;
        char16_t c;
    } cases[] = {
        {0, u'@'}, {1, u'A'}, {26, u'Z'}, {31, u'_'}, {32, u' '}, {33, u'!'}, {48, u'0'}, {63, u'?'},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AIS_6BitChar(c.v), QChar(c.c)) << c.v;
}

TEST(AisArmour, MessageTypeCodes)
{
    const struct {
        const char *payload;
        int32_t type;
    } cases[] = {
        {"", 0},
        {"1234567", 0},  // seven characters carry no usable message
        {"12345678", 1}, // one more and the first character decides
        {"0aaaaaaa", 0}, // '0' is type 0
        {"5aaaaaaa", 5},
        {"Kaaaaaaa", 27},
        {"wwwwwwww", 63},
        {"H00000000", 240}, // part number 0
        {"H00000400", 241}, // part number 1 (message bit 39)
        {"H00000800", 240}, // part bits "10": the low bit decides
        {"H00000<00", 241}, // part bits "11"
    };
    for (const auto &c : cases)
        EXPECT_EQ(AIS_MsgType(QString::fromLatin1(c.payload)), c.type) << c.payload;
}

TEST(AisArmour, PayloadIsTheSixthField)
{
    const QString payload = "177KQJ5000G?tO`K>RA1wUbN0TKH";
    // The usual layout, and the ones real receivers also send: a sequence identifier, an empty
    // or a two-character channel, fill bits. None of them may shift the payload.
    for (const char *line : {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C",
                             "!AIVDM,1,1,1,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C",
                             "!AIVDM,1,1,,,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C",
                             "!AIVDM,1,1,,A1,177KQJ5000G?tO`K>RA1wUbN0TKH,2*5C"})
        EXPECT_EQ(AIS_PayloadOf(line), payload) << line;
    EXPECT_EQ(AIS_PayloadOf("!AIVDM,1,1,,A,x,0*00"), "x");
    EXPECT_EQ(AIS_PayloadOf("!AIVDM,1,1,,A,,0*00"), "");
    // Lines without a sixth field give nothing.
    for (const char *line : {"", "!AIVDM,1,1,,A,payload", "!AIVDM,1,1,,A*00", "!AIVDM"})
        EXPECT_EQ(AIS_PayloadOf(line), "") << line;
}

TEST(AisBits, FieldsAreBigEndianAcrossCharacters)
{
    AisPayloadBuilder b(1);
    b.Set(8, 30, 477553000).Set(61, 28, 0xABCDEF1).Set(143, 2, 3).Set(154, 14, 0x2A5A);
    const QString payload = b.Payload();
    const TAIS_BitReader r(payload);
    EXPECT_EQ(r.Bits(0, 6), 1u);
    EXPECT_EQ(r.Bits(8, 30), 477553000u);
    EXPECT_EQ(r.Bits(61, 28), 0xABCDEF1u);
    EXPECT_EQ(r.Bits(143, 2), 3u);
    EXPECT_EQ(r.Bits(154, 14), 0x2A5Au);
    EXPECT_EQ(r.Bits(167, 1), 0u);
}

TEST(AisBits, TextAtUnalignedOffsets)
{
    AisPayloadBuilder b(5, 180);
    b.Text(70, "AB@ ?").Text(112, "Z");
    const QString payload = b.Payload();
    const TAIS_BitReader r(payload);
    EXPECT_EQ(r.Text(70, 5), "AB@ ?");   // offset 6k + 4
    EXPECT_EQ(r.Char(112), QChar(u'Z')); // offset 6k + 4
    AisPayloadBuilder c(5, 60);
    c.Text(38, "Q");
    const QString p2 = c.Payload();
    EXPECT_EQ(TAIS_BitReader(p2).Char(38), QChar(u'Q')); // offset 6k + 2
}

// A payload cut short reads as if padded with six-bit zeros; nothing past its end is touched.
TEST(AisBits, MissingCharactersReadAsZero)
{
    const QString full = AisPayloadBuilder(1).Set(8, 30, 0x3FFFFFFF).Set(150, 18, 0x3FFFF).Payload();
    const QString cut = full.left(10); // bits 0..59
    const TAIS_BitReader r(cut);
    EXPECT_EQ(r.Bits(8, 30), 0x3FFFFFFFu);
    EXPECT_EQ(r.Bits(56, 8), 0xF0u & (TAIS_BitReader(full).Bits(56, 8))); // 4 bits in, 4 missing
    EXPECT_EQ(r.Bits(150, 18), 0u);
    EXPECT_EQ(r.Char(300), QChar(u'@'));
    EXPECT_EQ(TAIS_BitReader(QString()).Bits(0, 30), 0u);
}
