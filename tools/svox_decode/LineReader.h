#pragma once
// Reads text lines of bounded length from a C stream, so that a huge or endless line cannot
// exhaust memory: the rest of an over-long line is skipped and the line is marked clipped.
// Reads the stream's file descriptor directly, in blocks, taking what is there (a live feed's
// lines come as they arrive); nothing else may read the stream meanwhile.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class TBoundedLineReader {
public:
    TBoundedLineReader(std::FILE *stream, std::size_t maxLength);

    // The next line without its LF or CR LF; false at the end of the input or on a read
    // error. `clipped` tells that the line was longer than maxLength and holds its start only.
    bool Next(std::string &line, bool &clipped);
    // The errno of the read that failed (for example a directory was opened), else 0.
    int Error() const { return FError; }

private:
    bool fill();

    int FDescriptor;
    std::size_t FMaxLength;
    std::vector<char> FBuffer;
    std::size_t FPos = 0; // the unread part of FBuffer
    std::size_t FEnd = 0;
    int FError = 0;
};
