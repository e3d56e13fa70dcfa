// mksfx.exe's arguments, split from the command line as Windows programs split them.
#pragma once

#include <string>
#include <vector>

struct WindowsArgument {
    std::string text;
    bool quoted;  // some of it was in quotes: the C runtime expands no wildcard in it
};

// The arguments after the program's name in `line` (UTF-8), by the C runtime's rules: blanks
// between them, "..." around blanks, a quote after an odd number of backslashes taken as it is,
// the backslashes in front of a quote halved, "" inside quotes a quote. One exception: a quote
// after a backslash that ends a quoted argument closes it, as cmd's completion writes a folder
// ("C:\Work\My Files\"), which the runtime would take for C:\Work\My Files" and the rest of the line.
std::vector<WindowsArgument> SplitWindowsCommandLine(const std::string& line);

// Whether a Windows program's C runtime expands the argument's wildcards: unquoted, with * or ? in
// its last part; an option (-x) and the help switch /? are no names (a drive's root may well hold
// a one-letter name for /? to match).
bool ExpandsWildcards(const WindowsArgument& arg);
