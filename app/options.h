// ReadOptions: fills the option fields (UTF-8) from the [Options] section of an sfx.ini copy,
// deletes the copy and applies the Silent rule.
#pragma once

void ReadOptions(const wchar_t* path);

// Sets the option fields to the values a run without an options file uses.
void ApplyBuiltInOptions();
