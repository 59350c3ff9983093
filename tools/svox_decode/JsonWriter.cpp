#include "JsonWriter.h"

#include <algorithm>
#include <nlohmann/json.hpp>

void TJsonWriter::BeginObject()
{
    separate();
    FFrames.push_back({FMembers.size()});
    FText.push_back('{');
}

void TJsonWriter::EndObject()
{
    const Frame frame = FFrames.back();
    if (!frame.sorted)
        sortMembers(frame);
    FMembers.resize(frame.firstMember);
    FFrames.pop_back();
    FText.push_back('}');
}

void TJsonWriter::BeginArray()
{
    separate();
    FFrames.push_back({FMembers.size()});
    FText.push_back('[');
}

void TJsonWriter::EndArray()
{
    FFrames.pop_back();
    FText.push_back(']');
}

TJsonWriter &TJsonWriter::Key(std::string_view name)
{
    Frame &frame = FFrames.back();
    if (!frame.empty) {
        FText.push_back(',');
        if (name < keyOf(FMembers.back()))
            frame.sorted = false;
    }
    frame.empty = false;
    FMembers.push_back({FText.size(), name.size()});
    FText.push_back('"');
    FText.append(name);
    FText.append("\":", 2);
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
    // Room for the quotes and three UTF-8 bytes per character, trimmed at the end.
    const std::size_t start = FText.size();
    FText.resize(start + 2 + 3 * static_cast<std::size_t>(text.size()));
    char *out = FText.data() + start;
    *out++ = '"';
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80 && c >= 0x20 && c != '"' && c != '\\') {
            *out++ = static_cast<char>(c);
        } else if (c < 0x80 || qc.isSurrogate()) {
            // Rare: escapes, and surrogates converted as Qt converts them.
            FText.resize(start);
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
    FText.resize(static_cast<std::size_t>(out - FText.data()));
}

void TJsonWriter::Value(double value)
{
    separate();
    // Shortest form that reads back, with ".0" on whole numbers: the library's own rendering.
    FText.append(nlohmann::json(value).dump());
}

void TJsonWriter::appendEscaped(std::string_view utf8)
{
    FText.push_back('"');
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': FText.append("\\\""); break;
        case '\\': FText.append("\\\\"); break;
        case '\b': FText.append("\\b"); break;
        case '\f': FText.append("\\f"); break;
        case '\n': FText.append("\\n"); break;
        case '\r': FText.append("\\r"); break;
        case '\t': FText.append("\\t"); break;
        default:
            if (c < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                FText.append("\\u00");
                FText.push_back(kHex[c >> 4]);
                FText.push_back(kHex[c & 0xF]);
            } else {
                FText.push_back(ch);
            }
        }
    }
    FText.push_back('"');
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
        const std::size_t end = member + 1 == FMembers.end() ? FText.size() : (member + 1)->offset - 1;
        spans.push_back(
            {keyOf(*member), std::string_view(FText).substr(member->offset, end - member->offset)});
    }
    std::stable_sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.key < b.key; });
    std::string sorted;
    sorted.reserve(FText.size() - first);
    for (const Span &span : spans) {
        if (!sorted.empty())
            sorted.push_back(',');
        sorted.append(span.text);
    }
    FText.replace(first, FText.size() - first, sorted);
}

void TJsonWriter::Truncate(std::size_t size)
{
    FText.resize(size);
    FFrames.clear();
    FMembers.clear();
    FAfterKey = false;
}
