#pragma once
// The version of the project's programs and their answer to --version (and, for the desktop
// programs, --help), given before any window or event loop exists.
#include <optional>

namespace ProgramInfo {
// The project's version, the same for every program ("0.1").
const char *Version();

// Looks for --version, and for --help when `usage` is given, among the arguments before "--".
// When one is there its answer is printed on standard output ("<program> <version>" or the
// usage) and the exit status is given: 0, or 1 when the answer could not be written. Nothing
// when neither is there and the program runs as usual (other arguments are left to it).
std::optional<int> Answer(int argc, char **argv, const char *program, const char *usage = nullptr);
} // namespace ProgramInfo
