#include "LineReader.h"

TBoundedLineReader::TBoundedLineReader(std::FILE *stream, std::size_t maxLength)
    : fStream(stream), fMaxLength(maxLength) {}

bool TBoundedLineReader::Next(std::string &line, bool &clipped) {
    line.clear();
    clipped = false;
    // One character more than the limit is kept, for the CR of a CR LF line end.
    const std::size_t keep = fMaxLength + 1;
    int c = std::getc(fStream);
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = std::getc(fStream)) {
        if (line.size() < keep)
            line.push_back(static_cast<char>(c));
        else
            clipped = true;
    }
    if (!clipped && !line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > fMaxLength) {
        line.resize(fMaxLength);
        clipped = true;
    }
    return true;
}

bool TBoundedLineReader::Failed() const {
    return std::ferror(fStream) != 0;
}
