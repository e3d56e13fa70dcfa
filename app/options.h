// The option values (UTF-8) from the [Options] section of the archive's sfx.ini, and what they
// mean.
#pragma once

#include <string>

// Sets the option values to the ones a run without an options file uses.
void ApplyBuiltInOptions();

// The text of a file written as sfx.ini may be (UTF-16 or UTF-8 after their marks, UTF-8, else
// the ANSI code page), as UTF-8.
std::string TextOfFile(const std::string& bytes);

// Reads the values from the options file's bytes.
void ReadOptions(const std::string& bytes);

// extractor.settings from the values as they are now.
void SettleOptions();
