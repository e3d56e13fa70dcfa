// The subcommands of mksfx; each takes the arguments after its name and returns the exit status.
// Errors are thrown as ToolError or ZipError.
#pragma once

#include "arguments.h"

int BuildCommand(const Arguments& args);
int ListCommand(const Arguments& args);
int TestCommand(const Arguments& args);
int ExtractCommand(const Arguments& args);

// The whole program, from its arguments after its name, in UTF-8; the system's entry point
// (entry_posix.cpp, entry_win32.cpp) installs the kit's hooks first.
int MksfxMain(Arguments args);
