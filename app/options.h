// The option values (UTF-8) from the [Options] section of an sfx.ini copy, and what they mean.
#pragma once

// Sets the option values to the ones a run without an options file uses.
void ApplyBuiltInOptions();

// Reads the values from the copy at path, then deletes it.
void ReadOptions(const wchar_t* path);

// extractor.settings from the values as they are now.
void SettleOptions();
