#include "LineReader.h"

TBoundedLineReader::TBoundedLineReader(std::FILE *stream, std::size_t maxLength)
    : FStream(stream), FMaxLength(maxLength)
{
}

bool TBoundedLineReader::Next(std::string &line, bool &clipped)
{
    line.clear();
    clipped = false;
    // One character more than the limit is kept, for the CR of a CR LF line end.
    const std::size_t keep = FMaxLength + 1;
    // Only this reader reads the stream: no lock taken per character.
    int c = getc_unlocked(FStream);
    if (c == EOF)
        return false;
    line.resize(keep);
    std::size_t length = 0;
    for (; c != EOF && c != '\n'; c = getc_unlocked(FStream)) {
        if (length < keep)
            line[length++] = static_cast<char>(c);
        else
            clipped = true;
    }
    line.resize(length);
    if (!clipped && !line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > FMaxLength) {
        line.resize(FMaxLength);
        clipped = true;
    }
    return true;
}

bool TBoundedLineReader::Failed() const
{
    return std::ferror(FStream) != 0;
}
