// svox_decode's JSON writer against the rendering it replaced (nlohmann::json's dump without
// spaces, UTF-8 kept, keys in byte order): the same bytes for texts, numbers and member order.
#include "JsonWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

std::string libraryDump(const nlohmann::json &j)
{
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string written(const QString &text)
{
    TJsonWriter out;
    out.Value(text);
    return std::string(out.Text());
}

TEST(JsonWriter, TextsAsTheLibraryEscapesThem)
{
    // Every byte a log line can hold (lines are read as Latin-1), one at a time and in a row.
    QString all;
    for (char16_t c = 0; c < 0x100; ++c) {
        const QString one(QChar{c});
        EXPECT_EQ(written(one), libraryDump(one.toStdString())) << int(c);
        all += one;
    }
    EXPECT_EQ(written(all), libraryDump(all.toStdString()));

    const QString others[] = {
        "",
        "57° 39.6211' N",
        QString::fromUtf8("\xe2\x82\xac \xf0\x9f\x9a\xa2 ship"), // three- and four-byte UTF-8
        QString(QChar(0xD83D)) + "lone high half",
        "lone low half" + QString(QChar(0xDC00)),
        "tab\tquote\"back\\slash\x7f",
    };
    for (const QString &text : others)
        EXPECT_EQ(written(text), libraryDump(text.toStdString())) << text.toStdString();

    TJsonWriter out;
    out.Value(std::string_view("a\"b\\c\n\x01"));
    EXPECT_EQ(out.Text(), libraryDump("a\"b\\c\n\x01"));
}

TEST(JsonWriter, NumbersAndLiterals)
{
    TJsonWriter out;
    out.BeginArray();
    out.Value(0);
    out.Value(-2147483647 - 1);
    out.Value(uint64_t(18446744073709551615u));
    out.Value(size_t(7));
    out.Value(0.0);
    out.Value(-12.5);
    out.Value(1e300);
    out.Value(true);
    out.Value(false);
    out.Value(nullptr);
    out.Value("text");
    out.EndArray();
    const nlohmann::json expected = {
        0,       -2147483647 - 1, uint64_t(18446744073709551615u), 7, 0.0, -12.5, 1e300, true, false,
        nullptr, "text"};
    EXPECT_EQ(out.Text(), libraryDump(expected));
}

TEST(JsonWriter, MembersInKeyOrderWhateverTheOrderWritten)
{
    TJsonWriter out;
    out.BeginObject();
    out.Member("sentence", "nmSSD").Member("Name", "B").Member("CallSign", "A");
    out.Key("GPS_AntPos").BeginObject();
    out.Member("D", 4).Member("A", 1).Member("C", 3).Member("B", 2);
    out.EndObject();
    out.Key("list").BeginArray();
    out.Value(2);
    out.BeginObject();
    out.Member("z", 1).Member("_", 2).Member("Z", 3);
    out.EndObject();
    out.EndArray();
    out.Member("a", 0);
    out.EndObject();
    out.Newline();
    const nlohmann::json expected = {{"sentence", "nmSSD"},
                                     {"Name", "B"},
                                     {"CallSign", "A"},
                                     {"GPS_AntPos", {{"D", 4}, {"A", 1}, {"C", 3}, {"B", 2}}},
                                     {"list", {2, {{"z", 1}, {"_", 2}, {"Z", 3}}}},
                                     {"a", 0}};
    EXPECT_EQ(out.Text(), libraryDump(expected) + '\n');
}

// A record whose rendering stopped half-way is taken back; the next one is written whole.
TEST(JsonWriter, TruncateDropsAPartRecord)
{
    TJsonWriter out;
    out.BeginObject();
    out.Member("b", 1).Member("a", 2);
    out.EndObject();
    out.Newline();
    const std::size_t mark = out.Size();
    out.BeginObject();
    out.Member("x", 1).Key("y").BeginArray();
    out.Truncate(mark);
    out.BeginObject();
    out.Member("d", 1).Member("c", 2);
    out.EndObject();
    EXPECT_EQ(out.Text(), "{\"a\":2,\"b\":1}\n{\"c\":2,\"d\":1}");
}

} // namespace
