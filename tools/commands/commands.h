// The subcommands of mksfx; each takes the arguments after its name and returns the exit status.
// Errors are thrown as ToolError or ZipError.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int BuildCommand(const Arguments& args);
int ListCommand(const Arguments& args);
int TestCommand(const Arguments& args);
int ExtractCommand(const Arguments& args);

// The whole program, from its arguments after its name, in UTF-8; the system's entry point
// (entry_posix.cpp, entry_win32.cpp) installs the kit's hooks first.
int MksfxMain(Arguments args);

// Prints `head`, then `text` from `column` on, its words wrapped below that column.
void PrintColumns(FILE* out, const std::string& head, const char* text, size_t column);

// Takes the value of the option at args[i] ("--name VALUE" or "--name=VALUE"), advancing i.
std::string OptionValue(const Arguments& args, size_t& i);
