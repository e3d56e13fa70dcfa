// ReadOptions: fills the option fields from the [Options] section of an sfx.ini copy,
// deletes the copy and applies the Silent rule.
#pragma once

void ReadOptions(const char* path);

// Sets the option fields to the values a run without an options file uses.
void ApplyBuiltInOptions();
