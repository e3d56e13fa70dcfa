// What the commands share: their arguments, the values of their options, and text in columns.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

// Takes the value of the option at args[i] ("--name VALUE" or "--name=VALUE"), advancing i.
std::string OptionValue(const Arguments& args, size_t& i);

// Prints `head`, then `text` from `column` on, its words wrapped below that column.
void PrintColumns(FILE* out, const std::string& head, const char* text, size_t column);
