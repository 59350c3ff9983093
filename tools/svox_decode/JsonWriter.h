#pragma once
// Writes JSON text into one growing buffer, the way svox_decode prints records: no spaces,
// object members in byte order of their keys (they may be added in any order; an object sorts
// them when it ends), texts in UTF-8 with only quote, backslash and control characters escaped.
#include <QString>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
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
        char *out = room(24);
        FSize = static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - FData.get());
    }

    template <typename T>
    TJsonWriter &Member(std::string_view name, const T &value)
    {
        Key(name).Value(value);
        return *this;
    }

    // The text written so far; whole values once every object and array has ended.
    std::string_view Text() const { return {FData.get(), FSize}; }
    std::size_t Size() const { return FSize; }
    // Drops what was written after `size`, a length taken between whole values (a record whose
    // rendering failed), with every object and array still open.
    void Truncate(std::size_t size);
    void Newline() { put('\n'); }
    void Clear() { Truncate(0); }

private:
    struct Frame {
        std::size_t firstMember; // index in FMembers
        bool empty = true;
        bool sorted = true;
    };
    struct OpenMember {
        std::size_t offset; // of the key's opening quote
        std::size_t keyLength;
    };

    // Space for `n` more characters at the end; they count once FSize is moved past them.
    char *room(std::size_t n)
    {
        if (FCapacity - FSize < n)
            grow(n);
        return FData.get() + FSize;
    }
    void grow(std::size_t n);
    void put(char c)
    {
        *room(1) = c;
        ++FSize;
    }
    void put(std::string_view text)
    {
        std::memcpy(room(text.size()), text.data(), text.size());
        FSize += text.size();
    }
    void element(std::string_view literal)
    {
        separate();
        put(literal);
    }
    // A comma before every element but the first of an array; nothing after a key.
    void separate()
    {
        if (FAfterKey) {
            FAfterKey = false;
        } else if (!FFrames.empty()) {
            if (!FFrames.back().empty)
                put(',');
            FFrames.back().empty = false;
        }
    }
    void appendEscaped(std::string_view utf8);
    void sortMembers(const Frame &frame);
    std::string_view keyOf(const OpenMember &member) const
    {
        return {FData.get() + member.offset + 1, member.keyLength};
    }

    std::unique_ptr<char[]> FData;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0;
    std::vector<Frame> FFrames;
    std::vector<OpenMember> FMembers; // the members of the open objects
    bool FAfterKey = false;
};
