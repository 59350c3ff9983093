#pragma once
// Writes JSON text into one growing string, the way svox_decode prints records: no spaces,
// object members in byte order of their keys (they may be added in any order; an object sorts
// them when it ends), texts in UTF-8 with only quote, backslash and control characters escaped.
#include <QString>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TJsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next member: a name that needs no escaping (letters, digits, '_').
    TJsonWriter &Key(std::string_view name);

    void Value(bool value) { element(value ? "true" : "false"); }
    void Value(const char *text) { Value(std::string_view(text)); }
    void Value(std::string_view text);
    void Value(const QString &text);
    void Value(double value);
    void Value(std::nullptr_t) { element("null"); }
    template <std::integral T>
    requires(!std::same_as<T, bool>) void Value(T value)
    {
        separate();
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        FText.append(digits, end);
    }

    template <typename T>
    TJsonWriter &Member(std::string_view name, const T &value)
    {
        Key(name).Value(value);
        return *this;
    }

    // The text written so far; whole values once every object and array has ended.
    const std::string &Text() const { return FText; }
    std::size_t Size() const { return FText.size(); }
    // Drops what was written after `size`, a length taken between whole values (a record whose
    // rendering failed), with every object and array still open.
    void Truncate(std::size_t size);
    void Newline() { FText.push_back('\n'); }
    void Clear() { Truncate(0); }

private:
    struct Frame {
        std::size_t firstMember; // index in FMembers
        bool empty = true;
        bool sorted = true;
    };

    void element(std::string_view literal)
    {
        separate();
        FText.append(literal);
    }
    // A comma before every element but the first of an array; nothing after a key.
    void separate()
    {
        if (FAfterKey) {
            FAfterKey = false;
        } else if (!FFrames.empty()) {
            if (!FFrames.back().empty)
                FText.push_back(',');
            FFrames.back().empty = false;
        }
    }
    void appendEscaped(std::string_view utf8);
    struct OpenMember {
        std::size_t offset; // of the key's opening quote
        std::size_t keyLength;
    };
    void sortMembers(const Frame &frame);
    std::string_view keyOf(const OpenMember &member) const
    {
        return {FText.data() + member.offset + 1, member.keyLength};
    }

    std::string FText;
    std::vector<Frame> FFrames;
    std::vector<OpenMember> FMembers; // the members of the open objects
    bool FAfterKey = false;
};
