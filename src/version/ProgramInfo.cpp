/*
 * Holds the programs' version text and answers --version or --help from the command line before
 * anything else runs, returning the exit status to use.
 */
#include "ProgramInfo.h"

#include <cstdio>
#include <string_view>

const char *ProgramInfo::Version()
{
    return SVOX_VERSION;
}

std::optional<int> ProgramInfo::Answer(int argc, char **argv, const char *program, const char *usage)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        // Arguments after "--" are never examined.
        if (arg == "--")
            break;
        int written = 0;
        if (arg == "--version")
            written = std::printf("%s %s\n", program, Version());
        else if (usage && arg == "--help")
            written = std::fputs(usage, stdout);
        else
            continue;
        // The flush is checked as well, so a write that fails only when buffered output is pushed
        // out still gives status 1.
        return written >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    }
    return std::nullopt;
}
