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
        if (name < keyAt(FMembers.back()))
            frame.sorted = false;
    }
    frame.empty = false;
    FMembers.push_back(FText.size());
    FText.push_back('"');
    FText.append(name);
    FText.append("\":");
    FAfterKey = true;
    return *this;
}

void TJsonWriter::separate()
{
    if (FAfterKey) {
        FAfterKey = false;
    } else if (!FFrames.empty()) {
        if (!FFrames.back().empty)
            FText.push_back(',');
        FFrames.back().empty = false;
    }
}

void TJsonWriter::Value(std::string_view text)
{
    separate();
    appendEscaped(text);
}

void TJsonWriter::Value(const QString &text)
{
    separate();
    const std::size_t start = FText.size();
    FText.push_back('"');
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\') {
                // Rare: the escaping rules live in one place.
                FText.resize(start);
                appendEscaped(text.toStdString());
                return;
            }
            FText.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            FText.push_back(static_cast<char>(0xC0 | (c >> 6)));
            FText.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (qc.isSurrogate()) {
            // Pairs and lone halves are converted as Qt converts them.
            FText.resize(start);
            appendEscaped(text.toStdString());
            return;
        } else {
            FText.push_back(static_cast<char>(0xE0 | (c >> 12)));
            FText.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            FText.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    FText.push_back('"');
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

std::string_view TJsonWriter::keyAt(std::size_t offset) const
{
    const std::size_t begin = offset + 1;
    return std::string_view(FText).substr(begin, FText.find('"', begin) - begin);
}

void TJsonWriter::sortMembers(const Frame &frame)
{
    const std::size_t first = FMembers[frame.firstMember];
    std::vector<std::size_t> members(FMembers.begin() + static_cast<std::ptrdiff_t>(frame.firstMember),
                                     FMembers.end());
    // Each member runs to the comma before the next one, the last to the end of the text.
    auto memberEnd = [&](std::size_t offset) {
        const auto next = std::upper_bound(members.begin(), members.end(), offset);
        return next == members.end() ? FText.size() : *next - 1;
    };
    std::vector<std::size_t> order = members;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keyAt(a) < keyAt(b); });
    std::string sorted;
    sorted.reserve(FText.size() - first);
    for (const std::size_t offset : order) {
        if (!sorted.empty())
            sorted.push_back(',');
        sorted.append(FText, offset, memberEnd(offset) - offset);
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
