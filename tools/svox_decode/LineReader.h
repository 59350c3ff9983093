#pragma once
// Reads text lines of bounded length from a C stream, so that a huge or endless line cannot
// exhaust memory: the rest of an over-long line is skipped and the line is marked clipped.
#include <cstddef>
#include <cstdio>
#include <string>

class TBoundedLineReader {
public:
    TBoundedLineReader(std::FILE *stream, std::size_t maxLength);

    // The next line without its LF or CR LF; false at the end of the input or on a read
    // error. `clipped` tells that the line was longer than maxLength and holds its start only.
    bool Next(std::string &line, bool &clipped);
    // True when the stream reported a read error (for example a directory was opened).
    bool Failed() const;

private:
    std::FILE *FStream;
    std::size_t FMaxLength;
};
