/*
 * Builds JSON text in one growing char buffer, without a document tree. A frame stack tracks open
 * objects and arrays, and a member list records where each key of the open objects starts. Key
 * notes when a key arrives out of order, and EndObject then rewrites that object's members in key
 * order in place. Truncate cuts back to an earlier length and drops all nesting state.
 */
#include "JsonWriter.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

void TJsonWriter::BeginObject()
{
    separate();
    // The frame remembers where this object's members start in FMembers. EndObject cuts back to
    // that point, so a closed nested object's members never mix with its parent's.
    FFrames.push_back({FMembers.size()});
    put('{');
}

void TJsonWriter::EndObject()
{
    const Frame frame = FFrames.back();
    // Sorting happens only when a key arrived out of order; keys a, c, b clear the flag at b.
    if (!frame.sorted)
        sortMembers(frame);
    FMembers.resize(frame.firstMember);
    FFrames.pop_back();
    put('}');
}

void TJsonWriter::BeginArray()
{
    separate();
    FFrames.push_back({FMembers.size()});
    put('[');
}

void TJsonWriter::EndArray()
{
    FFrames.pop_back();
    put(']');
}

TJsonWriter &TJsonWriter::Key(std::string_view name)
{
    Frame &frame = FFrames.back();
    // Room for the key plus comma, two quotes and colon.
    char *out = room(name.size() + 4);
    if (!frame.empty) {
        *out++ = ',';
        // Only the previous key is compared, because the members of closed inner objects were
        // already removed, so back() is this object's last key.
        if (name < keyOf(FMembers.back()))
            frame.sorted = false;
    }
    frame.empty = false;
    // The offset points at the key's opening quote, where sortMembers later cuts the member.
    const std::size_t at = static_cast<std::size_t>(out - FData.get());
    FMembers.push_back({at, name.size()});
    *out++ = '"';
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    *out++ = '"';
    *out++ = ':';
    FSize = static_cast<std::size_t>(out - FData.get());
    FAfterKey = true;
    return *this;
}

void TJsonWriter::Value(std::string_view text)
{
    separate();
    appendEscaped(text);
}

void TJsonWriter::Value(const QString &text)
{
    separate();
    // Room for the quotes and three UTF-8 bytes per character.
    char *out = room(2 + 3 * static_cast<std::size_t>(text.size()));
    *out++ = '"';
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80 && c >= 0x20 && c != '"' && c != '\\') {
            *out++ = static_cast<char>(c);
        } else if (c < 0x80 || qc.isSurrogate()) {
            // Rare: escapes, and surrogates converted as Qt converts them.
            appendEscaped(text.toStdString());
            return;
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *out++ = '"';
    FSize = static_cast<std::size_t>(out - FData.get());
}

void TJsonWriter::Value(double value)
{
    separate();
    // Shortest form that reads back, with ".0" on whole numbers: the library's own rendering.
    put(nlohmann::json(value).dump());
}

void TJsonWriter::appendEscaped(std::string_view utf8)
{
    put('"');
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': put("\\\""); break;
        case '\\': put("\\\\"); break;
        case '\b': put("\\b"); break;
        case '\f': put("\\f"); break;
        case '\n': put("\\n"); break;
        case '\r': put("\\r"); break;
        case '\t': put("\\t"); break;
        default:
            if (c < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                put("\\u00");
                put(kHex[c >> 4]);
                put(kHex[c & 0xF]);
            } else {
                put(ch);
            }
        }
    }
    put('"');
}

void TJsonWriter::grow(std::size_t n)
{
    // Capacity at least doubles, never drops below 4096, and always fits the request.
    const std::size_t capacity = std::max({2 * FCapacity, FSize + n, std::size_t(4096)});
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (FSize != 0)
        std::memcpy(data.get(), FData.get(), FSize);
    FData = std::move(data);
    FCapacity = capacity;
}

void TJsonWriter::sortMembers(const Frame &frame)
{
    const auto begin = FMembers.begin() + static_cast<std::ptrdiff_t>(frame.firstMember);
    const std::size_t first = begin->offset;
    // Each member runs to the comma before the next one, the last to the end of the text.
    struct Span {
        std::string_view key;
        std::string_view text;
    };
    std::vector<Span> spans;
    for (auto member = begin; member != FMembers.end(); ++member) {
        // A member ends at the comma before the next member's quote. The last one runs to FSize,
        // which excludes the closing brace because EndObject sorts before putting it.
        const std::size_t end = member + 1 == FMembers.end() ? FSize : (member + 1)->offset - 1;
        spans.push_back({keyOf(*member), Text().substr(member->offset, end - member->offset)});
    }
    // A stable sort keeps repeated keys in the order written.
    std::stable_sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.key < b.key; });
    std::string sorted;
    sorted.reserve(FSize - first);
    for (const Span &span : spans) {
        if (!sorted.empty())
            sorted.push_back(',');
        sorted.append(span.text);
    }
    // Only the separating commas are rebuilt, so the sorted text fills exactly the span it
    // replaces.
    std::memcpy(FData.get() + first, sorted.data(), sorted.size()); // the same length
}

void TJsonWriter::Truncate(std::size_t size)
{
    // Never lengthens the text; all open objects and arrays are abandoned.
    FSize = std::min(size, FSize);
    FFrames.clear();
    FMembers.clear();
    FAfterKey = false;
}
